#pragma once

#include "app/commands/SessionQuestion.h"

namespace nuvolar::app::testing {

// The session manager's question as a test asks it: whether interaction is
// allowed is set by the test; the answer is recorded.
class FakeSessionQuestion : public SessionQuestion {
public:
    explicit FakeSessionQuestion(bool interactionAllowed = true) : interactionAllowed_(interactionAllowed) {}

    bool allowsInteraction() override
    {
        ++interactionRequests;
        return interactionAllowed_;
    }
    void release() override { ++releases; }
    void cancel() override { ++cancels; }

    bool answeredYes() const { return cancels == 0; }

    int interactionRequests = 0;
    int releases = 0;
    int cancels = 0;

private:
    bool interactionAllowed_;
};

}  // namespace nuvolar::app::testing
