/*
 * Runs the X system tray of the bar's screen on Qt's own X connection, taking its events through a
 * native event filter. start() creates a selection window and writes properties on it; the time
 * stamp of the resulting PropertyNotify lets acquire() take the tray selection, or else watch the
 * tray that has it. As the owner it docks the windows that ask for it as XEmbedIcon objects, held
 * in icons_, and tells the listener of additions, changes and removals. state_ decides how events
 * are read: Stopped ignores them, AskingTime waits for the time stamp, WatchingOther leaves the
 * icons to another tray, and Owner accepts dock requests.
 */
#include "platform/linux/tray/XSystemTray.h"

#include "platform/linux/XConnection.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace nuvolar::platform {

namespace {

// _NET_SYSTEM_TRAY_ORIENTATION: the icons stand in a row.
constexpr std::uint32_t kHorizontal = 0;

// Null when Qt does not run on X11, such as on Wayland, and start() then returns false.
xcb_connection_t* qtConnection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The screen the bar's window is on, and its number in the server's list.
xcb_screen_t* screenOf(xcb_connection_t* c, xcb_window_t window, int* number)
{
    xcb_generic_error_t* error = nullptr;
    XReply<xcb_get_geometry_reply_t> geometry(
        replyOrNull(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &error), error));
    if (!geometry) return nullptr;
    int index = 0;
    // The geometry names the root window, and the screen with that root is the one sought. The
    // index moves along with the iterator, so a match on the second screen gives number 1.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it), ++index) {
        if (it.data->root == geometry->root) {
            *number = index;
            return it.data;
        }
    }
    return nullptr;
}

}  // namespace

XSystemTray::XSystemTray()
{
    // With no delay the timer fires once the event loop has dealt with the events already waiting,
    // so a burst of damage is gathered in damaged_ before any picture is read.
    pictureTimer_.setSingleShot(true);
    pictureTimer_.setInterval(0);
    QObject::connect(&pictureTimer_, &QTimer::timeout, &pictureTimer_, [this] { takePictures(); });
}

XSystemTray::~XSystemTray() { stop(); }

bool XSystemTray::start(NotificationArea::Listener listener, xcb_window_t window, int iconPixels)
{
    // A tray already started keeps its listener, window and icon size; the new arguments are not
    // taken over.
    if (state_ != State::Stopped) return true;
    connection_ = qtConnection();
    if (connection_ == nullptr || window == XCB_NONE) return false;
    // The screen's number is needed for the atoms, as each screen has a tray selection of its own.
    // Nothing has been created up to here, so a false return leaves nothing to undo.
    screen_ = screenOf(connection_, window, &screenNumber_);
    if (screen_ == nullptr || !XTrayAtoms::intern(connection_, screenNumber_, atoms_)) return false;
    listener_ = std::move(listener);
    barWindow_ = window;
    iconPixels_ = std::max(iconPixels, 1);
    compositing_ = extensions_.available(connection_);
    damageNotify_ = compositing_ ? extensions_.damageNotifyType(connection_) : 0;
    QCoreApplication::instance()->installNativeEventFilter(this);
    createSelectionWindow();
    // Setting the properties brings a PropertyNotify, whose time stamp the
    // selection is taken with (ICCCM 2.1: never CurrentTime).
    state_ = State::AskingTime;
    announceProperties();
    return true;
}

// The icons go first, while the connection and the listener are still in use, and remove() also
// empties damaged_, so a picture timer still pending finds nothing to read. Because state_ returns
// to Stopped, start() can be called again.
void XSystemTray::stop()
{
    if (state_ == State::Stopped) return;
    undockAll();
    if (otherOwner_ != XCB_NONE) {
        // The connection is Qt's and lives on, so the events selected on the other tray's window
        // have to be deselected by hand.
        const std::uint32_t none[] = {XCB_EVENT_MASK_NO_EVENT};
        dropAnswer(connection_,
                   xcb_change_window_attributes_checked(connection_, otherOwner_, XCB_CW_EVENT_MASK, none));
    }
    QCoreApplication::instance()->removeNativeEventFilter(this);
    // Destroying the owner window gives the selection up.
    xcb_destroy_window(connection_, selectionWindow_);
    xcb_flush(connection_);
    selectionWindow_ = XCB_NONE;
    otherOwner_ = XCB_NONE;
    state_ = State::Stopped;
}

