#include "FakeProgramGroups.h"

#include <algorithm>
#include <utility>

namespace nuvolar::fakes {

void FakeProgramGroups::setGroups(std::vector<platform::ProgramGroup> groups)
{
    groups_ = std::move(groups);
    failing_ = false;
}

void FakeProgramGroups::setFailure(std::string error)
{
    failing_ = true;
    error_ = std::move(error);
}

platform::ProgramGroupsRead FakeProgramGroups::outcome() const
{
    if (failing_) return {{}, true, error_};
    return {groups_, false, {}};
}

platform::ProgramGroupsReading FakeProgramGroups::startReading(Receiver receiver)
{
    auto delivery = std::make_shared<platform::ProgramGroupsDelivery>(std::move(receiver));
    deliveries_.push_back(delivery);
    if (hold_) {
        held_.push_back(delivery);
    } else {
        delivery->deliver(outcome());
    }
    return platform::ProgramGroupsReading(std::move(delivery));
}

void FakeProgramGroups::finish()
{
    for (const auto& delivery : std::exchange(held_, {})) delivery->deliver(outcome());
}

int FakeProgramGroups::droppedReadings() const
{
    return static_cast<int>(std::count_if(deliveries_.begin(), deliveries_.end(),
                                          [](const auto& delivery) { return delivery->isDropped(); }));
}

std::vector<platform::ProgramItem> numberedItems(const std::string& prefix, int count)
{
    std::vector<platform::ProgramItem> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(
            {prefix + std::to_string(i), "/opt/" + prefix + "/run" + std::to_string(i), "/srv/" + prefix, ""});
    }
    return items;
}

}  // namespace nuvolar::fakes
