#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class QAction;

namespace nuvolar::components {

class ColumnMenu;

// What a screen reader (through AT-SPI) sees of a ColumnMenu, which draws
// its items itself: a popup menu whose children are its shown items, as
// with Qt's own QMenu. A submenu is the one child of the item that opens it.
class ColumnMenuAccessible : public QAccessibleWidget {
public:
    explicit ColumnMenuAccessible(ColumnMenu* menu);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text kind) const override;

    // The interface of one of the menu's items, made once and kept by Qt's
    // accessibility cache for as long as the item lives.
    static QAccessibleInterface* itemInterface(ColumnMenu* menu, QAction* item);

private:
    ColumnMenu* menu() const;
};

// One item of a ColumnMenu: a menu item (or a separator) with its caption
// as its name, its state (disabled, focused while highlighted, opening a
// submenu), its place on the screen, and the actions "press" (run it, or
// open its submenu) and "showMenu" for an item with a submenu.
class ColumnMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ColumnMenuItemAccessible(ColumnMenu* menu, QAction* item);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The caption as read aloud: without the accelerator's "&" ("&&" is one
    // "&").
    static QString spokenCaption(const QString& caption);

private:
    bool isSeparator() const;
    ColumnMenu* submenu() const;

    QPointer<ColumnMenu> menu_;
    QPointer<QAction> item_;
};

}  // namespace nuvolar::components