void XSystemTray::createSelectionWindow()
{
    selectionWindow_ = xcb_generate_id(connection_);
    // A window of one pixel outside the screen, never mapped: it serves to own the selection and
    // to receive messages. The PropertyNotify that brings the time stamp arrives only because of
    // the property mask set here.
    const std::uint32_t values[] = {1, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, selectionWindow_, screen_->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
}

// What the icons read from the manager window before they draw: the row's
// orientation, the visual to make their windows with (32-bit ARGB where the
// tray can show alpha) and the size they will have.
void XSystemTray::announceProperties()
{
    const std::uint32_t orientation = kHorizontal;
    const std::uint32_t visual = iconVisual();
    const auto size = static_cast<std::uint32_t>(iconPixels_);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, selectionWindow_, atoms_.orientation, XCB_ATOM_CARDINAL,
                        32, 1, &orientation);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, selectionWindow_, atoms_.visual, XCB_ATOM_VISUALID, 32, 1,
                        &visual);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, selectionWindow_, atoms_.iconSize, XCB_ATOM_CARDINAL, 32,
                        1, &size);
    xcb_flush(connection_);
}

// Without compositing the icons draw straight on the bar, so they get the screen's usual visual.
// With it, the search is for a 32-bit visual whose colours fill the low three bytes, leaving the
// top one for alpha, which is the layout XEmbedIcon::takePicture() reads. The root visual is the
// fallback.
xcb_visualid_t XSystemTray::iconVisual()
{
    if (!compositing_) return screen_->root_visual;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen_); depth.rem > 0; xcb_depth_next(&depth)) {
        if (depth.data->depth != 32) continue;
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0; xcb_visualtype_next(&visual)) {
            const xcb_visualtype_t& type = *visual.data;
            if (type._class == XCB_VISUAL_CLASS_TRUE_COLOR && type.red_mask == 0xff0000 &&
                type.green_mask == 0xff00 && type.blue_mask == 0xff) {
                return type.visual_id;
            }
        }
    }
    return screen_->root_visual;
}

// Asks for the owner before taking the selection, so a running tray is not pushed out, and asks
// again afterwards, since the server ignores a request with an outdated time without an error.
// Only the second answer shows whether the bar won.
void XSystemTray::acquire(xcb_timestamp_t time)
{
    const auto ownerNow = [this] {
        XReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atoms_.selection), nullptr));
        return reply ? reply->owner : static_cast<xcb_window_t>(XCB_NONE);
    };
    xcb_window_t owner = ownerNow();
    if (owner == XCB_NONE) {
        xcb_set_selection_owner(connection_, selectionWindow_, atoms_.selection, time);
        owner = ownerNow();
    }
    if (owner != selectionWindow_) {
        watchOtherOwner(owner);
        return;
    }
    state_ = State::Owner;
    announceManager(time);
}

// Leaves another tray alone; should it end, the bar takes over.
void XSystemTray::watchOtherOwner(xcb_window_t owner)
{
    state_ = State::WatchingOther;
    otherOwner_ = owner;
    const std::uint32_t events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    // Waits for the answer, because an owner that ended since it was read would never send the
    // DestroyNotify that is waited for. In that case, or when there was no owner at all, the
    // properties are written again to get a fresh time stamp and a new attempt.
    XReply<xcb_generic_error_t> gone(xcb_request_check(
        connection_, xcb_change_window_attributes_checked(connection_, owner, XCB_CW_EVENT_MASK, events)));
    if (gone) {
        state_ = State::AskingTime;
        announceProperties();
        return;
    }
    // Said once for the life of this object, however often the selection changes hands.
    if (!toldOfOther_) {
        std::fprintf(stderr,
                     "Nuvolar: another notification area (window 0x%x) already keeps the icons of this screen; "
                     "the bar leaves them to it\n",
                     static_cast<unsigned int>(owner));
        toldOfOther_ = true;
    }
}

