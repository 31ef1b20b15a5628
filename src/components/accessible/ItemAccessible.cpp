/*
 * Answers that lead from a self-drawn item back to its owning control, and a holder that registers
 * item interfaces with Qt and later deletes them through Qt's cache.
 */
#include "components/accessible/ItemAccessible.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

namespace nuvolar::components {

QWindow* ItemAccessible::window() const { return owner_ != nullptr ? owner_->window()->windowHandle() : nullptr; }

QAccessibleInterface* ItemAccessible::parent() const
{
    return owner_ != nullptr ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

void* ItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must name the action base: with two bases, that part may lie at another address
    // than `this`.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QRect ItemAccessible::onScreen(const QWidget& widget, const QRect& local)
{
    return {widget.mapToGlobal(local.topLeft()), local.size()};
}

ItemInterfaces::~ItemInterfaces()
{
    // Deleting by id also drops Qt's cache entry, which a plain delete would leave dangling.
    for (QAccessibleInterface* item : items_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
}

QAccessibleInterface* ItemInterfaces::at(int index, const std::function<QAccessibleInterface*(int)>& make)
{
    // Fills up to `index` so that position equals index: an empty holder asked for 3 makes 0 to 3.
    while (static_cast<int>(items_.size()) <= index) {
        QAccessibleInterface* made = make(static_cast<int>(items_.size()));
        QAccessible::registerAccessibleInterface(made);
        items_.push_back(made);
    }
    return items_[static_cast<std::size_t>(index)];
}

int ItemInterfaces::indexOf(const QAccessibleInterface* item) const
{
    const auto at = std::find(items_.begin(), items_.end(), item);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

}  // namespace nuvolar::components
