#include "components/controls/ExtentListBox.h"

#include <QFontMetrics>
#include <QModelIndex>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

namespace nuvolar::components {

namespace {

// Gives every item the width its list measures for it; the height stays
// the style's.
class ExtentDelegate : public QStyledItemDelegate {
public:
    explicit ExtentDelegate(ExtentListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        hint.setWidth(list_.itemTextWidth(index.data(Qt::DisplayRole).toString()));
        return hint;
    }

private:
    const ExtentListBox& list_;
};

// Characters, not UTF-16 code units: a letter outside the Basic
// Multilingual Plane counts once.
qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate()) {
            ++count;
        }
    }
    return count;
}

}  // namespace

ExtentListBox::ExtentListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The list scrolls to show a long text; it never shortens one.
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new ExtentDelegate(*this));
}

int ExtentListBox::scrollExtent() const
{
    layOutPendingItems();
    return std::max(0, contentsSize().width());  // QSize() when there is nothing to lay out
}

void ExtentListBox::setScrollExtent(int pixels)
{
    layOutPendingItems();
    resizeContents(pixels, contentsSize().height());
    updateGeometries();
    viewport()->update();
}

int ExtentListBox::itemTextWidth(const QString& text) const
{
    const QString measured = characterCount(text) >= kMarginlessLength ? text : text + QLatin1Char('X');
    return fontMetrics().horizontalAdvance(measured);
}

int ExtentListBox::lineAt(QPoint viewportPosition) const
{
    const QModelIndex index = indexAt(viewportPosition);
    return index.isValid() ? index.row() : -1;
}

void ExtentListBox::layOutPendingItems() const
{
    // The pending layout is a cache of the items' geometry, not state of
    // the list: bringing it up to date does not change what the list holds.
    const_cast<ExtentListBox*>(this)->executeDelayedItemsLayout();
}

}  // namespace nuvolar::components
