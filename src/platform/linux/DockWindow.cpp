/*
 * Marks one native window as the desktop's dock, reserves and releases the screen edge below it,
 * and hands it the keyboard, all with raw xcb requests on Qt's own X connection. No state is kept
 * between calls: the connection and the atoms are fetched anew by the functions that need them. A
 * missing connection or a window id of 0 makes the bool functions return false before anything is
 * sent. They flush before returning, and true means only that the requests were sent, since the
 * property changes are unchecked and bring no reply.
 */
#include "platform/linux/DockWindow.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace nuvolar::platform {

namespace {

// Qt's own connection: the window is Qt's, and requests on the same
// connection reach the server in order, so these properties are in place
// before Qt's MapWindow.
xcb_connection_t* qtConnection()
{
    // The native interface is null when Qt runs on a platform other than X11, and qGuiApp is null
    // before the application object exists; both end as a null connection, which the callers test
    // for.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// All the names asked for at once, then all the answers read: one round
// trip to the server instead of one per name.
template <std::size_t N>
std::array<xcb_atom_t, N> internAtoms(xcb_connection_t* connection, const std::array<std::string_view, N>& names)
{
    // A cookie only names a reply still to come, so the first loop sends without waiting and the
    // second one waits. The 0 passed as only_if_exists makes the server create a name it does not
    // know yet.
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(names[i].size()), names[i].data());
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        // A failed request leaves XCB_ATOM_NONE in its slot, so the other atoms keep the positions
        // that the callers index by.
        atoms[i] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    return atoms;
}

// The atoms, in this order: the three properties, the window type, the states.
constexpr std::array<std::string_view, 8> kNames{
    "_NET_WM_WINDOW_TYPE",        "_NET_WM_STATE",           "_NET_WM_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK",   "_NET_WM_STATE_ABOVE",     "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
// Entries 4 to 7 of kNames are the states, and prepareDockWindow() writes everything from here to
// the end as the state list. A name added after them would become a state too, and one inserted
// before them shifts this index.
constexpr std::size_t kFirstState = 4;

constexpr uint32_t kAllDesktops = 0xFFFFFFFFu;

// The order matters: reserveBottomEdge() writes twelve values to the first and four to the second.
constexpr std::array<std::string_view, 2> kStrutNames{"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"};
constexpr std::array<std::string_view, 1> kActiveWindow{"_NET_ACTIVE_WINDOW"};
constexpr uint32_t kSourcePager = 2;
// _NET_WM_STRUT_PARTIAL: left, right, top, bottom, left_start_y, left_end_y,
// right_start_y, right_end_y, top_start_x, top_end_x, bottom_start_x,
// bottom_end_x; _NET_WM_STRUT is its first four.
constexpr std::size_t kStrutPartialLength = 12;
constexpr std::size_t kStrutLength = 4;
constexpr std::size_t kBottom = 3;
constexpr std::size_t kBottomStartX = 10;
constexpr std::size_t kBottomEndX = 11;

// Rounds to the nearest device pixel and turns negative results into 0, because struts are
// unsigned: 33 at scale 1.5 is 49.5 and gives 50, while -10 gives 0.
uint32_t devicePixels(int logical, double scale)
{
    return static_cast<uint32_t>(std::max(0L, std::lround(logical * scale)));
}

// Waits for one reply from the server. It looks at the first screen of the display only, and gives
// nothing when there is no screen or the geometry request fails.
std::optional<uint16_t> rootHeight(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return std::nullopt;
    // The root's size now, which follows RandR (the setup data does not).
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, screen->root), nullptr);
    if (geometry == nullptr) return std::nullopt;
    const uint16_t height = geometry->height;
    std::free(geometry);
    return height;
}

}  // namespace

bool prepareDockWindow(std::uintptr_t window)
{
    xcb_connection_t* connection = qtConnection();
    if (connection == nullptr || window == 0) return false;
    const auto id = static_cast<xcb_window_t>(window);
    const auto atoms = internAtoms(connection, kNames);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[0], XCB_ATOM_ATOM, 32, 1, &atoms[3]);
    // Eight names less the first four leaves four state atoms, sent straight from the tail of the
    // array. Replace mode drops any states written earlier.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[1], XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size() - kFirstState), &atoms[kFirstState]);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[2], XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);
    xcb_flush(connection);
    return true;
}

// The strut reaches from the dock's top to the bottom of the root window, not just over the dock's
// own height. With a root 1080 high, top 1040, left 0, width 1920 and scale 1, bottom is 40 and
// the range runs from 0 to 1919.
bool reserveBottomEdge(std::uintptr_t window, int left, int top, int width, double scale)
{
    xcb_connection_t* connection = qtConnection();
    if (connection == nullptr || window == 0) return false;
    const std::optional<uint16_t> height = rootHeight(connection);
    if (!height) return false;
    const uint32_t deviceTop = devicePixels(top, scale);
    const uint32_t deviceLeft = devicePixels(left, scale);
    std::array<uint32_t, kStrutPartialLength> strut{};
    // The comparison keeps the unsigned subtraction from wrapping when the dock starts at or below
    // the root's bottom edge; the strut is then 0 and reserves nothing.
    strut[kBottom] = deviceTop < *height ? *height - deviceTop : 0;
    strut[kBottomStartX] = deviceLeft;
    // The end is inclusive, hence the - 1. Taking at least one pixel of width keeps it from
    // falling before the start: width 0 gives end equal to start.
    strut[kBottomEndX] = deviceLeft + std::max<uint32_t>(devicePixels(width, scale), 1) - 1;
    const auto atoms = internAtoms(connection, kStrutNames);
    const auto id = static_cast<xcb_window_t>(window);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[0], XCB_ATOM_CARDINAL, 32, kStrutPartialLength,
                        strut.data());
    // The same array serves both properties, because the older one is exactly the first four
    // values of the newer.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atoms[1], XCB_ATOM_CARDINAL, 32, kStrutLength,
                        strut.data());
    xcb_flush(connection);
    return true;
}

bool releaseBottomEdge(std::uintptr_t window)
{
    xcb_connection_t* connection = qtConnection();
    if (connection == nullptr || window == 0) return false;
    const auto atoms = internAtoms(connection, kStrutNames);
    for (const xcb_atom_t atom : atoms) xcb_delete_property(connection, static_cast<xcb_window_t>(window), atom);
    xcb_flush(connection);
    return true;
}

bool focusDockWindow(std::uintptr_t window)
{
    xcb_connection_t* connection = qtConnection();
    if (connection == nullptr || window == 0) return false;
    const auto id = static_cast<xcb_window_t>(window);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Zeroed first, so that the data words not set below, among them the requestor's currently
    // active window, go out as 0.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = internAtoms(connection, kActiveWindow)[0];
    request.data.data32[0] = kSourcePager;
    request.data.data32[1] = XCB_CURRENT_TIME;
    // The message goes to the root window with the substructure masks, which is how it reaches the
    // window manager: that is the client that selects substructure redirection there.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return true;
}

// Only Qt's connection is flushed; without X11 this does nothing.
void flushWindowSystem()
{
    if (xcb_connection_t* connection = qtConnection()) xcb_flush(connection);
}

}  // namespace nuvolar::platform
