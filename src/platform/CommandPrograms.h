#pragma once

#include <string>
#include <string_view>

namespace nuvolar::platform {

// Which program a command line starts, as far as its icon goes: nothing is
// looked for on disk.
class CommandPrograms {
public:
    virtual ~CommandPrograms() = default;

    // The file name of the program `commandLine` starts ("gedit"): its
    // first word without its directory, or the program a WIN.INI
    // [programs] alias names for it, with a DOS program extension left off
    // (and then in lower case, as such names are spelt on Linux). Empty
    // for a blank command line.
    virtual std::string programOf(std::string_view commandLine) = 0;
};

}  // namespace nuvolar::platform
