#pragma once

#include "platform/InstalledApplications.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace nuvolar::fakes {

// Installed applications from a script: list() gives what was set, and
// setApplications() tells the watchers at once, on the calling thread.
class FakeInstalledApplications : public platform::InstalledApplications {
public:
    // `complete` false: a first reading still going on.
    void setApplications(std::vector<platform::InstalledApplication> applications, bool complete = true);

    std::vector<platform::InstalledApplication> list() override { return applications_; }
    bool isComplete() override { return complete_; }
    platform::Subscription watch(std::function<void()> changed) override;

    int watchers() const { return static_cast<int>(watchers_->size()); }

private:
    std::vector<platform::InstalledApplication> applications_;
    bool complete_ = true;
    std::shared_ptr<std::map<int, std::function<void()>>> watchers_ =
        std::make_shared<std::map<int, std::function<void()>>>();
    int nextWatcher_ = 1;
};

}  // namespace nuvolar::fakes
