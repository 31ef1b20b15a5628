#pragma once

#include "platform/ProgramFiles.h"

namespace nuvolar::config {

// Whether SYSTEM.INI's [boot] shell names this program, and making it (or
// unmaking it) the session's shell. The program counts by its file name
// only, so a shell line naming "nuvolar" in another directory is this
// program. The previous shell is kept under ";~shell" to be put back later.
// SYSTEM.INI that cannot be written is not reported: the next start simply
// finds the old state.
class ShellSetting {
public:
    explicit ShellSetting(const platform::ProgramFiles& files) : files_(files) {}

    // True when `shell` named this program before any change. With write:
    // make the program the shell (remembering a foreign shell first), or put
    // the remembered shell back when it is the shell now.
    bool sync(bool write, bool makeShell) const;

private:
    const platform::ProgramFiles& files_;
};

}  // namespace nuvolar::config
