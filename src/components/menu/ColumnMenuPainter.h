#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

class QAction;
class QPainter;
class QStyleOptionMenuItem;
class QWidget;

namespace nuvolar::components {

// How one item of the menu stands at the moment.
struct MenuItemState {
    bool separator = false;
    bool submenu = false;  // the item opens one
    bool enabled = false;  // the menu, the item and its submenu all are
    bool selected = false;
    bool sunken = false;  // selected with the mouse button held down
};

// A column menu's dealings with its style: the items are measured and drawn
// with the style's menu item primitives, so that the menu looks like QMenu,
// and with the same style options both times, so that what is drawn fits
// where the layout put it.
class ColumnMenuPainter {
public:
    explicit ColumnMenuPainter(const QWidget& menu);

    // The room every item keeps for the widest shortcut and for an icon, and
    // for a check mark when any item is checkable, from the shown items that
    // are no separators. Items are measured and drawn with it. Icons are as
    // high as the menu's text; a menu without any keeps no room for them.
    void measureShared(const std::vector<const QAction*>& captioned);

    // The frame and the style's margins around the items.
    QMargins margins() const;
    QSize itemSize(const QAction& item, const MenuItemState& state) const;
    QSize menuSize(const QSize& contents) const;

    void paintBackground(QPainter& painter) const;
    void paintItem(QPainter& painter, const QAction& item, const MenuItemState& state, const QRect& rect) const;
    // The bar lines at the layout's x positions, then the menu's frame.
    void paintBarLinesAndFrame(QPainter& painter, const std::vector<int>& barLines) const;

    // An item's icon's height and width, in the menu's units.
    int iconExtent() const;
    static bool showsIcon(const QAction& item);

private:
    void initOption(QStyleOptionMenuItem& option, const QAction& item, const MenuItemState& state) const;

    void paintIcon(QPainter& painter, const QAction& item, const MenuItemState& state, const QRect& rect) const;

    const QWidget& menu_;
    int shortcutWidth_ = 0;
    int iconWidth_ = 0;
    bool hasCheckable_ = false;
};

}  // namespace nuvolar::components
