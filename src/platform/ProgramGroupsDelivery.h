#pragma once

#include "platform/ProgramGroup.h"

#include <functional>
#include <mutex>

namespace nuvolar::platform {

// Where one reading of the program groups hands over what it read: the
// service that reads calls deliver() once, from its reading's thread; the
// side that asked drops the delivery (through its ProgramGroupsReading)
// when it no longer wants the groups.
class ProgramGroupsDelivery {
public:
    using Receiver = std::function<void(ProgramGroupsRead)>;

    explicit ProgramGroupsDelivery(Receiver receiver);
    ProgramGroupsDelivery(const ProgramGroupsDelivery&) = delete;
    ProgramGroupsDelivery& operator=(const ProgramGroupsDelivery&) = delete;

    // Hands `read` to the receiver, on the calling thread; only the first
    // call does, and none after drop().
    void deliver(ProgramGroupsRead read);
    // Nothing is delivered from now on. A delivery under way on another
    // thread is finished first, so the receiver never runs after this
    // returns; a receiver may drop its own delivery.
    void drop();
    bool isDropped() const;

private:
    // Recursive, so that a receiver that drops its delivery does not wait
    // for itself.
    mutable std::recursive_mutex mutex_;
    Receiver receiver_;
    bool dropped_ = false;
};

}  // namespace nuvolar::platform
