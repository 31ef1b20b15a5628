/*
 * Holds a list of started processes and polls the client windows until each has had one iconified
 * or has run out of time. watch() adds an entry and starts the timer, whose timeouts run check().
 * check() removes entries and stops the timer once the list is empty.
 */
#include "platform/linux/MinimizeWatcher.h"

#include "platform/linux/EwmhWindows.h"

#include <QCoreApplication>

#include <algorithm>
#include <unistd.h>

namespace nuvolar::platform {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr auto kGiveUpAfter = std::chrono::seconds(10);

}  // namespace

MinimizeWatcher::MinimizeWatcher(EwmhWindows& windows) : windows_(windows)
{
    timer_.setInterval(kPollInterval);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { check(); });
}

void MinimizeWatcher::watch(pid_t pid)
{
    watched_.push_back({pid, std::chrono::steady_clock::now() + kGiveUpAfter});
    if (QCoreApplication::instance() != nullptr) timer_.start();
}

bool MinimizeWatcher::belongsTo(uint32_t windowPid, pid_t started) const
{
    const auto pid = static_cast<pid_t>(windowPid);
    // getsid() gives the pid of the session's leader: if 500 leads its session and its script runs
    // 512, getsid(512) is 500. On failure it gives -1, which is no process's pid.
    return pid == started || ::getsid(pid) == started;
}

void MinimizeWatcher::check()
{
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(watched_, [now](const Watched& w) { return now >= w.deadline; });
    if (watched_.empty()) {
        timer_.stop();
        return;
    }
    for (xcb_window_t window : windows_.clients()) {
        const auto windowPid = windows_.processOf(window);
        if (!windowPid) continue;
        auto it = std::find_if(watched_.begin(), watched_.end(),
                               [&](const Watched& w) { return belongsTo(*windowPid, w.pid); });
        // A window that is not viewable yet leaves its entry in place for the next round.
        if (it == watched_.end() || !windows_.isViewable(window)) continue;
        windows_.iconify(window);
        // One entry pays for one window, so the program's later windows stay as they are.
        watched_.erase(it);
    }
    if (watched_.empty()) timer_.stop();
}

}  // namespace nuvolar::platform
