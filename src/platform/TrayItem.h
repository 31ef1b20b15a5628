#pragma once

#include "platform/Desktop.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nuvolar::platform {

// A picture of a tray icon: rows from the top, each pixel 0xAARRGGBB.
struct TrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Colours already multiplied by their alpha (what X's ARGB visuals hold).
    bool premultiplied = false;

    bool isNull() const { return width <= 0 || height <= 0; }
};

// What an icon shows: a name for the icon theme (looked up in themePath
// first, when there is one), else the picture of the size nearest the one
// wanted.
struct TrayIcon {
    std::string themeName;
    std::string themePath;
    std::vector<TrayImage> images;

    bool isNull() const { return themeName.empty() && images.empty(); }
};

enum class TrayItemStatus { Passive, Active, NeedsAttention };

// One line of an icon's menu. Labels mark their accelerator with "&", as
// the bar's own menus do.
struct TrayMenuEntry {
    enum class Toggle { None, CheckMark, Radio };

    int id = 0;
    std::string label;
    bool separator = false;
    bool enabled = true;
    bool visible = true;
    Toggle toggle = Toggle::None;
    bool checked = false;
    std::string iconName;
    std::vector<std::uint8_t> iconPng;
    // A submenu (its lines in children), not a command.
    bool submenu = false;
    std::vector<TrayMenuEntry> children;
};

// One icon that a program put in the notification area, with what the bar
// may do with it. Positions are the pointer's on the screen, in the
// program's logical pixels.
class TrayItem {
public:
    virtual ~TrayItem() = default;

    virtual std::string title() const = 0;
    virtual std::string toolTip() const = 0;
    // Passive icons are not shown.
    virtual TrayItemStatus status() const = 0;
    // The icon for the status: its attention picture while it needs
    // attention and has one.
    virtual TrayIcon icon() const = 0;
    // An icon that is a menu only: a left click opens its menu.
    virtual bool isMenu() const { return false; }

    virtual void activate(ScreenPoint at) = 0;
    virtual void secondaryActivate(ScreenPoint at) = 0;
    // `delta` in wheel units (120 a notch), positive away from the user.
    virtual void scroll(int delta, bool horizontal) = 0;
    // The program shows its own menu (an icon whose menu the bar cannot read).
    virtual void contextMenu(ScreenPoint at) = 0;

    // A menu the bar shows for the icon: read when it is about to open, its
    // lines handed to `ready` (not when the icon is gone by then).
    virtual bool hasMenu() const { return false; }
    virtual void readMenu(std::function<void(const TrayMenuEntry& root)> ready) { (void)ready; }
    virtual void submenuOpening(int id) { (void)id; }
    virtual void chooseMenuEntry(int id) { (void)id; }

    // An icon that is a window of its program, embedded in the bar's
    // window `parent` at x, y (device pixels), `size` square; 0 hides it.
    // Icons the bar draws itself ignore it.
    virtual void place(std::uint64_t parent, int x, int y, int size)
    {
        (void)parent, (void)x, (void)y, (void)size;
    }
};

}  // namespace nuvolar::platform
