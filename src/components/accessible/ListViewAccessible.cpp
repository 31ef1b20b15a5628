#include "components/accessible/ListViewAccessible.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QWidget>

namespace nuvolar::components {

ListViewAccessible::ListViewAccessible(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}

// The items go with the list (Qt drops the list's interface when the view
// goes).
ListViewAccessible::~ListViewAccessible()
{
    for (QAccessibleInterface* item : items_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
}

QListView* ListViewAccessible::view() const { return static_cast<QListView*>(widget()); }

QString ListViewAccessible::text(QAccessible::Text kind) const
{
    QString own = QAccessibleWidget::text(kind);
    if (kind != QAccessible::Name || !own.isEmpty()) return own;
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
    if (index < 0 || index >= childCount()) return nullptr;
    while (static_cast<int>(items_.size()) <= index) {
        auto* made = new ListItemAccessible(view(), static_cast<int>(items_.size()));
        QAccessible::registerAccessibleInterface(made);
        items_.push_back(made);
    }
    return items_[static_cast<std::size_t>(index)];
}

int ListViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t row = 0; row < items_.size(); ++row) {
        if (items_[row] == child) return static_cast<int>(row) < childCount() ? static_cast<int>(row) : -1;
    }
    return -1;
}

QAccessibleInterface* ListViewAccessible::childAt(int x, int y) const
{
    const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return at.isValid() ? child(at.row()) : nullptr;
}

QAccessibleInterface* ListViewAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
}

ListItemAccessible::ListItemAccessible(QListView* view, int row) : view_(view), row_(row) {}

QModelIndex ListItemAccessible::index() const
{
    if (view_ == nullptr || view_->model() == nullptr) return {};
    return view_->model()->index(row_, view_->modelColumn(), view_->rootIndex());
}

bool ListItemAccessible::isValid() const { return index().isValid(); }

QWindow* ListItemAccessible::window() const { return view_ != nullptr ? view_->window()->windowHandle() : nullptr; }

QAccessibleInterface* ListItemAccessible::parent() const
{
    return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString ListItemAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid()) return {};
    // A model may say how its line reads aloud (a caption without its "&").
    const QString spoken = index().data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? index().data(Qt::DisplayRole).toString() : spoken;
}

QRect ListItemAccessible::rect() const
{
    if (!isValid()) return {};
    const QRect local = view_->visualRect(index());
    return {view_->viewport()->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State ListItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QModelIndex at = index();
    const bool current = view_->currentIndex() == at;
    state.selectable = true;
    state.focusable = true;
    state.selected = view_->selectionModel() != nullptr && view_->selectionModel()->isSelected(at);
    state.focused = current && view_->hasFocus();
    state.active = current;
    state.disabled = !view_->isEnabled();
    state.invisible = !view_->isVisible() || !view_->viewport()->rect().intersects(view_->visualRect(at));
    state.offscreen = state.invisible;
    return state;
}

void* ListItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ListItemAccessible::actionNames() const
{
    return isValid() && view_->isEnabled() ? QStringList{pressAction()} : QStringList{};
}

void ListItemAccessible::doAction(const QString& actionName)
{
    if (!actionNames().contains(actionName) || view_->selectionModel() == nullptr) return;
    view_->selectionModel()->setCurrentIndex(index(), QItemSelectionModel::ClearAndSelect);
}

}  // namespace nuvolar::components
