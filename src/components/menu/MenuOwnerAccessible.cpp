/*
 * Ties popup menus to the widget that opens them and shows them to a screen reader as extra
 * children of that widget. linkMenu() records the link in dynamic properties on both objects and
 * installs the interface; the other methods read those properties afresh on each call, so a menu
 * linked later appears without a new interface. Children are numbered with the widget's own first
 * and the linked menus after them, an order that childCount(), child() and indexOfChild() must
 * share.
 */
#include "components/menu/MenuOwnerAccessible.h"

#include "components/accessible/AccessibleReplacement.h"
#include "components/menu/ColumnMenuAccessible.h"
#include "components/menu/MenuButtonAccessible.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QVariant>

namespace nuvolar::components {

MenuOwnerAccessible::MenuOwnerAccessible(QWidget* owner, QAccessible::Role role) : QAccessibleWidget(owner, role) {}

void MenuOwnerAccessible::linkMenu(QWidget& owner, QWidget& menu, Opening opening)
{
    if (opening == Opening::OnClick) owner.setProperty(kClickMenuProperty, QVariant::fromValue<QObject*>(&menu));
    QVariantList menus = owner.property(kMenusProperty).toList();
    menus.append(QVariant::fromValue<QObject*>(&menu));
    owner.setProperty(kMenusProperty, menus);
    menu.setProperty(kOwnerProperty, QVariant::fromValue<QObject*>(&owner));
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&owner);
    // An owner linked before keeps its interface, and the properties set above are enough to add
    // the further menu. The cast also recognises MenuButtonAccessible, which derives from this
    // class.
    if (dynamic_cast<MenuOwnerAccessible*>(before) != nullptr) return;
    if (auto* button = qobject_cast<QAbstractButton*>(&owner)) {
        replaceAccessibleInterface(owner, new MenuButtonAccessible(button));
    } else {
        // The role is read from the old interface before the replacement takes its place, so a
        // list is still announced as a list.
        const QAccessible::Role role = before != nullptr ? before->role() : QAccessible::Client;
        replaceAccessibleInterface(owner, new MenuOwnerAccessible(&owner, role));
    }
}

std::vector<QWidget*> MenuOwnerAccessible::linkedMenus(const QObject& owner)
{
    std::vector<QWidget*> menus;
    for (const QVariant& menu : owner.property(kMenusProperty).toList()) {
        if (auto* widget = qobject_cast<QWidget*>(menu.value<QObject*>())) menus.push_back(widget);
    }
    return menus;
}

QWidget* MenuOwnerAccessible::linkedOwner(const QObject& menu)
{
    return qobject_cast<QWidget*>(menu.property(kOwnerProperty).value<QObject*>());
}

// A label reads its text without the accelerator's "&", as Qt's own label
// interface does.
QString MenuOwnerAccessible::text(QAccessible::Text kind) const
{
    QString shown = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && shown.isEmpty()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget())) {
            shown = ColumnMenuItemAccessible::spokenCaption(label->text());
        }
    }
    return shown;
}

bool MenuOwnerAccessible::hasContextMenu() const
{
    // Null when no click menu is linked, in which case any linked menu counts as a context menu.
    const QObject* onClick = widget()->property(kClickMenuProperty).value<QObject*>();
    for (const QWidget* menu : linkedMenus(*widget())) {
        if (menu != onClick) return true;
    }
    return false;
}

// Posted, as the window system's events come: the call over D-Bus returns
// before the menu takes the pointer and the keyboard.
void MenuOwnerAccessible::requestContextMenu() const
{
    QWidget* owner = widget();
    const QPoint middle = owner->rect().center();
    // The event must be on the heap, as postEvent() takes ownership of it. It carries the widget's
    // centre both in local and in screen coordinates, there being no pointer position to use.
    QCoreApplication::postEvent(owner, new QContextMenuEvent(QContextMenuEvent::Keyboard, middle,
                                                             owner->mapToGlobal(middle)));
}

QStringList MenuOwnerAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (hasContextMenu() && widget()->isEnabled()) names.prepend(showMenuAction());
    return names;
}

void MenuOwnerAccessible::doAction(const QString& actionName)
{
    // Checking the current names again covers an owner that was disabled after the client read its
    // actions.
    if (actionName == showMenuAction() && actionNames().contains(actionName)) {
        requestContextMenu();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

int MenuOwnerAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + static_cast<int>(linkedMenus(*widget()).size());
}

QAccessibleInterface* MenuOwnerAccessible::child(int index) const
{
    const int own = QAccessibleWidget::childCount();
    if (index < own) return QAccessibleWidget::child(index);
    const std::vector<QWidget*> menus = linkedMenus(*widget());
    // With 2 children of its own and 2 menus, index 3 becomes 1, the second menu; index 4 is past
    // the end and gives null.
    const auto at = static_cast<std::size_t>(index - own);
    return at < menus.size() ? QAccessible::queryAccessibleInterface(menus[at]) : nullptr;
}

int MenuOwnerAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr) return -1;
    const std::vector<QWidget*> menus = linkedMenus(*widget());
    for (std::size_t i = 0; i < menus.size(); ++i) {
        // Compared by the object behind the interface, so no interface has to be created for each
        // menu just to find its index.
        if (child->object() == menus[i]) return QAccessibleWidget::childCount() + static_cast<int>(i);
    }
    return QAccessibleWidget::indexOfChild(child);
}

}  // namespace nuvolar::components
