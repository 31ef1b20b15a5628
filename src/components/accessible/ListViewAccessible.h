#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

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
    ~ListViewAccessible() override;
    ListViewAccessible(const ListViewAccessible&) = delete;
    ListViewAccessible& operator=(const ListViewAccessible&) = delete;

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QListView* view() const;

    // One per row, made once: Qt's cache and the screen reader keep them.
    mutable std::vector<QAccessibleInterface*> items_;
};

// One row of a ListViewAccessible.
class ListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListItemAccessible(QListView* view, int row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

private:
    QModelIndex index() const;

    QPointer<QListView> view_;
    int row_;
};

}  // namespace nuvolar::components
