/*
 * Carries out the global keys and the matching requests on the Start menu, the bar and the Run
 * dialog. Each public request first looks for an open modal dialog and, if there is one, only
 * brings it forward. The callbacks for setup, focus, search and the Run dialog may be empty, and
 * such a request then opens nothing.
 */
#include "app/commands/GlobalKeyCommands.h"

#include "app/menus/StartMenu.h"
#include "components/BarWindow.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace nuvolar::app {

GlobalKeyCommands::GlobalKeyCommands(StartMenu& menu, components::BarWindow& bar, std::function<void()> openRunDialog,
                                     BarRequests requests)
    : menu_(menu), bar_(bar), openRunDialog_(std::move(openRunDialog)), requests_(std::move(requests))
{}

void GlobalKeyCommands::take(const platform::GlobalKeyPress& press)
{
    // toggleStartMenu and runDialog make no such check themselves, so whoever calls them must do
    // it first.
    if (bringModalDialogForward()) return;
    switch (press.key) {
    case platform::GlobalKey::StartMenu: toggleStartMenu(press.keyboardHeld); break;
    case platform::GlobalKey::RunDialog: runDialog(); break;
    }
}

// The open Start menu holds the keyboard itself; any other holder is
// another program, whose key this was.
void GlobalKeyCommands::toggleStartMenu(bool keyboardHeld)
{
    // Tested before keyboardHeld: the open menu holds the keyboard, so the other order would keep
    // the key from closing it.
    if (menu_.isOpen()) {
        menu_.close();
        return;
    }
    if (keyboardHeld) return;
    menu_.openByKeyboard(bar_.startButtonLeft());
}

void GlobalKeyCommands::openStartMenu()
{
    // Unlike the key, a repeated request leaves the open menu open.
    if (bringModalDialogForward() || menu_.isOpen()) return;
    menu_.openByKeyboard(bar_.startButtonLeft());
}

void GlobalKeyCommands::openSetup()
{
    if (bringModalDialogForward()) return;
    if (menu_.isOpen()) menu_.close();
    if (requests_.openSetup) requests_.openSetup();
}

void GlobalKeyCommands::focusBar()
{
    if (bringModalDialogForward()) return;
    if (menu_.isOpen()) menu_.close();
    if (requests_.focusBar) requests_.focusBar();
}

void GlobalKeyCommands::search()
{
    // The menu is not closed here, as runDialog does.
    if (bringModalDialogForward() || !menu_.runItem()->isEnabled() || !requests_.search) return;
    bar_.holdShown();
    requests_.search();
}

void GlobalKeyCommands::openRunDialog()
{
    if (!bringModalDialogForward()) runDialog();
}

void GlobalKeyCommands::runDialog()
{
    // The menu closes even when the Run item turns out to be disabled.
    if (menu_.isOpen()) menu_.close();
    if (!menu_.runItem()->isEnabled() || !openRunDialog_) return;
    bar_.holdShown();
    openRunDialog_();
}

bool GlobalKeyCommands::bringModalDialogForward()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return false;
    modal->raise();
    modal->activateWindow();
    return true;
}

}  // namespace nuvolar::app
