/*
 * Presents a column menu to assistive technology as a tree in which a menu holds items and an item
 * may hold one submenu. The menu's interface reads the list of shown items afresh on each call and
 * gets an interface for each item from Qt's cache, making it on first need. An item's interface
 * stores only its menu and action and asks them for caption, place and state when queried, so it
 * has no copies to refresh. parent() retraces the tree upwards, and actions travel back into the
 * menu through a queued call to activateItem.
 */
#include "components/menu/ColumnMenuAccessible.h"

#include "components/menu/ColumnMenu.h"
#include "components/menu/MenuOwnerAccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace nuvolar::components {

ColumnMenuAccessible::ColumnMenuAccessible(ColumnMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

// The cast holds because the constructor accepts nothing but a ColumnMenu as the widget.
ColumnMenu* ColumnMenuAccessible::menu() const { return static_cast<ColumnMenu*>(widget()); }

// Registering hands the new interface to Qt's cache, which owns it from then on, so callers must
// not delete it. Later calls for the same action find it there, and `menu` is used only when the
// interface is first made.
QAccessibleInterface* ColumnMenuAccessible::itemInterface(ColumnMenu* menu, QAction* item)
{
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(item)) return known;
    QAccessibleInterface* made = new ColumnMenuItemAccessible(menu, item);
    QAccessible::registerAccessibleInterface(made);
    return made;
}

int ColumnMenuAccessible::childCount() const { return static_cast<int>(menu()->shownItems().size()); }

QAccessibleInterface* ColumnMenuAccessible::child(int index) const
{
    const std::vector<QAction*> items = menu()->shownItems();
    // An index is good only for the list as it is now; a client may ask with one from before the
    // items changed, and gets null if it is out of range.
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return itemInterface(menu(), items[static_cast<std::size_t>(index)]);
}

int ColumnMenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr) return -1;
    const std::vector<QAction*> items = menu()->shownItems();
    // Matches by the underlying action, not by the interface pointer.
    const auto at = std::find(items.begin(), items.end(), child->object());
    return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

QAccessibleInterface* ColumnMenuAccessible::childAt(int x, int y) const
{
    QAction* item = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return item != nullptr ? itemInterface(menu(), item) : nullptr;
}

// A submenu belongs to the item that opens it (in the menu that has it open,
// else in the menu it was made for), the Start menu to the Start button; any
// other menu stands on its own, as a popup of the application.
QAccessibleInterface* ColumnMenuAccessible::parent() const
{
    ColumnMenu* above = menu()->parentMenu();
    if (above == nullptr) above = qobject_cast<ColumnMenu*>(menu()->parentWidget());
    if (above != nullptr) {
        // When no shown item of that menu opens this one, the search goes on to the linked button
        // and then to the ordinary widget parent.
        for (QAction* item : above->shownItems()) {
            if (above->submenu(item) == menu()) return itemInterface(above, item);
        }
    }
    if (QWidget* button = MenuOwnerAccessible::linkedOwner(*menu()))
        return QAccessible::queryAccessibleInterface(button);
    return QAccessibleWidget::parent();
}

QAccessibleInterface* ColumnMenuAccessible::focusChild() const
{
    QAction* active = menu()->activeAction();
    return active != nullptr ? itemInterface(menu(), active) : nullptr;
}

QString ColumnMenuAccessible::text(QAccessible::Text kind) const
{
    QString shown = QAccessibleWidget::text(kind);
    // A menu is named after the item or the button that opens it, as Qt's
    // menus are.
    if (kind == QAccessible::Name && shown.isEmpty()) {
        QAccessibleInterface* opener = parent();
        // parent() may have fallen back to something that did not open the menu, whose name would
        // mislead, so only an action or the linked button lends its name.
        const bool opened = opener != nullptr && (qobject_cast<QAction*>(opener->object()) != nullptr ||
                                                  opener->object() == MenuOwnerAccessible::linkedOwner(*menu()));
        if (opened) shown = opener->text(QAccessible::Name);
    }
    return shown;
}

ColumnMenuItemAccessible::ColumnMenuItemAccessible(ColumnMenu* menu, QAction* item) : menu_(menu), item_(item) {}

// A client can hold an interface after the menu or the action is gone, so the methods that read
// them check this first.
bool ColumnMenuItemAccessible::isValid() const { return !menu_.isNull() && !item_.isNull(); }

QObject* ColumnMenuItemAccessible::object() const { return item_; }

QWindow* ColumnMenuItemAccessible::window() const { return menu_ ? menu_->windowHandle() : nullptr; }

