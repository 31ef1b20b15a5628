#pragma once

#include "platform/Launcher.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace nuvolar::fakes {

// Records every launch request and answers with scripted result codes.
// The answer for a request is, in this order: the code set for its program
// (compared without regard to ASCII case), the next queued code, the default
// (33, a success).
class FakeLauncher : public platform::Launcher {
public:
    static constexpr int kDefaultSuccess = 33;

    int shellExecute(const platform::LaunchRequest& request) override;

    void setDefaultResult(int result) { defaultResult_ = result; }
    void queueResult(int result) { queued_.push_back(result); }
    void setResultForProgram(const std::string& program, int result);

    const std::vector<platform::LaunchRequest>& requests() const { return requests_; }
    std::vector<std::string> programs() const;
    const std::vector<int>& results() const { return results_; }
    void clearRecord();

private:
    std::vector<platform::LaunchRequest> requests_;
    std::vector<int> results_;
    std::deque<int> queued_;
    std::map<std::string, int> byProgram_;  // keyed by the upper-cased program
    int defaultResult_ = kDefaultSuccess;
};

}  // namespace nuvolar::fakes
