#pragma once

#include "components/accessible/ItemAccessible.h"

#include <QAccessibleWidget>

class QTabBar;

namespace nuvolar::components {

// A notebook's tab row as a screen reader should see it: one page tab per
// page, the current one selected, and focused only while the tab row has
// the keyboard (Qt's own tabs report the current tab focused whatever has
// the keyboard). Then the row's own buttons (scrolling). A tab's "press"
// shows its page. Without a name of its own the row is "Pages".
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* tabs);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

private:
    QTabBar* tabs() const;

    mutable ItemInterfaces tabItems_;
};

class TabAccessible : public ItemAccessible {
public:
    TabAccessible(QTabBar* tabs, int index);

    bool isValid() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QTabBar* tabs() const;
};

}  // namespace nuvolar::components
