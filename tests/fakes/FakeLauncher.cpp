/*
 * Logs each launch request and picks its result code from what the test scripted.
 */
#include "FakeLauncher.h"

#include "platform/FileNames.h"

namespace nuvolar::fakes {

int FakeLauncher::shellExecute(const platform::LaunchRequest& request)
{
    requests_.push_back(request);
    int result = defaultResult_;
    // A code set for the program leaves the queue untouched: with 2 queued and 5 set for "a.exe",
    // launching "A.EXE" gives 5, and 2 waits for the next program without its own code.
    if (auto it = byProgram_.find(platform::asciiUpper(request.program)); it != byProgram_.end()) {
        result = it->second;
    } else if (!queued_.empty()) {
        result = queued_.front();
        queued_.pop_front();
    }
    results_.push_back(result);
    return result;
}

void FakeLauncher::setResultForProgram(const std::string& program, int result)
{
    byProgram_[platform::asciiUpper(program)] = result;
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
