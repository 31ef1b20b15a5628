#include "FakeLauncher.h"

#include "platform/FileNames.h"

namespace nuvolar::fakes {

platform::LaunchResult FakeLauncher::shellExecute(const platform::LaunchRequest& request)
{
    requests_.push_back(request);
    platform::LaunchResult result = defaultResult_;
    if (auto it = byProgram_.find(platform::asciiUpper(request.program)); it != byProgram_.end()) {
        result = it->second;
    } else if (!queued_.empty()) {
        result = queued_.front();
        queued_.pop_front();
    }
    results_.push_back(result.code);
    return result;
}

void FakeLauncher::setResultForProgram(const std::string& program, platform::LaunchResult result)
{
    byProgram_.insert_or_assign(platform::asciiUpper(program), std::move(result));
}

std::vector<std::string> FakeLauncher::programs() const
{
    std::vector<std::string> names;
    for (const auto& request : requests_) names.push_back(request.program);
    return names;
}

void FakeLauncher::clearRecord()
{
    // Scripted codes, queued ones included, survive this.
    requests_.clear();
    results_.clear();
}

}  // namespace nuvolar::fakes
