/*
 * Asks the X server about the desktop's top-level windows and sends requests to the window manager
 * on their behalf. Nothing is cached: list() starts from clients() and then queries type, states
 * and title window by window, each question waiting for its reply. Where the window manager lacks
 * an EWMH feature, several methods fall back on ICCCM or plain X requests. The public entry points
 * that can be called first test x_.ready(), while the helpers beneath them rely on that test
 * having been made. A true result from activate(), close() or iconify() means that the request was
 * sent, not that it was obeyed.
 */
#include "platform/linux/EwmhWindows.h"

#include "platform/linux/XConnection.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>

namespace nuvolar::platform {
namespace {

constexpr int kIconCellWidth = 75;
constexpr int kIconCellHeight = 64;
constexpr int kIconSize = 32;
constexpr uint32_t kIconicState = 3;  // ICCCM WM_STATE / WM_CHANGE_STATE

// An empty atom list gives false, as both ends of the range are then the same.
bool hasAtom(const xcb_ewmh_get_atoms_reply_t& reply, xcb_atom_t atom)
{
    return std::find(reply.atoms, reply.atoms + reply.atoms_len, atom) != reply.atoms + reply.atoms_len;
}

}  // namespace

// Tries three sources in turn: the stacking list, the plain client list, then the children of the
// root window. The first two are taken as they are; the third holds windows nobody manages, so it
// is filtered. Without a connection the result is empty.
std::vector<xcb_window_t> EwmhWindows::clients()
{
    std::vector<xcb_window_t> windows;
    if (!x_.ready()) return windows;
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    xcb_ewmh_get_windows_reply_t list;
    const int screen = x_.screenNumber();
    // The second request is sent only if the first one fails, and list is filled by whichever
    // succeeds, so a single wipe below frees it.
    if (xcb_ewmh_get_client_list_stacking_reply(ewmh, xcb_ewmh_get_client_list_stacking(ewmh, screen), &list,
                                                nullptr) ||
        xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, screen), &list, nullptr)) {
        windows.assign(list.windows, list.windows + list.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&list);
        return windows;
    }
    XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x_.get(), xcb_query_tree(x_.get(), x_.root()), nullptr));
    if (!tree) return windows;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // The attributes are tested first, so the title is asked for only when the window is on
        // screen.
        if (isViewable(children[i]) && !titleOf(children[i]).empty()) windows.push_back(children[i]);
    }
    return windows;
}

// The order is that of clients(), and arrangeMinimized() gives out its icon places in this order.
std::vector<DesktopWindow> EwmhWindows::list()
{
    std::vector<DesktopWindow> result;
    for (xcb_window_t window : clients()) {
        if (!belongsInTaskList(window)) continue;
        result.push_back({window, titleOf(window), isMinimized(window)});
    }
    return result;
}

// Viewable means that the window and its ancestors are all mapped. Override-redirect windows, such
// as menus and tooltips, bypass the window manager and are left out. A window that has gone gives
// no reply and counts as not viewable.
bool EwmhWindows::isViewable(xcb_window_t window)
{
    XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x_.get(), xcb_get_window_attributes(x_.get(), window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && attributes->override_redirect == 0;
}

// Leaves out docks, desktop windows and those that ask to be skipped by task bars. A missing type
// or state property excludes nothing, so a plain window without EWMH hints belongs in the list.
bool EwmhWindows::belongsInTaskList(xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    xcb_ewmh_get_atoms_reply_t types;
    if (xcb_ewmh_get_wm_window_type_reply(ewmh, xcb_ewmh_get_wm_window_type(ewmh, window), &types, nullptr)) {
        // The answer is worked out before the wipe, because the atoms point into the reply that it
        // frees.
        const bool shell =
            hasAtom(types, ewmh->_NET_WM_WINDOW_TYPE_DOCK) || hasAtom(types, ewmh->_NET_WM_WINDOW_TYPE_DESKTOP);
        xcb_ewmh_get_atoms_reply_wipe(&types);
        if (shell) return false;
    }
    xcb_ewmh_get_atoms_reply_t states;
    if (xcb_ewmh_get_wm_state_reply(ewmh, xcb_ewmh_get_wm_state(ewmh, window), &states, nullptr)) {
        const bool skip = hasAtom(states, ewmh->_NET_WM_STATE_SKIP_TASKBAR);
        xcb_ewmh_get_atoms_reply_wipe(&states);
        if (skip) return false;
    }
    return true;
}

// Either of two signs is enough: the EWMH hidden state, or the iconic value in ICCCM's WM_STATE
// for window managers that do not set the first.
bool EwmhWindows::isMinimized(xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    xcb_ewmh_get_atoms_reply_t states;
    if (xcb_ewmh_get_wm_state_reply(ewmh, xcb_ewmh_get_wm_state(ewmh, window), &states, nullptr)) {
        const bool hidden = hasAtom(states, ewmh->_NET_WM_STATE_HIDDEN);
        xcb_ewmh_get_atoms_reply_wipe(&states);
        if (hidden) return true;
    }
    // The property's type is the atom WM_STATE itself. If it is absent or of another type the
    // server returns no value bytes, which the length test below turns into false. The state is
    // the first of the two 32-bit words asked for.
    const xcb_atom_t wmState = x_.atom("WM_STATE");
    XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x_.get(), xcb_get_property(x_.get(), 0, window, wmState, wmState, 0, 2), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) return false;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) == kIconicState;
}

