#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

class MessagesLocale;

// The keys of a desktop entry's [Desktop Entry] group that the index uses,
// as the Desktop Entry Specification defines them: values unescaped (\s
// \n \t \r \\, and \; inside lists), each localised key (Name, GenericName,
// Keywords, Icon) in the form that fits the locale best, booleans "true"
// (or "1"). A key given twice counts as its last one.
struct DesktopEntryKeys {
    std::string type;
    std::string name;
    std::string genericName;
    std::vector<std::string> keywords;
    std::string exec;
    std::string tryExec;
    std::string path;
    std::string icon;
    std::string categories;  // as written, its semicolons kept
    std::string startupWmClass;
    std::vector<std::string> onlyShowIn;
    std::vector<std::string> notShowIn;
    bool terminal = false;
    bool startupNotify = false;
    bool hidden = false;
    bool noDisplay = false;
};

// The keys of `text`, a desktop entry file's contents; nothing when it is
// no desktop entry: its first group is not [Desktop Entry], or a line of
// that group, or one before it, is neither a comment, a blank line nor a
// key=value pair. What follows the next group is not looked at.
std::optional<DesktopEntryKeys> parseDesktopEntry(std::string_view text, const MessagesLocale& locale);

// A string value with its escapes replaced; an unknown escape is kept as
// it is, for the Exec line's own quoting to read.
std::string unescapedValue(std::string_view raw);
// A list value: its items split at the semicolons that are not escaped,
// each unescaped; empty items are left out.
std::vector<std::string> unescapedList(std::string_view raw);

}  // namespace nuvolar::platform