// System Tray Protocol, "Manager selection": the MANAGER client message on
// the root window tells the icons waiting for a tray.
void XSystemTray::announceManager(xcb_timestamp_t time)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = screen_->root;
    message.type = atoms_.manager;
    message.data.data32[0] = time;
    message.data.data32[1] = atoms_.selection;
    message.data.data32[2] = selectionWindow_;
    xcb_send_event(connection_, 0, screen_->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

void XSystemTray::dock(xcb_window_t client)
{
    // A program may ask twice for the same window; the second request must not create another
    // container and another button for it.
    if (client == XCB_NONE || iconOf(client) != nullptr) return;
    XEmbedIcon::Host host{connection_, &atoms_, compositing_ ? &extensions_ : nullptr, screen_->root};
    auto icon = std::make_unique<XEmbedIcon>(host, client);
    // An icon whose window has already gone is destroyed here without the listener having heard of
    // it.
    if (!icon->embed(barWindow_, iconPixels_)) return;
    icons_.push_back(std::move(icon));
    // Called after the icon is in the list. The reference stays valid while the list grows, since
    // the list holds pointers to the icons.
    if (listener_.added) listener_.added(*icons_.back());
}

void XSystemTray::undockAll()
{
    while (!icons_.empty()) remove(icons_.back().get(), false);
}

// Ends an icon in a fixed order. forgetClient() comes first when the window is no longer the
// tray's, so that the destructor sends nothing to it; otherwise the destructor gives the window
// back to the root. The icon leaves damaged_, which holds plain pointers, before it is destroyed,
// and the listener is told while the object still exists.
void XSystemTray::remove(XEmbedIcon* icon, bool windowGone)
{
    if (windowGone) icon->forgetClient();
    damaged_.erase(icon);
    if (listener_.removed) listener_.removed(*icon);
    std::erase_if(icons_, [icon](const std::unique_ptr<XEmbedIcon>& held) { return held.get() == icon; });
}

XEmbedIcon* XSystemTray::iconOf(xcb_window_t client) const
{
    for (const auto& icon : icons_) {
        if (icon->client() == client) return icon.get();
    }
    return nullptr;
}

XEmbedIcon* XSystemTray::iconWithDamage(xcb_damage_damage_t damage) const
{
    for (const auto& icon : icons_) {
        if (icon->damage() == damage) return icon.get();
    }
    return nullptr;
}

// All damage that came in one go is read once, after it.
void XSystemTray::takePictures()
{
    // Emptied before the loop, so damage noted from now on belongs to the next round.
    const std::set<XEmbedIcon*> damaged = std::exchange(damaged_, {});
    for (XEmbedIcon* icon : damaged) {
        if (icon->takePicture() && listener_.changed) listener_.changed(*icon);
    }
}

bool XSystemTray::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (state_ == State::Stopped || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, as dock requests are: 161 becomes 33, the
    // type of a client message.
    const auto type = static_cast<std::uint8_t>(event->response_type & 0x7f);
    if (type == XCB_CLIENT_MESSAGE) {
        return takeClientMessage(*static_cast<const xcb_client_message_event_t*>(message));
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->window != selectionWindow_) return takeIconEvent(type, message);
        // Writing three properties brings three of these events. The first normally settles the
        // state, and the others are then just swallowed.
        if (state_ == State::AskingTime) acquire(property->time);
        return true;
    }
    if (type == XCB_SELECTION_CLEAR) {
        const auto* clear = static_cast<const xcb_selection_clear_event_t*>(message);
        if (clear->owner != selectionWindow_ || clear->selection != atoms_.selection) return false;
        // Another tray took the selection over: its icons go there.
        undockAll();
        XReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, atoms_.selection), nullptr));
        // If no owner can be read, the watching fails at once and the tray asks for a new time
        // stamp to take the selection back.
        watchOtherOwner(owner ? owner->owner : static_cast<xcb_window_t>(XCB_NONE));
        return true;
    }
    if (type == XCB_DESTROY_NOTIFY && otherOwner_ != XCB_NONE &&
        static_cast<const xcb_destroy_notify_event_t*>(message)->window == otherOwner_) {
        otherOwner_ = XCB_NONE;
        state_ = State::AskingTime;
        // A DestroyNotify carries no time stamp, so the selection cannot be taken right here; the
        // round through the properties provides one.
        announceProperties();
        return true;
    }
    if (compositing_ && type == damageNotify_) {
        const auto* damage = static_cast<const xcb_damage_notify_event_t*>(message);
        XEmbedIcon* icon = iconWithDamage(damage->damage);
        if (icon == nullptr) return false;
        // Three damage events for one icon leave one entry in the set and cost one reading of its
        // picture.
        damaged_.insert(icon);
        if (!pictureTimer_.isActive()) pictureTimer_.start();
        return true;
    }
    return takeIconEvent(type, message);
}

