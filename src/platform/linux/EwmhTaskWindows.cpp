/*
 * Keeps a local copy of the window manager's client list, with the facts of each client, and tells
 * one listener when it changes. watch() fills the copy and sets a socket notifier; from then on
 * readEvents() passes property events through takeEvent() to the root or client handler, which
 * reads the property again, updates the members and only then calls tell(). windows() answers from
 * the copy alone, while icons() asks the server each time. A non-null notifier_ is what marks the
 * object as watching. Code that waits for a reply outside readEvents() has to call
 * readEventsSoon() afterwards, or events queued meanwhile could lie unread.
 */
#include "platform/linux/EwmhTaskWindows.h"

#include "platform/linux/NetWmIcon.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

namespace nuvolar::platform {
namespace {

// EWMH _NET_WM_STATE requests: the action, and source 2, a pager.
constexpr std::uint32_t kRemoveState = 0;
constexpr std::uint32_t kAddState = 1;
constexpr std::uint32_t kSourcePager = 2;
// The longest _NET_WM_ICON read, in CARDINALs: every size up to 1024 x 1024.
constexpr std::uint32_t kLongestIcon = 1u << 22;

bool contains(const std::vector<xcb_window_t>& windows, xcb_window_t window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Sets this connection's whole event mask for the window, so anything else selected there on the
// same connection would be lost; other clients' masks are not touched. The request is unchecked:
// an error for a vanished window comes back through the event queue.
void selectProperties(xcb_connection_t* c, xcb_window_t window, bool on)
{
    const std::uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace

EwmhTaskWindows::EwmhTaskWindows(std::string displayName) : x_(std::move(displayName)) {}

EwmhTaskWindows::~EwmhTaskWindows() = default;

// A second call while watching only replaces the listener. The first fill is not told to the
// listener, so the caller has to ask for windows() and activeWindow() itself. Without a usable
// connection nothing is read and available() stays false.
void EwmhTaskWindows::watch(Listener listener)
{
    listener_ = std::move(listener);
    if (notifier_ || !x_.ready()) return;
    // Selected before the first reads, so that a change made during them still brings an event.
    selectProperties(x_.get(), x_.root(), true);
    readCurrentDesktop();
    readClientList();
    readActiveWindow();
    xcb_flush(x_.get());
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x_.get()), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    // The replies read above may have brought events along, which the
    // socket no longer announces.
    readEventsSoon();
}

// Undoes the selections made by watch() and follow() and empties the copy without telling the
// listener. The listener itself is kept. Calling it when not watching does nothing.
void EwmhTaskWindows::stopWatching()
{
    if (!notifier_) return;
    dropNotifier();
    // Requests on a broken connection would go nowhere, so the selections are only taken back
    // while it works.
    if (xcb_connection_has_error(x_.get()) == 0) {
        selectProperties(x_.get(), x_.root(), false);
        for (const xcb_window_t window : clients_) selectProperties(x_.get(), window, false);
        xcb_flush(x_.get());
    }
    clients_.clear();
    facts_.clear();
    active_ = XCB_WINDOW_NONE;
    available_ = false;
}

// The result keeps the order of clients_, less the windows that do not belong on the task bar for
// the current desktop. A client without an entry in facts_ is skipped.
std::vector<TaskWindow> EwmhTaskWindows::windows() const
{
    std::vector<TaskWindow> shown;
    for (const xcb_window_t window : clients_) {
        const auto found = facts_.find(window);
        if (found != facts_.end() && found->second.belongsOnTaskBar(currentDesktop_)) {
            shown.push_back(found->second.window);
        }
    }
    return shown;
}

// Waits for the server, and gives an empty list when not watching, for a window that is not a
// managed client, or when the property is missing or not made of 32-bit items.
std::vector<WindowIcon> EwmhTaskWindows::icons(std::uint64_t window)
{
    if (!notifier_ || facts_.count(static_cast<xcb_window_t>(window)) == 0) return {};
    const auto id = static_cast<xcb_window_t>(window);
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x_.get(), xcb_get_property(x_.get(), 0, id, x_.ewmh()->_NET_WM_ICON, XCB_ATOM_CARDINAL, 0, kLongestIcon),
        nullptr));
    readEventsSoon();
    if (!reply || reply->format != 32) return {};
    // The length is in bytes and the parser counts CARDINALs. A single 16 x 16 icon is width,
    // height and 256 pixels: 258 values, or 1032 bytes.
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4;
    return parseNetWmIcon(static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())), count);
}

