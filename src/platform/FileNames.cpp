#include "platform/FileNames.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace nuvolar::platform {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool entryExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

// The entry of `directory` whose name equals `component` ignoring case; the
// smallest such name when several differ only in case, so the choice is stable.
std::filesystem::path findIgnoringCase(const std::filesystem::path& directory, const std::string& component)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(directory.empty() ? "." : directory, error);
    if (error) {
        return {};
    }
    std::string best;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (equalsIgnoringAsciiCase(name, component) && (best.empty() || name < best)) {
            best = name;
        }
    }
    return best.empty() ? std::filesystem::path{} : directory / best;
}

}  // namespace

std::filesystem::path resolveIgnoringCase(const std::filesystem::path& name)
{
    if (name.empty() || entryExists(name)) {
        return name;
    }
    if (!name.has_filename()) {
        return resolveIgnoringCase(name.parent_path()) / "";  // a name ending in "/" keeps it
    }
    // Going up from the name to the deepest folder that exists as spelt
    // costs one look-up per level and leaves the folders above it alone:
    // a name whose folders are right is resolved with one listing.
    std::vector<std::filesystem::path> missing;  // the components below that folder, deepest first
    std::filesystem::path resolved = name;
    do {
        missing.push_back(resolved.filename());
        resolved = resolved.parent_path();
    } while (resolved.has_relative_path() && !entryExists(resolved));

    auto component = missing.rbegin();
    for (; component != missing.rend(); ++component) {
        // The first one is known not to exist as spelt; below a folder
        // found by listing, the spelling given may exist again.
        const std::filesystem::path candidate = resolved / *component;
        if (component != missing.rbegin() && entryExists(candidate)) {
            resolved = candidate;
            continue;
        }
        const std::filesystem::path match = findIgnoringCase(resolved, component->string());
        if (match.empty()) {
            break;
        }
        resolved = match;
    }
    for (; component != missing.rend(); ++component) {
        resolved /= *component;
    }
    return resolved;
}

bool existsAsFile(const std::filesystem::path& name)
{
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool fileExistsIgnoringCase(const std::filesystem::path& name) { return existsAsFile(resolveIgnoringCase(name)); }

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperAscii);
    return out;
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string fileNamePart(std::string_view path)
{
    const auto separator = path.find_last_of("/\\:");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string replaceExtension(std::string_view path, std::string_view extension)
{
    const auto nameStart = path.find_last_of("/\\");
    const auto dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string_view::npos && (nameStart == std::string_view::npos || dot > nameStart);
    return std::string(hasExtension ? path.substr(0, dot) : path) + std::string(extension);
}

std::string cutToChars(std::string_view text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && chars++ == maxChars) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

bool isUniqueFileName(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    constexpr std::size_t kUniqueChars = 6;
    if (name.size() != prefix.size() + kUniqueChars + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return false;
    }
    const std::string_view unique = name.substr(prefix.size(), kUniqueChars);
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

}  // namespace nuvolar::platform
