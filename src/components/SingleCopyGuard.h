#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace nuvolar::platform {
class SingleInstance;
}

namespace nuvolar::components {

class Prompts;

// The single-copy guard the bar carries: run once while the bar is
// being created, it finds out whether another copy of the program already
// runs and, if so, brings that copy forward and tells the caller to end.
//
// Ending is the caller's job: Check() returns true when this copy must end,
// and the caller then leaves its start-up, lets the application process
// what is pending and returns exit code 0 from main(). A guard deep inside
// a form's constructor cannot halt the process cleanly itself.
class SingleCopyGuard {
public:
    using SecondCopyHandler = std::function<void(SingleCopyGuard& sender, bool& endThisCopy)>;

    static constexpr std::size_t kMaxMessageLength = 255;
    static constexpr const char* kBuiltInMessage = "This Application is already running!";

    SingleCopyGuard(platform::SingleInstance& instance, Prompts& prompts);

    // Bring the running copy forward; when it is found, this copy always ends.
    void setActivatePrevious(bool on) { activatePrevious_ = on; }

    // What the new copy is told; empty means kBuiltInMessage. Kept to 255
    // characters (never splitting a UTF-8 character).
    void setDuplicateMessage(const std::string& text);

    void setDisplayMessage(bool on) { displayMessage_ = on; }

    // Called in the new copy; endThisCopy comes in true and the handler
    // may clear it (it only counts when the running copy was not brought
    // forward).
    void setSecondCopyHandler(SecondCopyHandler handler) { secondCopyHandler_ = std::move(handler); }

    // Runs the check. When no other copy runs, this copy becomes the one
    // later copies find, and `comeForward` runs (on the GUI thread) each
    // time a later copy asks it to restore or raise its window; the answer
    // is false. When another copy runs, the answer is true if this copy must
    // end.
    bool thisCopyMustEnd(std::function<void()> comeForward);

private:
    bool handleSecondCopy();

    platform::SingleInstance& instance_;
    Prompts& prompts_;
    bool activatePrevious_ = false;
    std::string duplicateMessage_;
    bool displayMessage_ = false;
    SecondCopyHandler secondCopyHandler_;
};

}  // namespace nuvolar::components
