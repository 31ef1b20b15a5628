#include "components/controls/HorizontalExtent.h"

#include "components/controls/ExtentItemDelegate.h"

#include <QFontMetrics>

#include <algorithm>
#include <functional>
#include <utility>

namespace nuvolar::components {

namespace {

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

template <typename View>
HorizontalExtent<View>::HorizontalExtent(QWidget* parent) : View(parent)
{
    this->setSelectionMode(QAbstractItemView::SingleSelection);
    this->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    this->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The list scrolls to show a long text; it never shortens one.
    this->setTextElideMode(Qt::ElideNone);
    this->setItemDelegate(
        new ExtentItemDelegate([this](const QString& text) { return itemTextWidth(text); }, this));
}

template <typename View>
void HorizontalExtent<View>::setShowsCaptions(bool on)
{
    auto* delegate = static_cast<ExtentItemDelegate*>(this->itemDelegate());
    if (delegate->showsCaptions() == on) return;
    delegate->setShowsCaptions(on);
    // The items' widths change with what they show.
    this->scheduleDelayedItemsLayout();
    this->viewport()->update();
}

template <typename View>
int HorizontalExtent<View>::scrollExtent() const
{
    layOutPendingItems();
    return std::max(0, this->contentsSize().width());  // QSize() when there is nothing to lay out
}

template <typename View>
void HorizontalExtent<View>::setScrollExtent(int pixels)
{
    layOutPendingItems();
    this->resizeContents(pixels, this->contentsSize().height());
    this->updateGeometries();
    this->viewport()->update();
}

template <typename View>
int HorizontalExtent<View>::itemTextWidth(const QString& text) const
{
    const QString measured = characterCount(text) >= kMarginlessLength ? text : text + QLatin1Char('X');
    return this->fontMetrics().horizontalAdvance(measured);
}

template <typename View>
int HorizontalExtent<View>::lineAt(QPoint viewportPosition) const
{
    const QModelIndex index = this->indexAt(viewportPosition);
    return index.isValid() ? index.row() : -1;
}

template <typename View>
void HorizontalExtent<View>::doItemsLayout()
{
    View::doItemsLayout();
    // With no items to lay out, QListView keeps the contents size of the
    // items it had: an emptied list would keep their extent.
    if (this->model() == nullptr || this->model()->rowCount(this->rootIndex()) == 0) {
        this->resizeContents(0, 0);
        this->updateGeometries();
    }
}

template <typename View>
void HorizontalExtent<View>::layOutPendingItems() const
{
    // The pending layout is a cache of the items' geometry, not state of
    // the list: bringing it up to date does not change what the list holds.
    const_cast<HorizontalExtent*>(this)->executeDelayedItemsLayout();
}

template class HorizontalExtent<QListWidget>;
template class HorizontalExtent<QListView>;

}  // namespace nuvolar::components
