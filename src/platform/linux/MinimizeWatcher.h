#pragma once

#include <QObject>
#include <QTimer>

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace nuvolar::platform {

class EwmhWindows;

// "Shown minimized" for X11 programs: a started program's first window is
// iconified as soon as it appears. A program cannot be told to start
// iconic from outside, so the watcher looks for it: every 100 ms, without
// blocking the caller, it checks the client windows' _NET_WM_PID, and the
// first window of the started process, or of any process in its session
// (programs started through a wrapper script run in the session the launch
// service made for them), gets an ICCCM iconify request. A program that
// shows no window within ten seconds is given up.
class MinimizeWatcher : public QObject {
public:
    explicit MinimizeWatcher(EwmhWindows& windows);

    void watch(pid_t pid);
    std::size_t watching() const { return watched_.size(); }
    // One look at the windows; the timer calls it, tests may too.
    void check();

private:
    struct Watched {
        pid_t pid;
        std::chrono::steady_clock::time_point deadline;
    };

    bool belongsTo(uint32_t windowPid, pid_t started) const;

    EwmhWindows& windows_;
    QTimer timer_;
    std::vector<Watched> watched_;
};

}  // namespace nuvolar::platform
