#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nuvolar::platform {

// One size of a window's icon: `width` x `height` pixels, row by row, each
// 0xAARRGGBB with straight (not premultiplied) alpha, as EWMH's
// _NET_WM_ICON holds them.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    bool operator==(const WindowIcon&) const = default;
};

// A window as a task bar shows it.
struct TaskWindow {
    std::uint64_t id = 0;
    std::string title;          // _NET_WM_NAME, else WM_NAME
    std::string windowClass;    // WM_CLASS's class part ("Gedit")
    std::string instanceName;   // WM_CLASS's instance part ("gedit")
    bool minimized = false;     // _NET_WM_STATE_HIDDEN or ICCCM IconicState
    bool maximized = false;     // both _NET_WM_STATE_MAXIMIZED_VERT and _HORZ
    bool demandsAttention = false;  // _NET_WM_STATE_DEMANDS_ATTENTION or the ICCCM urgency hint

    bool operator==(const TaskWindow&) const = default;
};

enum class WindowCommand { Activate, Minimize, Maximize, Restore, Close };

// The desktop's windows as a task bar sees them, kept up to date by the
// window system's notifications alone.
//
// The windows shown are the window manager's managed clients
// (_NET_CLIENT_LIST, in its order) that are normal windows, lie on the
// current desktop or on all of them, and do not ask to stay off task bars.
// Without a window manager that keeps a client list there are none.
class TaskWindows {
public:
    enum class Change {
        List,    // windows came, went, moved to another desktop or changed order; or the list became (un)available
        Active,  // another window became the active one
        Window,  // a window's title or state changed
        Icon,    // a window's icon changed
    };
    // `window` is the window that changed; 0 for List.
    using Listener = std::function<void(Change change, std::uint64_t window)>;

    virtual ~TaskWindows() = default;

    // Starts following the windows; `listener` hears every change from the
    // event loop. Watching again replaces the listener.
    virtual void watch(Listener listener) = 0;
    // Stops following them: no more changes, and no windows.
    virtual void stopWatching() = 0;

    // Whether a window manager publishes its client list: without one the
    // desktop's windows are unknown to a task bar.
    virtual bool available() const = 0;
    virtual std::vector<TaskWindow> windows() const = 0;
    // 0 when none of the desktop's windows is active.
    virtual std::uint64_t activeWindow() const = 0;
    // Every size the window's icon comes in; none when it names none.
    virtual std::vector<WindowIcon> icons(std::uint64_t window) = 0;
    virtual void command(std::uint64_t window, WindowCommand command) = 0;
};

// The size of `icons` nearest to `extent` pixels: the smallest that is at
// least as large, else the largest. Null when there is none.
const WindowIcon* nearestIcon(const std::vector<WindowIcon>& icons, int extent);

}  // namespace nuvolar::platform
