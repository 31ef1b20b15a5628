#include "FakeInstalledApplications.h"

#include <utility>

namespace nuvolar::fakes {

void FakeInstalledApplications::setApplications(std::vector<platform::InstalledApplication> applications, bool complete)
{
    applications_ = std::move(applications);
    complete_ = complete;
    const auto watchers = *watchers_;
    for (const auto& [id, changed] : watchers) {
        if (watchers_->contains(id)) changed();
    }
}

platform::Subscription FakeInstalledApplications::watch(std::function<void()> changed)
{
    const int id = nextWatcher_++;
    watchers_->emplace(id, std::move(changed));
    return platform::Subscription([weak = std::weak_ptr(watchers_), id] {
        if (const auto watchers = weak.lock()) watchers->erase(id);
    });
}

}  // namespace nuvolar::fakes
