#pragma once

#include "platform/ProgramItem.h"

#include <string>
#include <vector>

namespace nuvolar::platform {

// A group of the desktop's programs: its name and its programs, in the
// order the desktop lists them.
struct ProgramGroup {
    std::string name;
    std::vector<ProgramItem> items;

    bool operator==(const ProgramGroup&) const = default;
};

// What one reading of the program groups brought: the groups in the
// desktop's order, or, when the applications could not be read at all,
// none, `failed` set and `error` saying why.
struct ProgramGroupsRead {
    std::vector<ProgramGroup> groups;
    bool failed = false;
    std::string error;
};

// The groups a service knows without reading: those of its last complete
// reading, or, while its first one goes on, of what it has read so far.
struct ProgramGroupsKnown {
    std::vector<ProgramGroup> groups;
    bool complete = false;
};

}  // namespace nuvolar::platform
