#pragma once

#include <chrono>

namespace nuvolar::platform {

class EwmhWindows;

// Whether the session's programs agree to end, asked before the session is
// ended: the classic system asked every program first, and one that said
// no (an unsaved document's question) meant the session went on.
class ProgramsQuestion {
public:
    virtual ~ProgramsQuestion() = default;
    // True when every program has ended (or there was none to ask).
    virtual bool allProgramsEnded() = 0;
    // True when the last round that ended every program also ends the
    // session (a session manager does, after its shutdown); nobody else
    // needs to be asked then.
    virtual bool endsTheSession() const { return false; }
};

// Asks through the windows: every window of the task list (no dock, no
// desktop background, none that skips the task bar) but the bar's own gets
// the window manager's close request (WM_DELETE_WINDOW without a window
// manager), then the round waits, up to `limit`, for all of them to go. A
// window still there at the end is a program that stayed.
class WindowClosingRound : public ProgramsQuestion {
public:
    static constexpr std::chrono::milliseconds kDefaultLimit{5000};

    explicit WindowClosingRound(EwmhWindows& windows, std::chrono::milliseconds limit = kDefaultLimit);

    bool allProgramsEnded() override;

private:
    EwmhWindows& windows_;
    std::chrono::milliseconds limit_;
};

}  // namespace nuvolar::platform
