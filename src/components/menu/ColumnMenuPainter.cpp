#include "components/menu/ColumnMenuPainter.h"

#include "components/look/PaintedPixels.h"

#include <QAction>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>

namespace nuvolar::components {

namespace {

// Room beside an icon, and the check column of Qt's Windows style
// (QWindowsStylePrivate::windowsCheckMarkWidth), which an icon narrower
// than it leaves as it is.
constexpr int kIconMargin = 4;
constexpr int kStyleCheckColumn = 12;

// The caption as it reads on screen: accelerator marks gone, the part
// after a tab (a shortcut shown on the right) left out.
QString shownText(const QString& caption)
{
    const qsizetype tab = caption.indexOf(u'\t');
    const QString text = tab < 0 ? caption : caption.left(tab);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

QStyleOptionMenuItem::MenuItemType itemType(const MenuItemState& state)
{
    if (state.separator) {
        return QStyleOptionMenuItem::Separator;
    }
    return state.submenu ? QStyleOptionMenuItem::SubMenu : QStyleOptionMenuItem::Normal;
}

}  // namespace

ColumnMenuPainter::ColumnMenuPainter(const QWidget& menu) : menu_(menu) {}

void ColumnMenuPainter::measureShared(const std::vector<const QAction*>& captioned)
{
    const QFontMetrics metrics(menu_.font());
    shortcutWidth_ = 0;
    iconWidth_ = 0;
    hasCheckable_ = false;
    for (const QAction* item : captioned) {
        hasCheckable_ = hasCheckable_ || item->isCheckable();
        if (showsIcon(*item)) {
            iconWidth_ = iconExtent() + kIconMargin;
        }
        const qsizetype tab = item->text().indexOf(u'\t');
        if (tab >= 0) {
            shortcutWidth_ = std::max(shortcutWidth_, metrics.horizontalAdvance(item->text().mid(tab + 1)));
        }
    }
}

int ColumnMenuPainter::iconExtent() const { return QFontMetrics(menu_.font()).height(); }

bool ColumnMenuPainter::showsIcon(const QAction& item) { return item.isIconVisibleInMenu() && !item.icon().isNull(); }

QMargins ColumnMenuPainter::margins() const
{
    QStyleOption base;
    base.initFrom(&menu_);
    const QStyle* style = menu_.style();
    const int frame = style->pixelMetric(QStyle::PM_MenuPanelWidth, &base, &menu_);
    const int h = frame + style->pixelMetric(QStyle::PM_MenuHMargin, &base, &menu_);
    const int v = frame + style->pixelMetric(QStyle::PM_MenuVMargin, &base, &menu_);
    return {h, v, h, v};
}

QSize ColumnMenuPainter::itemSize(const QAction& item, const MenuItemState& state) const
{
    QStyleOptionMenuItem option;
    initOption(option, item, state);
    QSize contents(2, 2);
    if (!state.separator) {
        contents = QSize(option.fontMetrics.horizontalAdvance(shownText(item.text())), option.fontMetrics.height());
    }
    return menu_.style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, &menu_);
}

QSize ColumnMenuPainter::menuSize(const QSize& contents) const
{
    QStyleOption base;
    base.initFrom(&menu_);
    return menu_.style()->sizeFromContents(QStyle::CT_Menu, &base, contents, &menu_);
}

void ColumnMenuPainter::paintBackground(QPainter& painter) const
{
    painter.fillRect(menu_.rect(), menu_.palette().brush(QPalette::Button));
}

void ColumnMenuPainter::paintItem(QPainter& painter, const QAction& item, const MenuItemState& state,
                                  const QRect& rect) const
{
    QStyleOptionMenuItem option;
    initOption(option, item, state);
    option.rect = rect;
    menu_.style()->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu_);
    if (!state.separator && showsIcon(item)) {
        paintIcon(painter, item, state, rect);
    }
}

// The icon stands in the column the style keeps for check marks, which the
// reserved icon width widens: centred there, at the height of the text, in
// the pixels of whatever it is painted on, so it stays sharp on a scaled
// screen.
void ColumnMenuPainter::paintIcon(QPainter& painter, const QAction& item, const MenuItemState& state,
                                  const QRect& rect) const
{
    const int column = std::max(iconWidth_, kStyleCheckColumn);
    const QRect cell = QStyle::visualRect(menu_.layoutDirection(), rect, QRect(rect.x(), rect.y(), column, rect.height()));
    const int extent = iconExtent();
    QIcon::Mode mode = QIcon::Normal;
    if (!state.enabled) {
        mode = QIcon::Disabled;
    } else if (state.selected) {
        mode = QIcon::Active;
    }
    const QPixmap pixmap = item.icon().pixmap(QSize(extent, extent), paintedPixelRatio(painter), mode);
    const QSize shown = pixmap.deviceIndependentSize().toSize();
    QRect place(QPoint(0, 0), shown);
    place.moveCenter(cell.center());
    painter.drawPixmap(place.topLeft(), pixmap);
}

void ColumnMenuPainter::paintBarLinesAndFrame(QPainter& painter, const std::vector<int>& barLines) const
{
    QStyleOptionFrame frame;
    frame.initFrom(&menu_);
    frame.rect = menu_.rect();
    frame.state = QStyle::State_None;
    frame.lineWidth = menu_.style()->pixelMetric(QStyle::PM_MenuPanelWidth, &frame, &menu_);
    frame.midLineWidth = 0;
    const int inset = frame.lineWidth + menu_.style()->pixelMetric(QStyle::PM_MenuVMargin, &frame, &menu_);
    for (const int x : barLines) {
        // qDrawShadeLine centres its two stripes on the x it is given.
        qDrawShadeLine(&painter, x + 1, inset, x + 1, menu_.height() - inset - 1, menu_.palette(), true, 1, 0);
    }
    menu_.style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, &menu_);
}

void ColumnMenuPainter::initOption(QStyleOptionMenuItem& option, const QAction& item, const MenuItemState& state) const
{
    option.initFrom(&menu_);
    option.palette = menu_.palette();
    option.state = QStyle::State_None;
    if (menu_.isActiveWindow()) {
        option.state |= QStyle::State_Active;
    }
    if (state.enabled) {
        option.state |= QStyle::State_Enabled;
    } else {
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (state.selected) {
        option.state |= QStyle::State_Selected;
    }
    if (state.sunken) {
        option.state |= QStyle::State_Sunken;
    }
    option.font = item.font().resolve(menu_.font());
    option.fontMetrics = QFontMetrics(option.font);
    option.menuHasCheckableItems = hasCheckable_;
    option.checkType = item.isCheckable() ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    option.checked = item.isChecked();
    option.menuItemType = itemType(state);
    // The icon is drawn here (paintIcon), at the text's height: the style
    // would draw it at its small icon size and make the row taller for it,
    // so a menu with icons would no longer line up with one without.
    option.text = state.separator ? QString() : item.text();
    option.reservedShortcutWidth = shortcutWidth_;
    option.maxIconWidth = iconWidth_;
    option.menuRect = menu_.rect();
}

}  // namespace nuvolar::components
