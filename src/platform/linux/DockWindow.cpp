#include "platform/linux/DockWindow.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace nuvolar::platform {

namespace {

// Qt's own connection: the window is Qt's, and requests on the same
// connection reach the server in order, so these properties are in place
// before Qt's MapWindow.
xcb_connection_t* qtConnection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

constexpr std::array<std::string_view, 4> kStates{
    "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};

constexpr uint32_t kAllDesktops = 0xFFFFFFFFu;

}  // namespace

bool prepareDockWindow(std::uintptr_t window)
{
    xcb_connection_t* connection = qtConnection();
    if (connection == nullptr || window == 0) return false;
    const auto id = static_cast<xcb_window_t>(window);

    std::array<xcb_atom_t, kStates.size()> states{};
    for (std::size_t i = 0; i < kStates.size(); ++i) states[i] = internAtom(connection, kStates[i]);
    const xcb_atom_t dock = internAtom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, internAtom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, internAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM,
                        32, static_cast<uint32_t>(states.size()), states.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, internAtom(connection, "_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    xcb_flush(connection);
    return true;
}

void flushWindowSystem()
{
    if (xcb_connection_t* connection = qtConnection()) xcb_flush(connection);
}

}  // namespace nuvolar::platform
