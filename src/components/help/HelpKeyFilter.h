#pragma once

#include <QObject>

#include <string>

class QAction;
class QMenu;

namespace nuvolar::platform {
class HelpViewer;
}

namespace nuvolar::components {

// F1 anywhere in the program: installed on the application, it opens the
// help file at the help context of what the user is on.
//
// - In an open menu: the highlighted item's context; an item without one
//   falls back to the item that opened its menu, then to the menu's owner.
//   The menus close, so the help window can be used at once.
// - Elsewhere: the focused control's context; a control without one falls
//   back to the nearest enclosing control or form that has one.
// - Nothing with a context: the help file's contents.
// - A popup that is not a QMenu (the bar's own column menus) is left to
//   answer F1 itself, as it alone knows its highlighted item.
//
// Shift+F1 and other combinations are left to the controls.
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(platform::HelpViewer& help, std::string helpFile, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The context that F1 on `object` opens: its own, else its nearest
    // ancestor's (for a menu, through the items that opened it); 0 for none.
    static int contextOf(const QObject* object);
    static int contextOfMenuItem(const QMenu& menu, const QAction* item);

private:
    void showHelpFor(QObject* watched);
    void showHelp(int context);

    platform::HelpViewer& help_;
    std::string helpFile_;
};

}  // namespace nuvolar::components
