#pragma once

#include "platform/ProgramGroupsDelivery.h"

#include <memory>

namespace nuvolar::platform {

// A reading of the program groups as the side that asked for it holds it:
// while it is held, the groups are delivered to the receiver it was started
// with; dropping or destroying it means they are no longer wanted (the
// reading itself may go on, but never calls the receiver again).
class ProgramGroupsReading {
public:
    ProgramGroupsReading() = default;
    explicit ProgramGroupsReading(std::shared_ptr<ProgramGroupsDelivery> delivery);
    ~ProgramGroupsReading();
    ProgramGroupsReading(ProgramGroupsReading&& other) noexcept;
    ProgramGroupsReading& operator=(ProgramGroupsReading&& other) noexcept;
    ProgramGroupsReading(const ProgramGroupsReading&) = delete;
    ProgramGroupsReading& operator=(const ProgramGroupsReading&) = delete;

    // See ProgramGroupsDelivery::drop(): once this returns, the receiver
    // does not run any more.
    void drop();

private:
    std::shared_ptr<ProgramGroupsDelivery> delivery_;
};

}  // namespace nuvolar::platform
