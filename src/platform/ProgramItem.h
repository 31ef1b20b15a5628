#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// One program of a group, as a group reply's item line describes it:
//
//   "Title","Command line",working directory,icon file,x,n,icon index,more...
//
// The title and the command line sit between double quotes and may hold
// commas (but no double quote); the other fields are separated by single
// commas. Field 5 is not used; fields 6 and 7 are whole numbers, and field 7
// must be followed by a comma (field 8 may be empty).
struct ProgramItem {
    std::string title;
    std::string commandLine;
    std::string workingDirectory;
    std::string iconFile;
    std::int32_t number = 0;
    std::int32_t iconIndex = 0;

    bool operator==(const ProgramItem&) const = default;
};

// The longest reply line, in characters; longer lines are cut to it.
constexpr std::size_t kMaxReplyLineChars = 255;

// The reply's lines: a line ends at CR LF, LF or CR, a trailing line break
// ends the last line, and the text ends at its first NUL. Each line is cut
// to kMaxReplyLineChars characters.
std::vector<std::string> splitReplyLines(std::string_view reply);

// The item an item line describes, or nothing when the line is not one
// (ten characters or fewer, quotes or commas missing, a number field that
// is not a whole number).
//
// A working directory of two characters or fewer (empty, or a bare drive
// "C:") stands for the directory of the command line's program: its first
// word up to its last "\", ":" or "/", separator included; empty when the
// program is named without a directory.
std::optional<ProgramItem> parseItemLine(std::string_view line);

}  // namespace nuvolar::platform
