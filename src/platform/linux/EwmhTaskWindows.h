#pragma once

#include "platform/TaskWindows.h"
#include "platform/linux/ClientFacts.h"
#include "platform/linux/EwmhWindows.h"
#include "platform/linux/XConnection.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QSocketNotifier;

namespace nuvolar::platform {

// The task bar's windows on X11, on a connection of its own, driven by
// PropertyNotify alone (no polling): on the root window for the window
// manager's client list, the active window and the current desktop; on
// each managed client for its title, class, states, desktop, type and
// icon. Each client's facts are read again, in one round trip, when one of
// its properties changes, and the change is told as what it changed for
// the task bar.
//
// The commands are EWMH client messages to the root window with source 2
// (a pager): _NET_ACTIVE_WINDOW, _NET_WM_STATE (maximise), _NET_CLOSE_WINDOW,
// and ICCCM's WM_CHANGE_STATE to iconify.
class EwmhTaskWindows : public TaskWindows {
public:
    // Empty: the display named by $DISPLAY.
    explicit EwmhTaskWindows(std::string displayName = {});
    ~EwmhTaskWindows() override;
    EwmhTaskWindows(const EwmhTaskWindows&) = delete;
    EwmhTaskWindows& operator=(const EwmhTaskWindows&) = delete;

    void watch(Listener listener) override;
    void stopWatching() override;
    bool available() const override { return available_; }
    std::vector<TaskWindow> windows() const override;
    std::uint64_t activeWindow() const override { return active_; }
    std::vector<WindowIcon> icons(std::uint64_t window) override;
    void command(std::uint64_t window, WindowCommand command) override;

private:
    void readEvents();
    void readEventsSoon();
    void takeEvent(const xcb_generic_event_t& event);
    void rootPropertyChanged(xcb_atom_t property);
    void clientPropertyChanged(xcb_window_t window, xcb_atom_t property);
    bool readClientList();
    bool readActiveWindow();
    bool readCurrentDesktop();
    void follow(const std::vector<xcb_window_t>& added);
    void setMaximized(xcb_window_t window, bool on);
    void connectionLost();
    void dropNotifier();
    void tell(Change change, std::uint64_t window) const;

    XConnection x_;
    EwmhWindows requests_{x_};
    std::unique_ptr<QSocketNotifier> notifier_;
    Listener listener_;
    // The managed clients, in the window manager's order, and what is known of each.
    std::vector<xcb_window_t> clients_;
    std::unordered_map<xcb_window_t, ClientFacts> facts_;
    xcb_window_t active_ = XCB_WINDOW_NONE;
    std::optional<std::uint32_t> currentDesktop_;
    bool available_ = false;
};

}  // namespace nuvolar::platform
