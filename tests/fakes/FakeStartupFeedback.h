#pragma once

#include "platform/StartupFeedback.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nuvolar::fakes {

// Launch feedback that hands out "id-1", "id-2", ... (or nothing, as without a
// display) and ends a startup when the test says so.
class FakeStartupFeedback : public platform::StartupFeedback {
public:
    bool available = true;
    std::vector<platform::StartingApplication> begun;
    std::vector<std::string> cancelled;

    std::string begin(const platform::StartingApplication& application, std::function<void()> ended) override
    {
        if (!available) return {};
        begun.push_back(application);
        const std::string id = "id-" + std::to_string(begun.size());
        pending_[id] = std::move(ended);
        return id;
    }

    void cancel(const std::string& id) override
    {
        cancelled.push_back(id);
        end(id);
    }

    // The program said it is up (or the time ran out).
    void end(const std::string& id)
    {
        const auto found = pending_.find(id);
        if (found == pending_.end()) return;
        auto ended = std::move(found->second);
        pending_.erase(found);
        ended();
    }

private:
    std::map<std::string, std::function<void()>> pending_;
};

}  // namespace nuvolar::fakes
