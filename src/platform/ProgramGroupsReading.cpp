/*
 * Ties a receiver to a move-only handle: destroying, reassigning or dropping the handle ends in
 * drop() on the shared delivery.
 */
#include "platform/ProgramGroupsReading.h"

#include <utility>

namespace nuvolar::platform {

ProgramGroupsReading::ProgramGroupsReading(std::shared_ptr<ProgramGroupsDelivery> delivery)
    : delivery_(std::move(delivery))
{}

ProgramGroupsReading::~ProgramGroupsReading() { drop(); }

ProgramGroupsReading::ProgramGroupsReading(ProgramGroupsReading&& other) noexcept
    : delivery_(std::move(other.delivery_))
{}

ProgramGroupsReading& ProgramGroupsReading::operator=(ProgramGroupsReading&& other) noexcept
{
    if (this != &other) {
        // The reading held so far is dropped first; replacing the pointer alone could leave its
        // receiver still callable.
        drop();
        delivery_ = std::move(other.delivery_);
    }
    return *this;
}

void ProgramGroupsReading::drop()
{
    if (delivery_) std::exchange(delivery_, nullptr)->drop();
}

}  // namespace nuvolar::platform
