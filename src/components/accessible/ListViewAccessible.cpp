/*
 * Presents a QListView to a screen reader as a list whose children are the model's rows. Child
 * interfaces are made on demand and kept by row number, not by model index, so an item looks its
 * row up afresh for each answer and reports itself invalid once that row is gone.
 */
#include "components/accessible/ListViewAccessible.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QWidget>

namespace nuvolar::components {

ListViewAccessible::ListViewAccessible(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}

QListView* ListViewAccessible::view() const { return static_cast<QListView*>(widget()); }

QString ListViewAccessible::text(QAccessible::Text kind) const
{
    QString own = QAccessibleWidget::text(kind);
    if (kind != QAccessible::Name || !own.isEmpty()) return own;
    // A list without a name of its own, such as a combo box's popup, takes the name of the nearest
    // combo box above it.
    for (QWidget* above = view()->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto* box = qobject_cast<QComboBox*>(above)) return box->accessibleName();
    }
    return own;
}

int ListViewAccessible::childCount() const
{
    const QAbstractItemModel* model = view()->model();
    return model != nullptr ? model->rowCount(view()->rootIndex()) : 0;
}

QAccessibleInterface* ListViewAccessible::child(int index) const
{
    // This check keeps the holder from making items for rows the model lacks.
    if (index < 0 || index >= childCount()) return nullptr;
    return items_.at(index, [this](int row) { return new ListItemAccessible(view(), row); });
}

int ListViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int row = items_.indexOf(child);
    // Items outlive their rows: when a model shrinks from 5 rows to 3, the item made for row 4
    // answers -1.
    return row < childCount() ? row : -1;
}

QAccessibleInterface* ListViewAccessible::childAt(int x, int y) const
{
    // indexAt() expects viewport coordinates, so the screen point is mapped to the viewport and
    // not to the view.
    const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return at.isValid() ? child(at.row()) : nullptr;
}

QAccessibleInterface* ListViewAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

ListItemAccessible::ListItemAccessible(QListView* view, int row) : ItemAccessible(view, row) {}

QListView* ListItemAccessible::view() const { return static_cast<QListView*>(owner()); }

QModelIndex ListItemAccessible::modelIndex() const
{
    if (view() == nullptr || view()->model() == nullptr) return {};
    // Built anew on each call, since a stored QModelIndex could go stale when the model changes.
    return view()->model()->index(index(), view()->modelColumn(), view()->rootIndex());
}

bool ListItemAccessible::isValid() const { return modelIndex().isValid(); }

QString ListItemAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid()) return {};
    // A model may say how its line reads aloud (a caption without its "&").
    const QString spoken = modelIndex().data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? modelIndex().data(Qt::DisplayRole).toString() : spoken;
}

QRect ListItemAccessible::rect() const
{
    return isValid() ? onScreen(*view()->viewport(), view()->visualRect(modelIndex())) : QRect();
}

QAccessible::State ListItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QModelIndex at = modelIndex();
    const bool current = view()->currentIndex() == at;
    state.selectable = true;
    state.focusable = true;
    state.selected = view()->selectionModel() != nullptr && view()->selectionModel()->isSelected(at);
    state.focused = current && view()->hasFocus();
    state.active = current;
    state.disabled = !view()->isEnabled();
    // A row scrolled wholly out of the viewport counts as invisible, even while the list itself is
    // shown.
    state.invisible = !view()->isVisible() || !view()->viewport()->rect().intersects(view()->visualRect(at));
    state.offscreen = state.invisible;
    return state;
}

QStringList ListItemAccessible::actionNames() const
{
    return isValid() && view()->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

void ListItemAccessible::doAction(const QString& actionName)
{
    // A vanished row or a disabled view also ends here, because actionNames() is then empty.
    if (!actionNames().contains(actionName) || view()->selectionModel() == nullptr) return;
    // Pressing makes the row current and the sole selection.
    view()->selectionModel()->setCurrentIndex(modelIndex(), QItemSelectionModel::ClearAndSelect);
}

}  // namespace nuvolar::components
