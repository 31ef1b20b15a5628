/*
 * Finds the file a program name stands for, accepting DOS spellings, any letter case and DOS
 * program extensions. A name with a slash is resolved as a path by locatePath; a bare name goes
 * through the [programs] aliases, the search path, the Windows directory and then the given
 * directory, and the first hit wins. The outcome is a Location holding either a file or an error
 * number. Cheap look-ups by exact or lower-case name come before directory listings.
 */
#include "platform/linux/ProgramLocator.h"

#include "platform/FileNames.h"
#include "platform/ProfileFile.h"
#include "platform/linux/ShellWords.h"

#include <array>
#include <cctype>
#include <system_error>
#include <unistd.h>

namespace nuvolar::platform {
namespace fs = std::filesystem;
namespace {

constexpr std::array<std::string_view, 4> kDosProgramExtensions = {".EXE", ".COM", ".BAT", ".PIF"};

// The name variants tried at each place: as written, then without its DOS
// program extension.
std::vector<std::string> nameVariants(std::string_view name)
{
    std::vector<std::string> variants{std::string(name)};
    if (ProgramLocator::hasDosProgramExtension(name))
        variants.push_back(ProgramLocator::withoutDosProgramExtension(name));
    return variants;
}

// Directories can pass the X_OK test too, hence the check for a regular file.
bool isExecutableFile(const fs::path& file)
{
    std::error_code error;
    return fs::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

bool fileExists(const fs::path& file)
{
    std::error_code error;
    return fs::exists(file, error);
}

std::vector<fs::path> splitSearchPath(const std::string& searchPath)
{
    std::vector<fs::path> directories;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        // The last entry has no colon after it, so its end is the end of the string.
        // "/usr/bin::bin:/opt" yields /usr/bin and /opt.
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        // An empty or relative entry would search wherever the bar happens
        // to be; only absolute directories count.
        if (end > start && searchPath[start] == '/') directories.emplace_back(searchPath.substr(start, end - start));
        start = end + 1;
    }
    return directories;
}

Location missing(int error)
{
    Location location;
    location.error = error;
    return location;
}

Location foundAt(const fs::path& file)
{
    Location location;
    // Normalising works on the text alone: "/a/./b/../c" becomes "/a/c", without following
    // symbolic links.
    location.file = file.lexically_normal().string();
    return location;
}

}  // namespace

std::optional<fs::path> findExactOrLowerCase(const fs::path& directory, std::string_view name)
{
    // An empty name would join to the directory itself, which exists and would pass as a match.
    if (name.empty()) return std::nullopt;
    const fs::path exact = directory / std::string(name);
    if (fileExists(exact)) return exact;
    const fs::path lower = directory / asciiLower(name);
    if (fileExists(lower)) return lower;
    return std::nullopt;
}

std::optional<fs::path> findByScanning(const fs::path& directory, std::string_view name)
{
    if (name.empty()) return std::nullopt;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        // Where several names differ only in case, the first one the listing gives is taken, and
        // that order is unspecified.
        if (equalsIgnoringAsciiCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

std::optional<fs::path> findIgnoringCase(const fs::path& directory, std::string_view name)
{
    if (auto file = findExactOrLowerCase(directory, name)) return file;
    return findByScanning(directory, name);
}

ProgramLocator::ProgramLocator(fs::path windowsDirectory, std::string searchPath)
    : windowsDirectory_(std::move(windowsDirectory)), pathDirectories_(splitSearchPath(searchPath))
{}

bool ProgramLocator::hasDosProgramExtension(std::string_view name)
{
    // At least one character must stand before the extension, so ".EXE" alone does not count and
    // stripping cannot leave an empty name.
    if (name.size() < 5) return false;
    const std::string_view tail = name.substr(name.size() - 4);
    for (auto extension : kDosProgramExtensions) {
        if (equalsIgnoringAsciiCase(tail, extension)) return true;
    }
    return false;
}

// Drops a drive letter and turns backslashes round: "C:\TOOLS\EDIT.EXE" becomes "/TOOLS/EDIT.EXE",
// and "C:EDIT.EXE" becomes the bare name "EDIT.EXE".
std::string ProgramLocator::linuxSpelling(std::string_view name)
{
    std::string text(name);
    if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) text.erase(0, 2);
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    return text;
}

std::string ProgramLocator::withoutDosProgramExtension(std::string_view name)
{
    return std::string(hasDosProgramExtension(name) ? name.substr(0, name.size() - 4) : name);
}

Location ProgramLocator::locate(std::string_view name, const fs::path& directory, const ProfileFile* winIni) const
{
    if (name.empty()) return missing(2);
    const std::string spelled = ProgramLocator::linuxSpelling(name);
    if (spelled.find('/') != std::string::npos) return locatePath(spelled, directory);
    if (winIni != nullptr) {
        // An alias that is set settles the matter even when its target is missing; the search goes
        // on only if there is none.
        if (auto alias = locateAlias(spelled, directory, *winIni)) return *alias;
    }
    if (auto file = searchPath(spelled)) return foundAt(*file);
    if (!windowsDirectory_.empty()) {
        // Unlike searchPath, this and the next step accept a file without testing that it is
        // executable.
        for (const auto& variant : nameVariants(spelled)) {
            if (auto file = findIgnoringCase(windowsDirectory_, variant)) return foundAt(*file);
        }
    }
    if (!directory.empty()) {
        for (const auto& variant : nameVariants(spelled)) {
            if (auto file = findIgnoringCase(directory, variant)) return foundAt(*file);
        }
    }
    return missing(2);
}

Location ProgramLocator::locatePath(std::string_view name, const fs::path& directory) const
{
    fs::path path{std::string(name)};
    if (path.is_relative() && !directory.empty()) path = directory / path;
    // A path ending in a slash names no file.
    if (path.filename().empty()) return missing(2);
    // The name as spelt, the usual case, costs one look-up.
    if (fileExists(path)) return foundAt(path);
    for (const auto& variant : nameVariants(path.filename().string())) {
        const fs::path resolved = resolveIgnoringCase(path.parent_path() / variant);
        if (fileExists(resolved)) return foundAt(resolved);
    }
    std::error_code error;
    // Error 3 means the directory part could not be found either, 2 that just the file is missing.
    return fs::is_directory(resolveIgnoringCase(path.parent_path()), error) ? missing(2) : missing(3);
}

std::optional<Location> ProgramLocator::locateAlias(std::string_view name, const fs::path& directory,
                                                    const ProfileFile& winIni) const
{
    // "edit.exe" tries the keys edit.exe and edit; "edit" tries itself and then edit.EXE,
    // edit.COM, edit.BAT and edit.PIF.
    std::vector<std::string> keys = nameVariants(name);
    if (!hasDosProgramExtension(name)) {
        for (auto extension : kDosProgramExtensions) keys.push_back(std::string(name) + std::string(extension));
    }
    for (const auto& key : keys) {
        const std::string command = winIni.get("programs", key);
        std::vector<std::string> words = splitShellWords(command);
        // An empty value is the user's way of saying "no alias".
        if (words.empty()) continue;
        // The null profile switches aliases off for the target, so two entries that name each
        // other cannot recurse without end. The words after the program become its arguments.
        Location target = locate(words.front(), directory, nullptr);
        if (target.found()) target.aliasArgs.assign(words.begin() + 1, words.end());
        return target;
    }
    return std::nullopt;
}

std::optional<std::string> ProgramLocator::searchPath(std::string_view name) const
{
    // Two passes: names as given or in lower case first, everywhere, since
    // that costs a look-up per directory; only then the directory listings
    // that a name in some other case needs (/usr/bin holds thousands).
    for (auto find : {&findExactOrLowerCase, &findByScanning}) {
        // Variants form the outer loop, so within a pass "edit.exe" in a later directory beats
        // "edit" in an earlier one. A match that is not executable is passed over and the next
        // directory tried.
        for (const auto& variant : nameVariants(name)) {
            for (const auto& directory : pathDirectories_) {
                auto file = find(directory, variant);
                if (file && isExecutableFile(*file)) return file->string();
            }
        }
    }
    return std::nullopt;
}

}  // namespace nuvolar::platform
