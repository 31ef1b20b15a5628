#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace nuvolar::components {

// A control that opens popup menus (a label's or a list's context menu), as
// a screen reader sees it: its own children, then the menus it opens, so
// that a walk of the window's tree reaches them. Qt's AT-SPI bridge lists
// only the application's windows, never its popups, and a widget's tree
// leaves out the windows among its children.
//
// linkMenu() names the menu as one of the owner's (dynamic property
// kMenusProperty) and the owner as the menu's (kOwnerProperty), and gives
// the owner this interface, with the role it had: buttons get the menu
// button's (MenuButtonAccessible). A menu the owner opens on a click (the
// Start menu) is linked with `onClick`; any other is the owner's context
// menu, which its "showMenu" action asks for as the Menu key does (a
// context menu event from the keyboard, which the owner's handling opens).
class MenuOwnerAccessible : public QAccessibleWidget {
public:
    static constexpr const char* kMenusProperty = "nuvolarOpensMenus";
    static constexpr const char* kOwnerProperty = "nuvolarOpenedBy";
    static constexpr const char* kClickMenuProperty = "nuvolarClickOpens";

    MenuOwnerAccessible(QWidget* owner, QAccessible::Role role);

    enum class Opening { OnClick, AsContextMenu };
    static void linkMenu(QWidget& owner, QWidget& menu, Opening opening = Opening::AsContextMenu);
    // The menus an owner opens, in the order they were linked.
    static std::vector<QWidget*> linkedMenus(const QObject& owner);
    // The owner of a linked menu; null for a menu that is not linked.
    static QWidget* linkedOwner(const QObject& menu);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    // Whether the owner has a context menu, and asking for it.
    bool hasContextMenu() const;
    void requestContextMenu() const;
};

}  // namespace nuvolar::components
