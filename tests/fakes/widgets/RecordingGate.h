#pragma once

#include "components/PasswordGate.h"

#include <deque>

namespace nuvolar::fakes {

// A password gate that answers from a script (granted when the script is
// empty), counts how often it was asked and keeps its answer until it is
// forgotten, as the real gate does.
class RecordingGate : public components::PasswordGate {
public:
    std::deque<bool> answers;
    int asked = 0;

    bool passes() override
    {
        ++asked;
        const bool granted = answers.empty() || answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        answer_ = granted ? components::GateAnswer::Granted : components::GateAnswer::Refused;
        return granted;
    }
    components::GateAnswer answer() const override { return answer_; }
    void forget() override { answer_ = components::GateAnswer::None; }

private:
    components::GateAnswer answer_ = components::GateAnswer::None;
};

}  // namespace nuvolar::fakes
