#pragma once

#include "platform/ProgramItem.h"

#include <optional>
#include <string>
#include <vector>

namespace nuvolar::platform {

// A group of programs as a ProgramGroups service lists it.
struct ProgramGroupListing {
    std::string name;
    std::vector<ProgramItem> items;
};

// The reply to "Groups": the group names, each line ended by CR LF.
std::string formatGroupsReply(const std::vector<ProgramGroupListing>& groups);

// The reply to a group's name: the header line "<name>",<number of items>
// and the item lines. Items that an item line cannot carry are left out.
std::string formatGroupReply(const ProgramGroupListing& group);

// The item line that parseItemLine() reads back as `item`, or nothing when
// the item cannot be written as one: a double quote in the title or the
// command line, a comma in the working directory or the icon file, a line
// break anywhere. A working directory of one or two characters, which the
// reader would replace by the program's directory, is written as the same
// directory in three or more ("/" as "/./").
std::optional<std::string> formatItemLine(const ProgramItem& item);

}  // namespace nuvolar::platform
