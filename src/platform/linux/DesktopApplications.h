#pragma once

#include "platform/InstalledApplications.h"
#include "platform/ProgramGroup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// The desktop's installed applications as program groups, for the import
// and the first-start menu.
//
// One group per main category of the freedesktop menu specification that
// holds an application, in this order: Accessories (Utility), Development,
// Education, Games (Game), Graphics, Internet (Network), Office, Sound &
// Video (AudioVideo, Audio, Video), System Tools (System), Settings, and
// Other for everything else. An application goes to the group of the first
// main category its Categories list names; within a group the applications
// keep the order of `applications` (the index's: by name, ignoring case).
//
// An item's title is the entry's Name, line breaks made blanks, quotes and
// commas kept; its command line, working directory and icon file are the
// application's.
std::vector<ProgramGroup> programGroupsOf(const InstalledApplicationList& applications);

// The group an application with this Categories value belongs to.
std::string groupForCategories(std::string_view categories);

// The title an application has in a group: its name on one line.
std::string itemTitle(std::string name);

// The file name of the program an Exec line starts: its first word, past
// env(1) and the variable settings env takes; empty when it does not parse.
std::string programOfExec(std::string_view exec);
std::string programOfArguments(const std::vector<std::string>& arguments);

// The Exec line's words as the Desktop Entry Specification quotes them,
// field codes still in; nothing when it does not parse.
std::optional<std::vector<std::string>> execArguments(std::string_view exec);

// The Exec line as a command line: its words without field codes, quoted
// so that the launcher splits them back; Terminal=true entries run in the
// desktop's terminal, "x-terminal-emulator -e ...". Empty when it does not
// parse or holds nothing but field codes.
std::string commandLineForExec(std::string_view exec, bool terminal);
std::string commandLineForArguments(const std::vector<std::string>& arguments, bool terminal);

}  // namespace nuvolar::platform
