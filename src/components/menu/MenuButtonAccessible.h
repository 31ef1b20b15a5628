#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace nuvolar::components {

// A button that opens one of the bar's drawn menus (the Start button), as
// a screen reader sees it: a push button whose one child is its menu, so
// that the menu is found from the button the way a menu button's is. Qt's
// AT-SPI bridge lists only the application's windows, never its popups.
//
// The button names its menu with the dynamic property kMenuProperty and
// the menu its button with kButtonProperty; linkMenu() sets both and gives
// the button this interface.
class MenuButtonAccessible : public QAccessibleWidget {
public:
    static constexpr const char* kMenuProperty = "nuvolarOpensMenu";
    static constexpr const char* kButtonProperty = "nuvolarOpenedBy";

    explicit MenuButtonAccessible(QAbstractButton* button);

    static void linkMenu(QAbstractButton& button, QWidget& menu);
    // The menu of a linked button, or the button of a linked menu; null for
    // an object that is not linked.
    static QWidget* linkedMenu(const QObject& button);
    static QWidget* linkedButton(const QObject& menu);

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QAbstractButton* button() const;
};

}  // namespace nuvolar::components
