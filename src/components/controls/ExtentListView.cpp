/*
 * Answers row-based calls from the view's model and selection model, counting rows below the root
 * index; changes to the current line come back through currentChanged().
 */
#include "components/controls/ExtentListView.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

namespace nuvolar::components {

ExtentListView::ExtentListView(QWidget* parent) : HorizontalExtent<QListView>(parent) {}

int ExtentListView::count() const { return model() != nullptr ? model()->rowCount(rootIndex()) : 0; }

int ExtentListView::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void ExtentListView::setCurrentRow(int row)
{
    // A view without a model has no selection model, so this check also covers the model() call
    // below.
    if (selectionModel() == nullptr) {
        return;
    }
    const QModelIndex index = row >= 0 ? model()->index(row, 0, rootIndex()) : QModelIndex();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void ExtentListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    HorizontalExtent<QListView>::currentChanged(current, previous);
    // Going from no line to the first compares -1 with 0 and emits 0.
    if (current.row() != previous.row()) {
        emit currentRowChanged(current.row());  // -1 for no line
    }
}

}  // namespace nuvolar::components
