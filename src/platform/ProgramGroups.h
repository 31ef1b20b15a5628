#pragma once

#include "platform/ProgramGroupsReading.h"

#include <optional>

namespace nuvolar::platform {

// The desktop's installed applications as program groups, read as a whole
// in the background: the caller gets the groups as data when the reading
// is done, however long it takes, and is never kept waiting for it.
class ProgramGroups {
public:
    using Receiver = ProgramGroupsDelivery::Receiver;

    virtual ~ProgramGroups() = default;

    // Starts reading the groups anew (applications installed meanwhile show
    // up) and returns at once. `receiver` gets what was read, once, on
    // whatever thread the reading ran on, while the returned reading is
    // held. Called from one thread only.
    [[nodiscard]] virtual ProgramGroupsReading startReading(Receiver receiver) = 0;

    // What the groups are known to be now, at once; nothing from a service
    // that keeps no groups between readings.
    virtual std::optional<ProgramGroupsKnown> knownGroups() { return std::nullopt; }
};

}  // namespace nuvolar::platform
