#pragma once

#include "platform/Session.h"

#include <vector>

namespace nuvolar::fakes {

// Records the session-end requests and answers each with the scripted
// verdict (accepted by default). Nothing ends: the test process goes on
// running, exactly as the bar does after a refused request.
class FakeSession : public platform::Session {
public:
    bool endSession(platform::SessionEnd how) override;

    void setAccept(bool accept) { accept_ = accept; }
    const std::vector<platform::SessionEnd>& requests() const { return requests_; }
    void clearRecord() { requests_.clear(); }

private:
    std::vector<platform::SessionEnd> requests_;
    bool accept_ = true;
};

}  // namespace nuvolar::fakes