QAccessibleInterface* ColumnMenuItemAccessible::parent() const
{
    return menu_ ? QAccessible::queryAccessibleInterface(menu_.data()) : nullptr;
}

ColumnMenu* ColumnMenuItemAccessible::submenu() const { return isValid() ? menu_->submenu(item_) : nullptr; }

bool ColumnMenuItemAccessible::isSeparator() const { return isValid() && menu_->itemState(item_).separator; }

// The submenu counts as a child whether or not it is open at the moment.
int ColumnMenuItemAccessible::childCount() const { return submenu() != nullptr ? 1 : 0; }

QAccessibleInterface* ColumnMenuItemAccessible::child(int index) const
{
    ColumnMenu* opened = submenu();
    return index == 0 && opened != nullptr ? QAccessible::queryAccessibleInterface(opened) : nullptr;
}

int ColumnMenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    ColumnMenu* opened = submenu();
    return child != nullptr && opened != nullptr && child->object() == opened ? 0 : -1;
}

QAccessibleInterface* ColumnMenuItemAccessible::childAt(int /*x*/, int /*y*/) const { return nullptr; }

// Drops accelerator marks and turns a doubled "&&" into one literal "&": "Save && E&xit" becomes
// "Save & Exit". A single "&" at the very end is dropped too.
QString ColumnMenuItemAccessible::spokenCaption(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            const bool doubled = i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&');
            if (doubled) {
                spoken += QLatin1Char('&');
                // Steps over the second "&" of the pair, which would otherwise be taken for a mark
                // of its own.
                ++i;
            }
            continue;
        }
        spoken += caption.at(i);
    }
    return spoken;
}

QString ColumnMenuItemAccessible::text(QAccessible::Text kind) const
{
    if (!isValid() || isSeparator()) return {};
    switch (kind) {
    case QAccessible::Name: return spokenCaption(item_->text());
    case QAccessible::Description: return item_->statusTip();
    case QAccessible::Help: return item_->whatsThis();
    case QAccessible::Accelerator: return item_->shortcut().toString(QKeySequence::NativeText);
    default: return {};
    }
}

void ColumnMenuItemAccessible::setText(QAccessible::Text /*kind*/, const QString& /*text*/) {}

QRect ColumnMenuItemAccessible::rect() const
{
    // A hidden menu has no place on the screen, so its items report an empty rectangle.
    if (!isValid() || !menu_->isVisible()) return {};
    const QRect local = menu_->actionGeometry(item_);
    return local.isEmpty() ? QRect() : QRect(menu_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role ColumnMenuItemAccessible::role() const
{
    return isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State ColumnMenuItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const MenuItemState drawn = menu_->itemState(item_);
    state.invisible = !menu_->isVisible();
    state.offscreen = state.invisible;
    // A separator reports only its visibility; the states below describe items that can be chosen.
    if (drawn.separator) return state;
    state.disabled = !drawn.enabled;
    state.focusable = drawn.enabled;
    // A highlight that remains in a hidden menu still counts as selected, but must not be
    // announced as the focus.
    state.focused = drawn.selected && menu_->isVisible();
    state.selectable = drawn.enabled;
    state.selected = drawn.selected;
    state.hotTracked = drawn.selected;
    state.hasPopup = drawn.submenu;
    state.checkable = item_->isCheckable();
    state.checked = item_->isChecked();
    return state;
}

void* ColumnMenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the action base comes before the conversion to void*, because that base may lie
    // at a different address than the object itself.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ColumnMenuItemAccessible::actionNames() const
{
    // doAction() accepts only names from this list, so an empty one also keeps disabled items and
    // separators from being run.
    if (!isValid() || isSeparator() || !menu_->itemState(item_).enabled) return {};
    QStringList names{pressAction()};
    if (submenu() != nullptr) names << showMenuAction();
    return names;
}

// Asked over D-Bus, answered at once: the item runs from the event loop, so
// that a dialog it opens does not keep the screen reader's call waiting.
void ColumnMenuItemAccessible::doAction(const QString& actionName)
{
    // Both names lead to the same activateItem call, which opens the submenu if there is one and
    // otherwise runs the item.
    if (!actionNames().contains(actionName)) return;
    // The lambda captures the guarded pointers instead of `this`, since the menu or the action may
    // be destroyed before the event loop gets here. With the menu as context, its destruction also
    // cancels the call.
    QTimer::singleShot(0, menu_.data(), [menu = menu_, item = item_] {
        if (menu && item) menu->activateItem(item);
    });
}

QStringList ColumnMenuItemAccessible::keyBindingsForAction(const QString& /*actionName*/) const { return {}; }

}  // namespace nuvolar::components
