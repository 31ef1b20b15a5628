/*
 * Checks the geometry behind column menus as plain calculations, with no application or window:
 * items placed in columns, a popup opened at a point, a submenu opened beside its item. Each test
 * walks a table whose rows hold the input and the full expected result, and a row's name is traced
 * when it fails. QRect counts its right and bottom edges inside the rectangle, so an area 640 wide
 * ends at 639.
 */
#include "components/menu/ColumnLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Failure messages show the geometry, not the bytes.
static void PrintTo(const QPoint& point, std::ostream* out) { *out << "(" << point.x() << ", " << point.y() << ")"; }

static void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace nuvolar::components {

// googletest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of the
// type it prints: this one beside PlacedItem, the two above in the global namespace with the Qt
// types.
static void PrintTo(const PlacedItem& item, std::ostream* out)
{
    const QRect& r = item.rect;
    *out << r.width() << "x" << r.height() << " at (" << r.x() << ", " << r.y() << ") in column " << item.column;
}

namespace {

// Left 4, top 3, right 5, bottom 2: unequal, so that a side used for
// another shows.
const QMargins kMargins(4, 3, 5, 2);

ColumnItem item(int width, int height) { return {QSize(width, height), false}; }

// The flag asks for the item to start a new column. It has no effect on a menu's first item, which
// starts one anyway.
ColumnItem breakAt(int width, int height) { return {QSize(width, height), true}; }

PlacedItem at(int x, int y, int width, int height, int column) { return {QRect(x, y, width, height), column}; }

struct ColumnCase {
    const char* name;
    // The height for the whole menu, margins included. Three items 20 high need 3 + 60 + 2 = 65,
    // so 65 keeps them in one column and 64 sends the third to the next.
    int areaHeight;
    std::vector<ColumnItem> items;
    // Each item is as wide as its column's widest item, not as wide as it asked to be.
    std::vector<PlacedItem> placed;
    std::vector<int> barLines;  // also gives the number of columns
    // Includes the margins on all sides, and the gaps between columns.
    QSize size;
};

// A second column starts 6 pixels right of the first's widest item, with the
// bar line's dark stripe 2 pixels into that gap.
TEST(ColumnLayout, PlacesItemsInColumnsByBreaksAndByTheScreensHeight)
{
    // In the third row the first column starts at 4 and is 60 wide, so it ends at 64; the bar line
    // stands at 66 and the second column at 70. The width is 70 + 50 + 5 = 125, and the height is
    // that of the taller column, 3 + 40 + 2 = 45.
    const std::vector<ColumnCase> cases{
        {"an empty menu is its margins", 100, {}, {}, {}, {9, 5}},
        {"one column is as wide as its widest item",
         100,
         {item(40, 20), item(60, 20), item(50, 10)},
         {at(4, 3, 60, 20, 0), at(4, 23, 60, 20, 0), at(4, 43, 60, 10, 0)},
         {},
         {69, 55}},
        {"a break starts a column with a bar line before it",
         100,
         {item(40, 20), item(60, 20), breakAt(50, 20)},
         {at(4, 3, 60, 20, 0), at(4, 23, 60, 20, 0), at(70, 3, 50, 20, 1)},
         {66},
         {125, 45}},
        {"a break on the first item makes no column",
         100,
         {breakAt(40, 20), item(60, 20)},
         {at(4, 3, 60, 20, 0), at(4, 23, 60, 20, 0)},
         {},
         {69, 45}},
        {"two breaks in a row make three columns",
         100,
         {item(40, 20), breakAt(30, 20), breakAt(50, 20)},
         {at(4, 3, 40, 20, 0), at(50, 3, 30, 20, 1), at(86, 3, 50, 20, 2)},
         {46, 82},
         {141, 25}},
        {"the menu is as high as its highest column, the last one here",
         100,
         {item(40, 20), breakAt(30, 20), item(30, 20), item(30, 20)},
         {at(4, 3, 40, 20, 0), at(50, 3, 30, 20, 1), at(50, 23, 30, 20, 1), at(50, 43, 30, 20, 1)},
         {46},
         {85, 65}},
        {"an item ending just above the bottom margin stays in its column",
         65,
         {item(40, 20), item(40, 20), item(40, 20), item(40, 20)},
         {at(4, 3, 40, 20, 0), at(4, 23, 40, 20, 0), at(4, 43, 40, 20, 0), at(50, 3, 40, 20, 1)},
         {46},
         {95, 65}},
        {"an item that would reach into the bottom margin goes on in the next column",
         64,
         {item(40, 20), item(40, 20), item(40, 20), item(40, 20)},
         {at(4, 3, 40, 20, 0), at(4, 23, 40, 20, 0), at(50, 3, 40, 20, 1), at(50, 23, 40, 20, 1)},
         {46},
         {95, 45}},
        {"a break on an item that would not fit either starts one column, not two",
         45,
         {item(40, 20), item(40, 20), breakAt(30, 20), item(30, 20)},
         {at(4, 3, 40, 20, 0), at(4, 23, 40, 20, 0), at(50, 3, 30, 20, 1), at(50, 23, 30, 20, 1)},
         {46},
         {85, 45}},
        {"an item taller than the screen keeps a column of its own",
         100,
         {item(40, 500), item(30, 20)},
         {at(4, 3, 40, 500, 0), at(50, 3, 30, 20, 1)},
         {46},
         {85, 505}},
        {"a separator is placed like any item and is as wide as its column",
         100,
         {item(60, 20), item(10, 7), item(40, 20)},
         {at(4, 3, 60, 20, 0), at(4, 23, 60, 7, 0), at(4, 30, 60, 20, 0)},
         {},
         {69, 52}},
        {"a separator marked as a break heads the new column",
         100,
         {item(60, 20), breakAt(10, 7), item(40, 20)},
         {at(4, 3, 60, 20, 0), at(70, 3, 40, 7, 1), at(70, 10, 40, 20, 1)},
         {66},
         {115, 32}},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnLayoutResult out = layoutColumns({c.items, kMargins, c.areaHeight});
        EXPECT_EQ(out.items, c.placed);
        EXPECT_EQ(out.barLines, c.barLines);
        // One bar line stands between two neighbouring columns, so two lines mean three columns.
        // An empty menu has no lines either, but its count is 0 and not 1.
        EXPECT_EQ(out.columns, c.items.empty() ? 0 : static_cast<int>(c.barLines.size()) + 1);
        EXPECT_EQ(out.size, c.size);
    }
}

struct PopupCase {
    const char* name;
    // Where the popup is asked to open, which is its top-left corner when there is room.
    QPoint point;
    QSize size;
    QRect area;
    QPoint topLeft;
};

TEST(ColumnLayout, APopupOpensAtThePointAndIsKeptInTheArea)
{
    const QRect screen(0, 0, 640, 480);
    const QRect inset(100, 50, 400, 300);  // right edge 499, bottom edge 349
    // Below the point 400 + 200 passes 480, so the popup ends at the point instead and its top is
    // 400 - 200 = 200. From 150 a popup 400 high fits neither way and is set against the bottom,
    // at 480 - 400 = 80. To the right it is only shifted: 640 - 100 = 540. If it is larger than
    // the area, the top-left corner wins, so the start of the menu stays visible.
    const std::vector<PopupCase> cases{
        {"room below and on the right: at the point", {20, 30}, {100, 200}, screen, {20, 30}},
        {"touching the area's right and bottom edges: still at the point", {540, 280}, {100, 200}, screen, {540, 280}},
        {"no room on the right: against the right edge", {600, 30}, {100, 200}, screen, {540, 30}},
        {"no room below: above the point", {20, 400}, {100, 200}, screen, {20, 200}},
        {"no room below nor above: against the bottom edge", {20, 150}, {100, 400}, screen, {20, 80}},
        {"larger than the area: at its top-left corner", {300, 300}, {700, 500}, screen, {0, 0}},
        {"left of and above an inset area: at its corner", {20, 10}, {100, 100}, inset, {100, 50}},
        {"beyond an inset area's far edges: moved left and above the point", {450, 300}, {100, 100}, inset, {400, 200}},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(popupTopLeft(c.point, c.size, c.area), c.topLeft);
    }
}

struct SubmenuCase {
    const char* name;
    QRect item;
    QSize size;
    QPoint topLeft;
};

// The submenu's first item is 3 pixels below its top (the inset), and it
// overlaps its item by 3 pixels.
TEST(ColumnLayout, ASubmenuOpensBesideItsItemAndIsKeptOnTheScreen)
{
    const QRect screen(0, 0, 640, 480);
    // On the right the submenu starts at 100 + 80 - 3 = 177 and its top is 50 - 3 = 47. From an
    // item at 500 it would end at 577 + 120 = 697, past 640, so it goes left to 500 + 3 - 120 =
    // 383. An item 520 wide leaves -57 on the left, which becomes 0. Unlike a popup, a submenu
    // with no room below is not turned upwards but shifted: 480 - 100 = 380.
    const std::vector<SubmenuCase> cases{
        {"room on the right: overlapping the item's right end", {100, 50, 80, 20}, {120, 100}, {177, 47}},
        {"touching the right edge: still on the right", {443, 50, 80, 20}, {120, 100}, {520, 47}},
        {"no room on the right: overlapping the item's left end", {500, 50, 80, 20}, {120, 100}, {383, 47}},
        {"no room on either side: against the left edge", {60, 50, 520, 20}, {120, 100}, {0, 47}},
        {"wider than the screen: at its left edge", {300, 50, 80, 20}, {700, 100}, {0, 47}},
        {"no room below: against the bottom edge", {100, 440, 80, 20}, {120, 100}, {177, 380}},
        {"taller than the screen: at its top", {100, 200, 80, 20}, {120, 600}, {177, 0}},
    };
    for (const SubmenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(submenuTopLeft(c.item, 3, c.size, screen), c.topLeft);
    }
}

}  // namespace
}  // namespace nuvolar::components
