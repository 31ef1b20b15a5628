#pragma once

#include "components/menu/MenuOwnerAccessible.h"

class QAbstractButton;

namespace nuvolar::components {

// A button that opens menus (the bar's Start button: the Start menu and
// the Start button's menu), as a screen reader sees it: a menu button whose
// children are its menus (see MenuOwnerAccessible). "press" is a click;
// "showMenu" opens the button's context menu where it has one, else it is a
// click too.
class MenuButtonAccessible : public MenuOwnerAccessible {
public:
    explicit MenuButtonAccessible(QAbstractButton* button);

    // The menu a button's click opens; null for none.
    static QWidget* linkedMenu(const QObject& button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QAbstractButton* button() const;
};

}  // namespace nuvolar::components
