#pragma once

#include "platform/TaskWindows.h"

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>

namespace nuvolar::platform {

class XConnection;

// What a task bar reads of one managed client window.
struct ClientFacts {
    TaskWindow window;
    bool normal = true;        // _NET_WM_WINDOW_TYPE_NORMAL, or no type and not transient for another
    bool skipTaskbar = false;  // _NET_WM_STATE_SKIP_TASKBAR
    bool sticky = false;       // _NET_WM_STATE_STICKY
    std::optional<std::uint32_t> desktop;  // _NET_WM_DESKTOP; 0xFFFFFFFF is every desktop

    // Whether a task bar shows the window while `currentDesktop` is shown
    // (nothing: the window manager has no desktops).
    bool belongsOnTaskBar(std::optional<std::uint32_t> currentDesktop) const;

    bool operator==(const ClientFacts&) const = default;
};

// The requests for one window's facts, all sent at once by the constructor
// and answered together by take(), so that reading a window costs one
// round trip to the X server however many properties it asks for.
class ClientFactsRequest {
public:
    ClientFactsRequest(XConnection& x, xcb_window_t window);
    ClientFactsRequest(const ClientFactsRequest&) = delete;
    ClientFactsRequest& operator=(const ClientFactsRequest&) = delete;
    ClientFactsRequest(ClientFactsRequest&&) = default;

    // Waits for the answers. A window that has gone meanwhile gives facts
    // with no title and no class.
    ClientFacts take();

private:
    enum Property { NetName, Name, Class, NetState, Hints, State, Desktop, Type, TransientFor, kCount };

    void readState(const xcb_get_property_reply_t& reply, ClientFacts& facts) const;

    XConnection* x_;
    xcb_window_t window_;
    std::array<xcb_get_property_cookie_t, kCount> cookies_{};
};

}  // namespace nuvolar::platform
