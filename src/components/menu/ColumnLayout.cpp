#include "components/menu/ColumnLayout.h"

#include <algorithm>

namespace nuvolar::components {

namespace {

// Room between two columns; the bar line runs down its middle.
constexpr int kColumnGap = 6;
// A submenu overlaps the item that opened it by this much, as classic
// cascading menus do, so the pointer crosses no gap on its way there.
constexpr int kSubmenuOverlap = 3;

// The items one under another in their columns, all still at x 0; the
// result's height is set. Returns the width of each column.
std::vector<int> stackItems(const ColumnLayoutInput& in, ColumnLayoutResult& out)
{
    const int top = in.margins.top();
    const int bottomLimit = in.areaHeight - in.margins.bottom();
    std::vector<int> widths;
    int y = top;
    int bottom = top;
    for (const ColumnItem& item : in.items) {
        const bool columnStarted = !widths.empty() && y > top;
        if (widths.empty() || (columnStarted && (item.columnBreak || y + item.size.height() > bottomLimit))) {
            widths.push_back(0);
            y = top;
        }
        out.items.push_back({QRect(QPoint(0, y), item.size), static_cast<int>(widths.size()) - 1});
        widths.back() = std::max(widths.back(), item.size.width());
        y += item.size.height();
        bottom = std::max(bottom, y);
    }
    out.size.setHeight(bottom + in.margins.bottom());
    return widths;
}

// The columns side by side with a bar line in each gap; the result's width
// is set.
void placeColumns(const std::vector<int>& widths, const QMargins& margins, ColumnLayoutResult& out)
{
    std::vector<int> lefts;
    int x = margins.left();
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (column > 0) {
            out.barLines.push_back(x + kColumnGap / 2 - 1);
            x += kColumnGap;
        }
        lefts.push_back(x);
        x += widths[column];
    }
    for (PlacedItem& placed : out.items) {
        placed.rect.moveLeft(lefts[placed.column]);
        placed.rect.setWidth(widths[placed.column]);
    }
    out.columns = static_cast<int>(widths.size());
    out.size.setWidth(x + margins.right());
}

}  // namespace

ColumnLayoutResult layoutColumns(const ColumnLayoutInput& input)
{
    ColumnLayoutResult out;
    const std::vector<int> widths = stackItems(input, out);
    placeColumns(widths, input.margins, out);
    return out;
}

QPoint popupTopLeft(const QPoint& point, const QSize& size, const QRect& area)
{
    QPoint topLeft = point;
    if (topLeft.x() + size.width() > area.right() + 1) {
        topLeft.setX(area.right() + 1 - size.width());
    }
    topLeft.setX(std::max(topLeft.x(), area.left()));
    if (topLeft.y() + size.height() > area.bottom() + 1) {
        const bool fitsAbove = point.y() - size.height() >= area.top();
        topLeft.setY(fitsAbove ? point.y() - size.height() : area.bottom() + 1 - size.height());
    }
    topLeft.setY(std::max(topLeft.y(), area.top()));
    return topLeft;
}

QPoint submenuTopLeft(const QRect& item, int inset, const QSize& size, const QRect& area)
{
    int x = item.right() + 1 - kSubmenuOverlap;
    if (x + size.width() > area.right() + 1) {
        x = item.left() + kSubmenuOverlap - size.width();
    }
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    int y = item.top() - inset;
    if (y + size.height() > area.bottom() + 1) {
        y = area.bottom() + 1 - size.height();
    }
    return {x, std::max(y, area.top())};
}

}  // namespace nuvolar::components