// Only sends requests; the copy is left as it is until the window manager changes the window's
// properties and the resulting events are read. Commands for windows that are not in facts_ are
// dropped, which covers a window that closed just before the click.
void EwmhTaskWindows::command(std::uint64_t window, WindowCommand command)
{
    const auto id = static_cast<xcb_window_t>(window);
    const auto found = facts_.find(id);
    if (!notifier_ || found == facts_.end()) return;
    switch (command) {
    case WindowCommand::Activate: requests_.activate(id); break;
    case WindowCommand::Minimize: requests_.iconify(id); break;
    case WindowCommand::Maximize: setMaximized(id, true); break;
    case WindowCommand::Restore:
        // A minimised window is only brought back, and its maximised states are not touched by
        // this request. Restore takes those away only when the window is not minimised.
        if (found->second.window.minimized) {
            requests_.activate(id);
        } else {
            setMaximized(id, false);
        }
        break;
    case WindowCommand::Close: requests_.close(id); break;
    }
    readEventsSoon();
}

// Both directions travel in one message, so that the window manager can change height and width in
// one step rather than two.
void EwmhTaskWindows::setMaximized(xcb_window_t window, bool on)
{
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    xcb_ewmh_request_change_wm_state(ewmh, x_.screenNumber(), window,
                                     static_cast<xcb_ewmh_wm_state_action_t>(on ? kAddState : kRemoveState),
                                     ewmh->_NET_WM_STATE_MAXIMIZED_VERT, ewmh->_NET_WM_STATE_MAXIMIZED_HORZ,
                                     static_cast<xcb_ewmh_client_source_type_t>(kSourcePager));
    xcb_flush(x_.get());
}

// Replies read outside readEvents() may have queued events that the socket
// no longer announces; they are read from the event loop, never in the
// middle of whatever asked.
void EwmhTaskWindows::readEventsSoon()
{
    // The notifier is the timer's context object, so the call is dropped once the notifier is
    // destroyed. If it has merely been released and still awaits deletion, the loop in
    // readEvents() finds notifier_ null and reads nothing.
    if (notifier_) QTimer::singleShot(0, notifier_.get(), [this] { readEvents(); });
}

// Takes events until the queue is empty. notifier_ is tested at each turn because a listener told
// from takeEvent() may call stopWatching(). An empty poll can also mean a broken connection, so
// that is checked after the loop.
void EwmhTaskWindows::readEvents()
{
    xcb_connection_t* c = x_.get();
    while (notifier_) {
        XReply<xcb_generic_event_t> event(xcb_poll_for_event(c));
        if (!event) break;
        takeEvent(*event);
    }
    if (notifier_ && xcb_connection_has_error(c) != 0) connectionLost();
}

void EwmhTaskWindows::takeEvent(const xcb_generic_event_t& event)
{
    // The mask strips the top bit, which marks events sent by another client with SendEvent.
    // Errors of unchecked requests have type 0 and are dropped here as well.
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (change.window == x_.root()) {
        rootPropertyChanged(change.atom);
    } else {
        clientPropertyChanged(change.window, change.atom);
    }
}

void EwmhTaskWindows::rootPropertyChanged(xcb_atom_t property)
{
    const xcb_ewmh_connection_t* ewmh = x_.ewmh();
    if (property == ewmh->_NET_CLIENT_LIST) {
        if (readClientList()) tell(Change::List, 0);
    } else if (property == ewmh->_NET_ACTIVE_WINDOW) {
        if (readActiveWindow()) tell(Change::Active, active_);
    } else if (property == ewmh->_NET_CURRENT_DESKTOP) {
        // A desktop switch is told as a list change, because windows() filters by the current
        // desktop even though the client list stays the same.
        if (readCurrentDesktop()) tell(Change::List, 0);
    } else if (property == ewmh->_NET_SUPPORTING_WM_CHECK) {
        // Another window manager: it keeps lists of its own.
        readCurrentDesktop();
        readClientList();
        readActiveWindow();
        // Told without looking at the results above, so the listener starts afresh even if the new
        // window manager's lists happen to be equal.
        tell(Change::List, 0);
        tell(Change::Active, active_);
    }
}

// Only the properties the task bar shows are read again; the many others
// a client changes (_NET_WM_USER_TIME at every key press, say) cost a look
// at the atom.
void EwmhTaskWindows::clientPropertyChanged(xcb_window_t window, xcb_atom_t property)
{
    const auto found = facts_.find(window);
    // Events already queued for a client that has since left the list end here.
    if (found == facts_.end()) return;
    const xcb_ewmh_connection_t* ewmh = x_.ewmh();
    if (property == ewmh->_NET_WM_ICON) {
        // Icons are not kept in facts_, so there is nothing to update: the listener is told and
        // can fetch the new one with icons(). For a window not on the task bar nobody is told.
        if (found->second.belongsOnTaskBar(currentDesktop_)) tell(Change::Icon, window);
        return;
    }
    const xcb_atom_t facts[] = {ewmh->_NET_WM_NAME,    XCB_ATOM_WM_NAME,     XCB_ATOM_WM_CLASS,
                                ewmh->_NET_WM_STATE,   XCB_ATOM_WM_HINTS,    x_.atom("WM_STATE"),
                                ewmh->_NET_WM_DESKTOP, ewmh->_NET_WM_WINDOW_TYPE, XCB_ATOM_WM_TRANSIENT_FOR};
    if (std::find(std::begin(facts), std::end(facts), property) == std::end(facts)) return;
    ClientFacts after = ClientFactsRequest(x_, window).take();
    ClientFacts& before = found->second;
    // A property written again with the same value still brings an event; it stops here.
    if (after == before) return;
    const bool wasShown = before.belongsOnTaskBar(currentDesktop_);
    const bool isShown = after.belongsOnTaskBar(currentDesktop_);
    const bool windowChanged = !(after.window == before.window);
    // Stored before the listener is told, so that windows() called from the listener already gives
    // the new state. Nothing after tell() may use before or found, because a listener that stops
    // watching empties facts_.
    before = std::move(after);
    // A window that appears on or leaves the task bar changes the list; one that stays is reported
    // alone; one that stays hidden is updated silently.
    if (wasShown != isShown) {
        tell(Change::List, 0);
    } else if (isShown && windowChanged) {
        tell(Change::Window, window);
    }
}

