#include "components/controls/ExtentItemDelegate.h"

#include "components/menu/ColumnMenuAccessible.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <utility>

namespace nuvolar::components {

ExtentItemDelegate::ExtentItemDelegate(Measure measure, QObject* parent)
    : QStyledItemDelegate(parent), measure_(std::move(measure))
{}

QString ExtentItemDelegate::shownText(const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    return showsCaptions_ ? ColumnMenuItemAccessible::spokenCaption(text) : text;
}

QSize ExtentItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    hint.setWidth(measure_(shownText(index)));
    return hint;
}

// The style draws the item without its text (background, selection, focus
// frame), then the caption goes where the style puts an item's text, with
// Qt's mnemonic drawing, in the colour the style would have used.
void ExtentItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!showsCaptions_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // QCommonStyle keeps this margin between an item's edge and its text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    const QString caption = item.text;
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const bool enabled = (item.state & QStyle::State_Enabled) != 0;
    const bool active = (item.state & QStyle::State_Active) != 0;
    item.palette.setCurrentColorGroup(!enabled ? QPalette::Disabled : active ? QPalette::Normal : QPalette::Inactive);
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) != 0 ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(item.font);
    style->drawItemText(painter, textRect, static_cast<int>(item.displayAlignment) | Qt::TextShowMnemonic, item.palette,
                        enabled, caption, role);
    painter->restore();
}

}  // namespace nuvolar::components
