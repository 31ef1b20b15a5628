/*
 * Answers a screen reader's questions about a combo box from the live widget, keeping no copy of
 * its text or state. The static name() sets the names first and then installs an instance as the
 * box's interface. Whatever is not handled here, the name included, falls through to
 * QAccessibleWidget.
 */
#include "components/accessible/NamedComboBoxAccessible.h"

#include "components/accessible/AccessibleReplacement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace nuvolar::components {

NamedComboBoxAccessible::NamedComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

void NamedComboBoxAccessible::name(QComboBox& box, const QString& name)
{
    box.setAccessibleName(name);
    // A box that is not editable has no line edit. One that is made editable later gets a line
    // edit this call never named.
    if (box.lineEdit() != nullptr) box.lineEdit()->setAccessibleName(name);
    replaceAccessibleInterface(box, new NamedComboBoxAccessible(&box));
}

QComboBox* NamedComboBoxAccessible::box() const { return static_cast<QComboBox*>(widget()); }

QString NamedComboBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value) return box()->currentText();
    return QAccessibleWidget::text(kind);
}

QAccessible::State NamedComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = box()->isEditable();
    state.expandable = true;
    // The view sits in the popup, so it is visible only while the list is open.
    state.expanded = box()->view() != nullptr && box()->view()->isVisible();
    state.hasPopup = true;
    return state;
}

// The box is its line edit's focus proxy: the keys go to the line edit.
QAccessibleInterface* NamedComboBoxAccessible::focusChild() const
{
    return box()->lineEdit() != nullptr ? QAccessible::queryAccessibleInterface(box()->lineEdit()) : nullptr;
}

QStringList NamedComboBoxAccessible::actionNames() const
{
    // The added action comes first; doAction() handles it and passes the others on to the base
    // class.
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void NamedComboBoxAccessible::doAction(const QString& actionName)
{
    if (actionName == showMenuAction()) {
        box()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace nuvolar::components
