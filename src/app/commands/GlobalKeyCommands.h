#pragma once

#include "platform/GlobalKeys.h"

#include <functional>

namespace nuvolar::components {
class BarWindow;
}

namespace nuvolar::app {

class StartMenu;

// What the global keys and `nuvolar --menu` / `--run` do, as the mouse
// would: Super alone is a click on the Start button (or closes the open
// Start menu), Super+R and --run are "&Run..." and do nothing while "Enable
// Run" is off, --menu opens the Start menu. Both slide the bar in and keep
// it shown while the menu or dialog is open. While one of the bar's dialogs
// waits for an answer, where the mouse could not reach the bar either, the
// keys only bring that dialog forward.
class GlobalKeyCommands {
public:
    GlobalKeyCommands(StartMenu& menu, components::BarWindow& bar, std::function<void()> openRunDialog);
    GlobalKeyCommands(const GlobalKeyCommands&) = delete;
    GlobalKeyCommands& operator=(const GlobalKeyCommands&) = delete;

    void take(const platform::GlobalKeyPress& press);
    // The requests of `nuvolar --menu` and `--run`.
    void openStartMenu();
    void openRunDialog();

private:
    void toggleStartMenu(bool keyboardHeld);
    void runDialog();
    bool bringModalDialogForward();

    StartMenu& menu_;
    components::BarWindow& bar_;
    std::function<void()> openRunDialog_;
};

}  // namespace nuvolar::app
