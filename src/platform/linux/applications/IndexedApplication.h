#pragma once

#include "platform/InstalledApplications.h"

#include <string>
#include <vector>

namespace nuvolar::platform {

// The programs that must be installed for an application to be shown,
// checked anew at every start.
struct RequiredPrograms {
    std::string exec;     // the Exec line's first word as written: a name looked up in $PATH, or a path
    std::string tryExec;  // TryExec as written; empty for none

    bool operator==(const RequiredPrograms&) const = default;
};

// An application as a reading of the index finds it: what the Run dialog,
// the import and the icons see, and the programs it needs.
struct IndexedApplication {
    InstalledApplication application;
    RequiredPrograms programs;
};

// Many of them as the index keeps them: the applications in one list, as
// it hands them out, their programs beside them, line for line.
struct IndexedApplications {
    InstalledApplicationList applications;
    std::vector<RequiredPrograms> programs;
};

IndexedApplications indexedApplications(std::vector<IndexedApplication> found);

}  // namespace nuvolar::platform
