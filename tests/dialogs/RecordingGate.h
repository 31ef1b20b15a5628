#pragma once

#include "components/PasswordGate.h"

#include <deque>

namespace nuvolar::dialogs::testing {

// A password gate that answers from a script (granted when the script is
// empty) and counts how often it was asked.
class RecordingGate : public components::PasswordGate {
public:
    std::deque<bool> answers;
    int asked = 0;

    bool passes() override
    {
        ++asked;
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace nuvolar::dialogs::testing
