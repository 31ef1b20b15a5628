#pragma once

#include "platform/InstalledApplications.h"
#include "platform/ProgramGroup.h"

#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

class GioLibrary;

// The desktop's installed applications as program groups, read through
// GIO from the freedesktop desktop entries ($XDG_DATA_HOME and
// $XDG_DATA_DIRS, applications/).
//
// One group per main category of the freedesktop menu specification that
// holds an application, in this order: Accessories (Utility), Development,
// Education, Games (Game), Graphics, Internet (Network), Office, Sound &
// Video (AudioVideo, Audio, Video), System Tools (System), Settings, and
// Other for everything else. An application goes to the group of the first
// main category its Categories list names; within a group the applications
// are in the order of their names, ignoring case.
//
// Left out: hidden and NoDisplay entries, entries that OnlyShowIn or
// NotShowIn keep off the current desktop ($XDG_CURRENT_DESKTOP), entries
// whose TryExec or Exec program is not installed, entries whose Exec line
// does not parse, and entries with a line break in their command line or
// Path (the configuration file holds each of them on one line).
//
// An item's title is the entry's Name, line breaks made blanks, quotes and
// commas kept. Its command line is the Exec line without field codes, its
// words quoted so that the launcher splits them back. Terminal=true
// entries run in the desktop's terminal, "x-terminal-emulator -e ...". The
// working directory is the entry's Path as it is; the icon file its Icon
// (a theme name or a file).
//
// Throws std::runtime_error, naming the library, when GIO is missing: the
// applications cannot be read at all.
std::vector<ProgramGroup> readInstalledProgramGroups(GioLibrary& gio);

// The same applications as one list for the Run dialog's search, with their
// generic names and keywords, in the order of their names.
std::vector<InstalledApplication> readInstalledApplications(GioLibrary& gio);

// The desktop's applications, read once and kept for the run: the first
// list() reads them (about 20 ms for 300 entries), later ones answer at once.
class DesktopApplicationList : public InstalledApplications {
public:
    explicit DesktopApplicationList(GioLibrary& gio) : gio_(gio) {}

    std::vector<InstalledApplication> list() override;

private:
    GioLibrary& gio_;
    bool read_ = false;
    std::vector<InstalledApplication> applications_;
};

// The group an application with this Categories value belongs to.
std::string groupForCategories(std::string_view categories);

// The file name of the program an Exec line starts: its first word, past
// env(1) and the variable settings env takes; empty when it does not parse.
std::string programOfExec(std::string_view exec);

// The Exec line as a command line, as described above; empty when it does
// not parse or holds nothing but field codes.
std::string commandLineForExec(std::string_view exec, bool terminal);

}  // namespace nuvolar::platform
