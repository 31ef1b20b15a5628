#include "platform/ProgramGroupsDelivery.h"

#include <utility>

namespace nuvolar::platform {

ProgramGroupsDelivery::ProgramGroupsDelivery(Receiver receiver) : receiver_(std::move(receiver)) {}

void ProgramGroupsDelivery::deliver(ProgramGroupsRead read)
{
    const std::lock_guard lock(mutex_);
    if (dropped_ || !receiver_) return;
    // Taken out first: the receiver may drop the delivery, which must not
    // destroy the function that is running.
    const Receiver receiver = std::exchange(receiver_, nullptr);
    receiver(std::move(read));
}

void ProgramGroupsDelivery::drop()
{
    const std::lock_guard lock(mutex_);
    dropped_ = true;
    receiver_ = nullptr;
}

bool ProgramGroupsDelivery::isDropped() const
{
    const std::lock_guard lock(mutex_);
    return dropped_;
}

}  // namespace nuvolar::platform