// Prefers the UTF-8 _NET_WM_NAME and falls back on WM_NAME when that is missing or empty. The
// bytes of WM_NAME are returned as they come, without conversion from their encoding. An empty
// string means that neither gave a title.
std::string EwmhWindows::titleOf(xcb_window_t window)
{
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    xcb_ewmh_get_utf8_strings_reply_t name;
    if (xcb_ewmh_get_wm_name_reply(ewmh, xcb_ewmh_get_wm_name(ewmh, window), &name, nullptr)) {
        // Built with an explicit length, since property data does not end in a null character.
        std::string title(name.strings, name.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&name);
        if (!title.empty()) return title;
    }
    xcb_icccm_get_text_property_reply_t text;
    if (xcb_icccm_get_wm_name_reply(x_.get(), xcb_icccm_get_wm_name(x_.get(), window), &text, nullptr)) {
        std::string title(text.name, text.name_len);
        xcb_icccm_get_text_property_reply_wipe(&text);
        return title;
    }
    return {};
}

// The number is what the client itself wrote into _NET_WM_PID; without that property there is no
// answer.
std::optional<uint32_t> EwmhWindows::processOf(xcb_window_t window)
{
    uint32_t pid = 0;
    if (xcb_ewmh_get_wm_pid_reply(x_.ewmh(), xcb_ewmh_get_wm_pid(x_.ewmh(), window), &pid, nullptr)) return pid;
    return std::nullopt;
}

bool EwmhWindows::activate(xcb_window_t window)
{
    if (!x_.ready()) return false;
    // Asked only to learn whether the window still exists, so that a stale id gives false instead
    // of a request that leads nowhere.
    XReply<xcb_get_window_attributes_reply_t> exists(
        xcb_get_window_attributes_reply(x_.get(), xcb_get_window_attributes(x_.get(), window), nullptr));
    if (!exists) return false;
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    if (x_.windowManagerSupports(ewmh->_NET_ACTIVE_WINDOW)) {
        // Source 2: a pager or task list, which window managers obey
        // without focus-stealing checks (EWMH, _NET_ACTIVE_WINDOW).
        xcb_ewmh_request_change_active_window(ewmh, x_.screenNumber(), window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, XCB_WINDOW_NONE);
    } else {
        // Without support from the window manager the work is done directly. Mapping comes first,
        // because the server refuses the input focus to a window that is not viewable; then the
        // window is raised and given the keyboard.
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_map_window(x_.get(), window);
        xcb_configure_window(x_.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(x_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    }
    xcb_flush(x_.get());
    return true;
}

// Takes the window manager's answer where it is supported and can be read, else the window with
// the input focus. That second one may be a window inside a client's top-level window, as it is
// not traced back to its parent.
xcb_window_t EwmhWindows::active()
{
    if (!x_.ready()) return XCB_WINDOW_NONE;
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    xcb_window_t window = XCB_WINDOW_NONE;
    if (x_.windowManagerSupports(ewmh->_NET_ACTIVE_WINDOW) &&
        xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, x_.screenNumber()), &window,
                                         nullptr)) {
        return window;
    }
    XReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(x_.get(), xcb_get_input_focus(x_.get()), nullptr));
    // PointerRoot (1) and None (0) name no window.
    constexpr xcb_window_t kPointerRoot = 1;
    // The comparison covers both special values, 0 and 1. Focus on the root window means that no
    // client has it either.
    if (!focus || focus->focus <= kPointerRoot || focus->focus == x_.root()) return XCB_WINDOW_NONE;
    return focus->focus;
}

