/*
 * Answers assistive technology's questions about a window button by reading the button afresh at
 * each call, so no second copy of its state can go stale. WindowButton sends the change events;
 * the new values are then fetched through text() and state(). Actions travel the other way and end
 * in the button's own click or menu signal.
 */
#include "components/tasks/WindowButtonAccessible.h"

#include "components/tasks/WindowButton.h"
#include "components/tasks/WindowList.h"

#include <QTimer>

namespace nuvolar::components {

WindowButtonAccessible::WindowButtonAccessible(WindowButton* button) : QAccessibleWidget(button, QAccessible::Button)
{}

WindowButton* WindowButtonAccessible::button() const { return static_cast<WindowButton*>(widget()); }

QString WindowButtonAccessible::text(QAccessible::Text kind) const
{
    const WindowButton* shown = button();
    switch (kind) {
    case QAccessible::Name: return shown->title();
    case QAccessible::Description:
        // One description is given, by rank: a minimised window that asks for attention is
        // "Demands attention", not "Minimized".
        if (shown->demandsAttention() && !shown->isActive()) return QString::fromLatin1(kAttention);
        if (shown->isActive()) return QString::fromLatin1(kActive);
        if (shown->isMinimized()) return QString::fromLatin1(kMinimized);
        return {};
    default: return QAccessibleWidget::text(kind);
    }
}

QAccessible::State WindowButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const WindowButton* shown = button();
    state.active = shown->isActive();
    state.pressed = shown->isActive() || shown->isDown();
    // This follows the request for attention and not the lit phase, so the state does not flip
    // with each tick of the flash.
    state.animated = shown->demandsAttention() && !shown->isActive();
    return state;
}

QStringList WindowButtonAccessible::actionNames() const
{
    return button()->isEnabled() ? QStringList{pressAction(), showMenuAction()} : QStringList{};
}

// Queued, like a click from the pointer: the call over D-Bus returns before
// the window manager is asked anything.
void WindowButtonAccessible::doAction(const QString& actionName)
{
    WindowButton* target = button();
    // A disabled button has an empty action list, so this test turns down its actions as well as
    // unknown names.
    if (!actionNames().contains(actionName)) return;
    if (actionName == pressAction()) {
        // The button is the timer's context object: if it is deleted before the event loop gets
        // here, the call is dropped.
        QTimer::singleShot(0, target, &QAbstractButton::click);
    } else {
        QTimer::singleShot(0, target, &WindowButton::openMenuHere);
    }
}

QAccessibleInterface* windowListAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* button = qobject_cast<WindowButton*>(object)) return new WindowButtonAccessible(button);
    if (auto* list = qobject_cast<WindowList*>(object)) return new QAccessibleWidget(list, QAccessible::Grouping);
    return nullptr;
}

}  // namespace nuvolar::components
