#include "platform/linux/WindowClosingRound.h"

#include "platform/linux/EwmhWindows.h"

#include <algorithm>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nuvolar::platform {

namespace {

constexpr auto kPoll = std::chrono::milliseconds(50);

}  // namespace

WindowClosingRound::WindowClosingRound(EwmhWindows& windows, std::chrono::milliseconds limit)
    : windows_(windows), limit_(limit)
{}

bool WindowClosingRound::allProgramsEnded()
{
    const auto own = static_cast<uint32_t>(::getpid());
    const auto others = [this, own] {
        // The task list's windows: the desktop's own (its background, its
        // panels and docks) are no programs with work to lose.
        std::vector<xcb_window_t> found;
        for (const DesktopWindow& listed : windows_.list()) {
            const auto window = static_cast<xcb_window_t>(listed.id);
            if (windows_.processOf(window) != own) found.push_back(window);
        }
        return found;
    };
    std::vector<xcb_window_t> asked = others();
    for (xcb_window_t window : asked) windows_.close(window);
    // A program asked to close may first show a question of its own; the
    // round only ends early once every window it asked is gone.
    const auto deadline = std::chrono::steady_clock::now() + limit_;
    for (;;) {
        const std::vector<xcb_window_t> now = others();
        std::erase_if(asked,
                      [&now](xcb_window_t window) { return std::find(now.begin(), now.end(), window) == now.end(); });
        if (asked.empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace nuvolar::platform
