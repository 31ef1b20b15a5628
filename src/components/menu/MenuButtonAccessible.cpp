#include "components/menu/MenuButtonAccessible.h"

#include "components/menu/ColumnMenuAccessible.h"

#include <QAbstractButton>
#include <QTimer>
#include <QVariant>

namespace nuvolar::components {

MenuButtonAccessible::MenuButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu)
{}

QAbstractButton* MenuButtonAccessible::button() const { return static_cast<QAbstractButton*>(widget()); }

// Qt's own factory answers for its button classes before any installed
// one is asked, so the button's interface is put into Qt's cache directly,
// in place of whatever was made for it before.
void MenuButtonAccessible::linkMenu(QAbstractButton& button, QWidget& menu)
{
    button.setProperty(kMenuProperty, QVariant::fromValue<QObject*>(&menu));
    menu.setProperty(kButtonProperty, QVariant::fromValue<QObject*>(&button));
    if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&button)) {
        if (dynamic_cast<MenuButtonAccessible*>(before) != nullptr) return;
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    }
    QAccessible::registerAccessibleInterface(new MenuButtonAccessible(&button));
}

QWidget* MenuButtonAccessible::linkedMenu(const QObject& button)
{
    return qobject_cast<QWidget*>(button.property(kMenuProperty).value<QObject*>());
}

QWidget* MenuButtonAccessible::linkedButton(const QObject& menu)
{
    return qobject_cast<QWidget*>(menu.property(kButtonProperty).value<QObject*>());
}

QString MenuButtonAccessible::text(QAccessible::Text kind) const
{
    QString shown = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && shown.isEmpty()) shown = ColumnMenuItemAccessible::spokenCaption(button()->text());
    return shown;
}

int MenuButtonAccessible::childCount() const { return linkedMenu(*button()) != nullptr ? 1 : 0; }

QAccessibleInterface* MenuButtonAccessible::child(int index) const
{
    QWidget* menu = linkedMenu(*button());
    return index == 0 && menu != nullptr ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int MenuButtonAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    QWidget* menu = linkedMenu(*button());
    return child != nullptr && menu != nullptr && child->object() == menu ? 0 : -1;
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
    QTimer::singleShot(0, button(), &QAbstractButton::click);
}

}  // namespace nuvolar::components
