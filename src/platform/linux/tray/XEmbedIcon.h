#pragma once

#include "platform/TrayItem.h"
#include "platform/linux/tray/XTrayAtoms.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace nuvolar::platform {

class XTrayExtensions;

// One icon of the X tray: the program's own window, embedded by the XEmbed
// protocol in a container window of the tray's inside the bar's window.
//
// With compositing (XTrayExtensions present), the container is redirected
// off the screen, so the window stays where its clicks land while the bar
// draws its picture, alpha and all, read whenever DAMAGE says it changed.
// Without, the window draws itself on the bar.
//
// The window is in the tray's save-set: should the bar end without giving
// it back, the X server puts it back on the root window instead of
// destroying it with the bar's.
class XEmbedIcon : public TrayItem {
public:
    struct Host {
        xcb_connection_t* connection = nullptr;
        const XTrayAtoms* atoms = nullptr;
        XTrayExtensions* compositing = nullptr;  // null: the icon draws itself
        xcb_window_t root = XCB_NONE;
    };

    XEmbedIcon(Host host, xcb_window_t client);
    // Gives the window back to the root window, unmapped, when it still exists.
    ~XEmbedIcon() override;
    XEmbedIcon(const XEmbedIcon&) = delete;
    XEmbedIcon& operator=(const XEmbedIcon&) = delete;

    // Reparents the window into a new container in `parent`, `size` square;
    // false when the window is gone already.
    bool embed(xcb_window_t parent, int size);

    xcb_window_t client() const { return client_; }
    xcb_damage_damage_t damage() const { return damage_; }
    // The window was destroyed: nothing is left to give back.
    void forgetClient();
    // _XEMBED_INFO changed; true when the icon is shown or hidden by it.
    bool followEmbedInfo();
    void readTitle();
    // Reads the window's picture again; false when it could not be read.
    bool takePicture();
    // An UnmapNotify of the window: true when the tray unmapped it itself.
    bool consumeOwnUnmap();

    std::string title() const override { return title_; }
    std::string toolTip() const override { return {}; }
    TrayItemStatus status() const override { return wantsMapped_ ? TrayItemStatus::Active : TrayItemStatus::Passive; }
    TrayIcon icon() const override;
    void activate(ScreenPoint at) override;
    void secondaryActivate(ScreenPoint at) override;
    void scroll(int delta, bool horizontal) override;
    void contextMenu(ScreenPoint at) override;
    void place(std::uint64_t parent, int x, int y, int size) override;

private:
    bool readMappedFlag();
    void showClient(bool shown);
    void sendEmbeddedNotify();
    void click(std::uint8_t button, int times = 1);
    void sendButton(std::uint8_t type, std::uint8_t button, std::uint16_t state);
    void giveBack();

    Host host_;
    xcb_window_t client_;
    xcb_window_t container_ = XCB_NONE;
    xcb_window_t parent_ = XCB_NONE;
    xcb_damage_damage_t damage_ = XCB_NONE;
    int size_ = 0;
    int x_ = 0;
    int y_ = 0;
    bool containerMapped_ = false;
    bool clientMapped_ = false;
    bool wantsMapped_ = true;
    int ownUnmaps_ = 0;
    std::string title_;
    TrayImage picture_;
};

}  // namespace nuvolar::platform
