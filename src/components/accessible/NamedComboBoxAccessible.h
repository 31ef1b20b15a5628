#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace nuvolar::components {

// An editable combo box as a screen reader should hear it: named for what
// it is for (its label's text), its text as its value. Qt's own combo box
// interface names an editable box on Unix after the text it holds, and
// uses the name it is given only while the text is empty. The line edit
// is the one child and has the focus; "showMenu" opens the list.
class NamedComboBoxAccessible : public QAccessibleWidget {
public:
    explicit NamedComboBoxAccessible(QComboBox* box);

    // Names `box` and its line edit `name` and gives the box this interface.
    static void name(QComboBox& box, const QString& name);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QAccessibleInterface* focusChild() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* box() const;
};

}  // namespace nuvolar::components
