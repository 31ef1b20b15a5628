#pragma once

#include "platform/linux/WindowClosingRound.h"

#include <chrono>
#include <functional>

namespace nuvolar::platform {

// Asks through the X session manager when there is one: a client of our
// own (beside the toolkit's, which is private) asks the manager for a
// global shutdown in which every client may save, or cancel. The manager
// then ends the session itself, so a shutdown that completed leaves
// nothing for logind to do (endsTheSession()).
//
// Without SESSION_MANAGER, or when no connection opens, `withoutManager`
// is asked instead. The wait runs a local event loop, never blocking the
// application's: the toolkit's own client must answer the manager too.
//
// After a completed shutdown the manager tells every client to die. The
// toolkit's client turns that into a quit, but it comes while the program is
// still busy asking and is turned down; `died` is called once the round is
// over, for the program to quit then (LinuxServices posts the quit again).
class SessionManagerRound : public ProgramsQuestion {
public:
    static constexpr std::chrono::milliseconds kDefaultLimit{30000};

    explicit SessionManagerRound(ProgramsQuestion& withoutManager, std::function<void()> died = {},
                                 std::chrono::milliseconds limit = kDefaultLimit);

    bool allProgramsEnded() override;
    bool endsTheSession() const override { return managerEnded_; }

private:
    ProgramsQuestion& withoutManager_;
    std::function<void()> died_;
    std::chrono::milliseconds limit_;
    bool managerEnded_ = false;
};

}  // namespace nuvolar::platform
