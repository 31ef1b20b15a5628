#pragma once

#include "platform/InstalledApplications.h"

#include <string>

namespace nuvolar::platform {

// An application as the index keeps it: what the Run dialog, the import
// and the icons see, and the programs that must be installed for it to be
// shown, checked anew at every start.
struct IndexedApplication {
    InstalledApplication application;
    std::string execProgram;  // the Exec line's first word as written: a name looked up in $PATH, or a path
    std::string tryExec;      // TryExec as written; empty for none

    bool operator==(const IndexedApplication&) const = default;
};

}  // namespace nuvolar::platform
