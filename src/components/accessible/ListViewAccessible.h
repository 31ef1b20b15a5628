#pragma once

#include "components/accessible/ItemAccessible.h"

#include <QAccessibleWidget>

class QListView;

namespace nuvolar::components {

// A list view as a screen reader should see it: a list of items, each with
// its text, the one current item focused only while the list itself has
// the keyboard. Qt's own item interfaces report the current item focused
// whether or not its list has the keyboard, so a dialog with two lists
// (the setup page's groups and items) shows two focused objects at once.
// An item's "press" makes it the current one, as a click does. A combo
// box's drop-down list goes by its combo box's name.
class ListViewAccessible : public QAccessibleWidget {
public:
    explicit ListViewAccessible(QListView* view);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QListView* view() const;

    mutable ItemInterfaces items_;
};

// One row of a ListViewAccessible.
class ListItemAccessible : public ItemAccessible {
public:
    ListItemAccessible(QListView* view, int row);

    bool isValid() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QListView* view() const;
    QModelIndex modelIndex() const;
};

}  // namespace nuvolar::components
