/*
 * Turns os-release text into a map of keys to decoded values and answers look-ups from it. parse()
 * cuts the text into lines, isKey() decides which hold assignments, and unquoted() decodes what
 * follows the "=". prettyName() reads through value(), so an unset key and an empty one look alike
 * to it.
 */
#include "platform/OsRelease.h"

#include <cctype>

namespace nuvolar::platform {

namespace {

// The value's text after its "=", up to the first blank outside quotes.
std::string unquoted(std::string_view text)
{
    std::string value;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                value += c;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            // In double quotes only these are escaped; a "\" before any
            // other character stands for itself, as in the shell.
            const bool escapes = quote == 0 || next == '$' || next == '"' || next == '\\' || next == '`';
            // Stepping over the escaped character keeps it from being taken as a quote or a blank:
            // inside double quotes a\"b gives a"b, while a\nb keeps its backslash.
            if (escapes) ++i;
            value += escapes ? next : c;
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else
                value += c;
        } else if (c == '"' || c == '\'') {
            // A quote only switches the mode, so adjacent pieces join: a"b c"d gives ab cd.
            quote = c;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            // A carriage return is a blank here too, so a CRLF ending stays out of the value.
            break;
        } else {
            value += c;
        }
    }
    return value;
}

bool isKey(std::string_view key)
{
    if (key.empty()) return false;
    for (const char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

}  // namespace

OsRelease OsRelease::parse(std::string_view text)
{
    OsRelease release;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        const std::size_t equals = line.find('=');
        // A blank before "=" fails isKey(), so "NAME =x" is skipped.
        if (line.starts_with('#') || equals == std::string_view::npos || !isKey(line.substr(0, equals))) continue;
        release.values_[std::string(line.substr(0, equals))] = unquoted(line.substr(equals + 1));
    }
    return release;
}

std::string OsRelease::value(const std::string& key) const
{
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : std::string();
}

std::string OsRelease::prettyName() const
{
    if (std::string pretty = value("PRETTY_NAME"); !pretty.empty()) return pretty;
    const std::string name = value("NAME");
    const std::string version = value("VERSION");
    // With VERSION but no NAME the result is empty.
    if (name.empty() || version.empty()) return name;
    return name + " " + version;
}

}  // namespace nuvolar::platform
