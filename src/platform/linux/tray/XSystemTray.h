#pragma once

#include "platform/NotificationArea.h"
#include "platform/linux/tray/XEmbedIcon.h"
#include "platform/linux/tray/XTrayAtoms.h"
#include "platform/linux/tray/XTrayExtensions.h"

#include <QAbstractNativeEventFilter>
#include <QTimer>

#include <xcb/xcb.h>

#include <memory>
#include <set>
#include <vector>

namespace nuvolar::platform {

// The X tray: the manager of the screen's _NET_SYSTEM_TRAY_S<n> selection
// (System Tray Protocol Specification 0.3), docking the icons that ask by
// the XEmbed protocol.
//
// It works on Qt's own connection to the X server, so its containers and
// the bar's window belong to one client: should the bar end abruptly, the
// server gives the docked windows (in that client's save-set) back to the
// root window instead of destroying them with the bar. The events of the
// tray's windows and of the docked ones come through Qt's native event
// filter.
//
// Another tray already owning the selection is left alone: the bar says so
// once on standard error and takes the selection only should that tray
// end. A tray that takes the selection from the bar gets its icons: the
// bar gives them back, and they dock there.
class XSystemTray : public QAbstractNativeEventFilter {
public:
    XSystemTray();
    ~XSystemTray() override;
    XSystemTray(const XSystemTray&) = delete;
    XSystemTray& operator=(const XSystemTray&) = delete;

    // False when the program does not run on X.
    bool start(NotificationArea::Listener listener, xcb_window_t window, int iconPixels);
    void stop();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    enum class State { Stopped, AskingTime, Owner, WatchingOther };

    void createSelectionWindow();
    void announceProperties();
    xcb_visualid_t iconVisual();
    void acquire(xcb_timestamp_t time);
    void watchOtherOwner(xcb_window_t owner);
    void announceManager(xcb_timestamp_t time);
    void dock(xcb_window_t client);
    void undockAll();
    void remove(XEmbedIcon* icon, bool windowGone);
    XEmbedIcon* iconOf(xcb_window_t client) const;
    XEmbedIcon* iconWithDamage(xcb_damage_damage_t damage) const;
    bool takeClientMessage(const xcb_client_message_event_t& message);
    bool takeIconEvent(std::uint8_t type, const void* event);
    void takePictures();

    xcb_connection_t* connection_ = nullptr;
    int screenNumber_ = 0;
    xcb_screen_t* screen_ = nullptr;
    XTrayAtoms atoms_;
    XTrayExtensions extensions_;
    bool compositing_ = false;
    std::uint8_t damageNotify_ = 0;
    NotificationArea::Listener listener_;
    State state_ = State::Stopped;
    xcb_window_t barWindow_ = XCB_NONE;
    xcb_window_t selectionWindow_ = XCB_NONE;
    xcb_window_t otherOwner_ = XCB_NONE;
    int iconPixels_ = 16;
    bool toldOfOther_ = false;
    std::vector<std::unique_ptr<XEmbedIcon>> icons_;
    std::set<XEmbedIcon*> damaged_;
    QTimer pictureTimer_;
};

}  // namespace nuvolar::platform