// Asks for an orderly close, in which the program may still prompt or refuse; the client is never
// killed from here. Without window manager support the client is asked directly.
bool EwmhWindows::close(xcb_window_t window)
{
    if (!x_.ready()) return false;
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    if (x_.windowManagerSupports(ewmh->_NET_CLOSE_WINDOW)) {
        xcb_ewmh_request_close_window(ewmh, x_.screenNumber(), window, XCB_CURRENT_TIME,
                                      XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        xcb_flush(x_.get());
        return true;
    }
    return sendDeleteWindow(window);
}

// Returns false without sending anything when the client does not list WM_DELETE_WINDOW among its
// protocols, because such a client does not expect the message.
bool EwmhWindows::sendDeleteWindow(xcb_window_t window)
{
    const xcb_atom_t protocolsAtom = x_.atom("WM_PROTOCOLS");
    const xcb_atom_t deleteAtom = x_.atom("WM_DELETE_WINDOW");
    xcb_icccm_get_wm_protocols_reply_t protocols;
    if (!xcb_icccm_get_wm_protocols_reply(x_.get(), xcb_icccm_get_wm_protocols(x_.get(), window, protocolsAtom),
                                          &protocols, nullptr)) {
        return false;
    }
    const bool supported = std::find(protocols.atoms, protocols.atoms + protocols.atoms_len, deleteAtom) !=
                           protocols.atoms + protocols.atoms_len;
    xcb_icccm_get_wm_protocols_reply_wipe(&protocols);
    if (!supported) return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocolsAtom;
    event.data.data32[0] = deleteAtom;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it has selected. The message therefore goes to the window and not to
    // the root, unlike in iconify().
    xcb_send_event(x_.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(x_.get());
    return true;
}

// Unlike activate(), this does not check that the window exists. The message names the window but
// goes to the root, where the window manager receives it.
bool EwmhWindows::iconify(xcb_window_t window)
{
    if (!x_.ready()) return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = x_.atom("WM_CHANGE_STATE");
    event.data.data32[0] = kIconicState;
    xcb_send_event(x_.get(), 0, x_.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x_.get());
    return true;
}

// Gives the minimised windows places in a grid that fills from the bottom left, row by row
// upwards. In a work area of 1920 x 1040 at 0, 0 a row holds 1920 / 75 = 25 icons; slot 27 is
// column 2, row 1, so x is 150 + 21 = 171 and y is 1040 - 128 + 4 = 916.
void EwmhWindows::arrangeMinimized()
{
    if (!x_.ready()) return;
    int left = 0;
    int top = 0;
    // The whole screen serves when the window manager publishes no work area.
    int width = x_.screen()->width_in_pixels;
    int height = x_.screen()->height_in_pixels;
    xcb_ewmh_get_workarea_reply_t area;
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    if (xcb_ewmh_get_workarea_reply(ewmh, xcb_ewmh_get_workarea(ewmh, x_.screenNumber()), &area, nullptr)) {
        if (area.workarea_len > 0) {
            // Entry 0 is the first desktop's area; it is used whichever desktop is current.
            left = static_cast<int>(area.workarea[0].x);
            top = static_cast<int>(area.workarea[0].y);
            width = static_cast<int>(area.workarea[0].width);
            height = static_cast<int>(area.workarea[0].height);
        }
        xcb_ewmh_get_workarea_reply_wipe(&area);
    }
    // At least one column, so that an area narrower than a cell does not lead to a division by
    // zero below.
    const int perRow = std::max(1, width / kIconCellWidth);
    int slot = 0;
    for (const auto& window : list()) {
        if (!window.minimized) continue;
        const int column = slot % perRow;
        const int row = slot / perRow;
        const int x = left + column * kIconCellWidth + (kIconCellWidth - kIconSize) / 2;
        // Rows count up from the bottom edge, hence row + 1 cells back from it. The icon starts 4
        // pixels below the top of its cell, which leaves 28 of the 64 below it.
        const int y = top + height - (row + 1) * kIconCellHeight + 4;
        setIconPlace(static_cast<xcb_window_t>(window.id), x, y, kIconSize, kIconSize);
        // Advances for minimised windows only, so the others leave no gaps in the grid.
        ++slot;
    }
    xcb_flush(x_.get());
}

// Records the place twice, as EWMH's icon geometry and as the icon position in WM_HINTS. The
// requests are only queued; arrangeMinimized() flushes once after the last window.
void EwmhWindows::setIconPlace(xcb_window_t window, int x, int y, int width, int height)
{
    xcb_ewmh_set_wm_icon_geometry(x_.ewmh(), window, static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                  static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    xcb_icccm_wm_hints_t hints{};
    // WM_HINTS is written back as a whole, so the present hints are read first to keep the
    // client's other fields, such as its input and urgency hints. If there are none, it starts
    // from zeros with only the position flag set.
    if (!xcb_icccm_get_wm_hints_reply(x_.get(), xcb_icccm_get_wm_hints(x_.get(), window), &hints, nullptr)) hints = {};
    hints.flags |= XCB_ICCCM_WM_HINT_ICON_POSITION;
    hints.icon_x = x;
    hints.icon_y = y;
    xcb_icccm_set_wm_hints(x_.get(), window, &hints);
}

}  // namespace nuvolar::platform
