/*
 * Presents a button that opens menus to a screen reader, adding a popup flag, the pressed state
 * and two actions to the menu children that MenuOwnerAccessible provides. doAction() accepts only
 * names that actionNames() lists at that moment, so a disabled button ignores both. The click menu
 * is looked up through a property that linkMenu() sets on the button.
 */
#include "components/menu/MenuButtonAccessible.h"

#include "components/menu/ColumnMenuAccessible.h"

#include <QAbstractButton>
#include <QTimer>

namespace nuvolar::components {

MenuButtonAccessible::MenuButtonAccessible(QAbstractButton* button) : MenuOwnerAccessible(button, QAccessible::ButtonMenu)
{}

QAbstractButton* MenuButtonAccessible::button() const { return static_cast<QAbstractButton*>(widget()); }

QWidget* MenuButtonAccessible::linkedMenu(const QObject& button)
{
    return qobject_cast<QWidget*>(button.property(kClickMenuProperty).value<QObject*>());
}

QString MenuButtonAccessible::text(QAccessible::Text kind) const
{
    QString shown = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && shown.isEmpty()) shown = ColumnMenuItemAccessible::spokenCaption(button()->text());
    return shown;
}

QAccessible::State MenuButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.pressed = button()->isDown();
    return state;
}

QStringList MenuButtonAccessible::actionNames() const
{
    return button()->isEnabled() ? QStringList{pressAction(), showMenuAction()} : QStringList{};
}

// Queued, like a click from the pointer: the call over D-Bus returns before
// the menu takes the pointer and the keyboard.
void MenuButtonAccessible::doAction(const QString& actionName)
{
    if (!actionNames().contains(actionName)) return;
    if (actionName == showMenuAction() && hasContextMenu()) {
        requestContextMenu();
        return;
    }
    // "showMenu" also ends here when the click menu is the only one linked. With the button as the
    // timer's context, a pending click is dropped if the button is destroyed first.
    QTimer::singleShot(0, button(), &QAbstractButton::click);
}

}  // namespace nuvolar::components
