#pragma once

#include "platform/Desktop.h"

#include <xcb/xcb.h>

#include <optional>
#include <vector>

namespace nuvolar::platform {

class XConnection;

// The desktop's application windows as the task list sees them, through the
// window manager's EWMH hints. Where no window manager publishes a client
// list, the mapped top-level windows that carry a name stand in, and the
// requests fall back to plain X (map and raise, WM_DELETE_WINDOW).
class EwmhWindows {
public:
    explicit EwmhWindows(XConnection& x) : x_(x) {}

    std::vector<DesktopWindow> list();
    bool activate(xcb_window_t window);
    // The window manager's active window, else the window with the input
    // focus; XCB_WINDOW_NONE for none.
    xcb_window_t active();
    bool close(xcb_window_t window);
    // ICCCM 4.1.4: ask the window manager to iconify a window.
    bool iconify(xcb_window_t window);
    // Lays the minimized windows' icon places out in rows from the bottom
    // left of the work area, the classic 75 x 64 grid: each gets
    // _NET_WM_ICON_GEOMETRY (EWMH) and the WM_HINTS icon position (ICCCM),
    // which icon-showing window managers use to place the icon.
    void arrangeMinimized();

    // The managed client windows (or the named top-level windows), in
    // stacking order when the window manager tells it, bottom first.
    std::vector<xcb_window_t> clients();
    std::optional<uint32_t> processOf(xcb_window_t window);
    bool isViewable(xcb_window_t window);

private:
    bool belongsInTaskList(xcb_window_t window);
    bool isMinimized(xcb_window_t window);
    std::string titleOf(xcb_window_t window);
    bool sendDeleteWindow(xcb_window_t window);
    void setIconPlace(xcb_window_t window, int x, int y, int width, int height);

    XConnection& x_;
};

}  // namespace nuvolar::platform