// Returns whether the listener has something to learn: the list changed, its order included, or
// the window manager began or ceased to publish one. An unpublished list is treated as empty, and
// available_ tells the two apart.
bool EwmhTaskWindows::readClientList()
{
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    std::vector<xcb_window_t> listed;
    xcb_ewmh_get_windows_reply_t reply;
    const bool published =
        xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, x_.screenNumber()), &reply, nullptr) != 0;
    if (published) {
        listed.assign(reply.windows, reply.windows + reply.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&reply);
    }
    const bool availability = published != available_;
    available_ = published;
    // From here on the old and new lists are compared. With clients_ A, B and listed B, C: C is
    // added, A loses its facts and its event selection, and B keeps its facts without being read
    // again.
    if (listed == clients_) return availability;
    std::vector<xcb_window_t> added;
    for (const xcb_window_t window : listed) {
        if (facts_.count(window) == 0) added.push_back(window);
    }
    for (const xcb_window_t window : clients_) {
        if (contains(listed, window)) continue;
        facts_.erase(window);
        // The window may be gone: the error that brings is read and dropped.
        selectProperties(x_.get(), window, false);
    }
    clients_ = std::move(listed);
    follow(added);
    return true;
}

// New clients: their properties selected first, so that no change made
// between the reading and the selection is missed; then all of them read
// in one round trip.
void EwmhTaskWindows::follow(const std::vector<xcb_window_t>& added)
{
    for (const xcb_window_t window : added) selectProperties(x_.get(), window, true);
    std::vector<ClientFactsRequest> requests;
    requests.reserve(added.size());
    for (const xcb_window_t window : added) requests.emplace_back(x_, window);
    for (std::size_t i = 0; i < added.size(); ++i) facts_[added[i]] = requests[i].take();
}

// Returns whether the active window changed. A missing property counts as no active window. The
// window is not looked up in clients_, so it may be one that windows() does not show.
bool EwmhTaskWindows::readActiveWindow()
{
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    xcb_window_t active = XCB_WINDOW_NONE;
    if (!xcb_ewmh_get_active_window_reply(ewmh, xcb_ewmh_get_active_window(ewmh, x_.screenNumber()), &active,
                                          nullptr)) {
        active = XCB_WINDOW_NONE;
    }
    if (active == active_) return false;
    active_ = active;
    return true;
}

bool EwmhTaskWindows::readCurrentDesktop()
{
    xcb_ewmh_connection_t* ewmh = x_.ewmh();
    std::uint32_t desktop = 0;
    // Kept optional because 0 is a real desktop number: no value means that the window manager
    // publishes none.
    std::optional<std::uint32_t> current;
    if (xcb_ewmh_get_current_desktop_reply(ewmh, xcb_ewmh_get_current_desktop(ewmh, x_.screenNumber()), &desktop,
                                           nullptr)) {
        current = desktop;
    }
    if (current == currentDesktop_) return false;
    currentDesktop_ = current;
    return true;
}

// The X server went away: no windows any more, and nothing to read.
void EwmhTaskWindows::connectionLost()
{
    // Dropping the notifier first also ends the loop in readEvents(). The copy is emptied before
    // the listener is told, so it finds no windows and available() false.
    dropNotifier();
    clients_.clear();
    facts_.clear();
    active_ = XCB_WINDOW_NONE;
    available_ = false;
    tell(Change::List, 0);
}

// Either may run from the notifier's own signal, so the notifier goes
// from the event loop.
void EwmhTaskWindows::dropNotifier()
{
    // Needs a notifier, which both callers have made sure of. It is disabled so that it cannot
    // fire again before its deletion, and release() makes notifier_ null at once, which the rest
    // of the class reads as not watching.
    notifier_->setEnabled(false);
    notifier_.release()->deleteLater();
}

// The listener runs inside the call that noticed the change, so it may call back into this object;
// callers therefore finish their updates first.
void EwmhTaskWindows::tell(Change change, std::uint64_t window) const
{
    if (listener_) listener_(change, window);
}

}  // namespace nuvolar::platform
