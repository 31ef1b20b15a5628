#pragma once

#include "platform/Launcher.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nuvolar::fakes {

// Records every launch request and answers with scripted result codes.
// The answer for a request is, in this order: the code set for its program
// (compared without regard to ASCII case), the next queued code, the default
// (33, a success).
class FakeLauncher : public platform::Launcher {
public:
    static constexpr int kDefaultSuccess = 33;

    platform::LaunchResult shellExecute(const platform::LaunchRequest& request) override;

    void setDefaultResult(platform::LaunchResult result) { defaultResult_ = std::move(result); }
    void queueResult(platform::LaunchResult result) { queued_.push_back(std::move(result)); }
    void setResultForProgram(const std::string& program, platform::LaunchResult result);

    const std::vector<platform::LaunchRequest>& requests() const { return requests_; }
    std::vector<std::string> programs() const;
    // The codes answered, in order.
    const std::vector<int>& results() const { return results_; }
    void clearRecord();

private:
    std::vector<platform::LaunchRequest> requests_;
    std::vector<int> results_;
    std::deque<platform::LaunchResult> queued_;
    std::map<std::string, platform::LaunchResult> byProgram_;  // keyed by the upper-cased program
    platform::LaunchResult defaultResult_{kDefaultSuccess};
};

}  // namespace nuvolar::fakes
