#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace nuvolar::components {

// One shown item of a column menu, as measured by the menu's style.
struct ColumnItem {
    QSize size;
    bool columnBreak = false;
};

// What layoutColumns needs to know of the menu.
struct ColumnLayoutInput {
    std::vector<ColumnItem> items;  // the shown items, in order
    QMargins margins;               // between the menu's edges and its items
    int areaHeight = 0;             // of the screen area the menu must stay in
};

struct PlacedItem {
    QRect rect;  // in the menu
    int column = 0;

    bool operator==(const PlacedItem&) const = default;
};

struct ColumnLayoutResult {
    std::vector<PlacedItem> items;  // one for each input item
    int columns = 0;
    // One left of every column but the first: the x of the line's left
    // (dark) stripe; a line is two pixels wide.
    std::vector<int> barLines;
    QSize size;  // the menu's, before the style adds to it (QStyle::CT_Menu)

    bool operator==(const ColumnLayoutResult&) const = default;
};

// Items go down a column until an item marked as a break, or one that would
// not fit in the area's height any more, starts the next column; neither
// starts one at the top of a column, so a single item taller than the area
// still gets a column of its own. Every column is as wide as its widest item
// (and so is every item in it); the menu is as high as its highest column.
ColumnLayoutResult layoutColumns(const ColumnLayoutInput& input);

// Where a menu of `size` opened at `point` goes: its top-left corner at the
// point, moved the way the classic desktop keeps a popup menu on the screen:
// above the point when it does not fit below (up against the area's bottom
// when it fits neither way), to the left when it does not fit on the right,
// and never past the area's top or left edge.
QPoint popupTopLeft(const QPoint& point, const QSize& size, const QRect& area);

// Where a submenu of `size` opens for the item at `item` (screen
// coordinates): beside it, overlapping it a little, with the submenu's first
// item level with it (`inset` is the room above that first item); on the
// item's left when there is no room on its right, and moved up when it would
// run off the bottom of the area.
QPoint submenuTopLeft(const QRect& item, int inset, const QSize& size, const QRect& area);

}  // namespace nuvolar::components