bool XSystemTray::takeClientMessage(const xcb_client_message_event_t& message)
{
    // Messages for other windows are passed on to Qt. Those for the selection window end here,
    // even when they are not acted on.
    if (message.window != selectionWindow_) return false;
    // Balloon messages (_NET_SYSTEM_TRAY_BEGIN_MESSAGE and its data) are
    // not shown: programs send their notifications by D-Bus today.
    if (state_ == State::Owner && message.type == atoms_.opcode && message.format == 32 &&
        message.data.data32[1] == kSystemTrayRequestDock) {
        dock(message.data.data32[2]);
    }
    return true;
}

// The docked windows' own events: an icon that is destroyed (its program
// ended or crashed), unmaps itself or is taken elsewhere leaves the tray.
bool XSystemTray::takeIconEvent(std::uint8_t type, const void* event)
{
    switch (type) {
    case XCB_DESTROY_NOTIFY: {
        XEmbedIcon* icon = iconOf(static_cast<const xcb_destroy_notify_event_t*>(event)->window);
        if (icon == nullptr) return false;
        remove(icon, true);
        return true;
    }
    case XCB_UNMAP_NOTIFY: {
        XEmbedIcon* icon = iconOf(static_cast<const xcb_unmap_notify_event_t*>(event)->window);
        if (icon == nullptr) return false;
        // An unmapping made by showClient() leaves the icon docked, hidden until its flag changes.
        // Any other means the program withdrew the window, which still exists and is therefore
        // given back.
        if (!icon->consumeOwnUnmap()) remove(icon, false);
        return true;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(event);
        XEmbedIcon* icon = iconOf(reparent->window);
        if (icon == nullptr) return false;
        // Taken elsewhere: no longer the tray's to give back.
        remove(icon, true);
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(event);
        XEmbedIcon* icon = iconOf(property->window);
        if (icon == nullptr) return false;
        bool changed = false;
        if (property->atom == atoms_.xembedInfo) changed = icon->followEmbedInfo();
        if (property->atom == atoms_.netWmName || property->atom == XCB_ATOM_WM_NAME) {
            icon->readTitle();
            changed = true;
        }
        // A rewritten _XEMBED_INFO with the same flag tells the listener nothing, while a title
        // event is always passed on, even if the text is the same.
        if (changed && listener_.changed) listener_.changed(*icon);
        return true;
    }
    default: return false;
    }
}

}  // namespace nuvolar::platform
