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
// Ending is the caller's job: thisCopyMustEnd() returns true when this copy
// must end, and the caller then leaves its start-up, lets the application
// process what is pending and returns exitCode() from main(). A guard deep
// inside a form's constructor cannot halt the process cleanly itself.
//
// The guard fails closed. Besides being findable, every copy takes the
// lock beside the program's files; when the running copy cannot be found
// (the folder where copies meet is refused) but holds that lock, the new
// copy says "Another Nuvolar is already running on this display." and
// ends; when it can neither be made findable nor take the lock, it says
// that it cannot tell and ends with exit code 1.
class SingleCopyGuard {
public:
    using SecondCopyHandler = std::function<void(SingleCopyGuard& sender, bool& endThisCopy)>;

    static constexpr std::size_t kMaxMessageLength = 255;
    static constexpr const char* kBuiltInMessage = "This Application is already running!";
    static constexpr const char* kAnotherRunsMessage = "Another Nuvolar is already running on this display.";
    static constexpr const char* kCannotTellMessage =
        "Nuvolar cannot tell whether another Nuvolar is running on this display, so it does not start.";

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

    // What main() returns once thisCopyMustEnd() said so: 0, or 1 when the
    // guard could not tell whether another copy runs.
    int exitCode() const { return exitCode_; }

private:
    bool handleSecondCopy();
    bool endWithMessage(const char* text, int exitCode);

    platform::SingleInstance& instance_;
    Prompts& prompts_;
    bool activatePrevious_ = false;
    std::string duplicateMessage_;
    bool displayMessage_ = false;
    SecondCopyHandler secondCopyHandler_;
    int exitCode_ = 0;
};

}  // namespace nuvolar::components
