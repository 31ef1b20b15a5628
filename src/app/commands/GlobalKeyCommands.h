#pragma once

#include "platform/GlobalKeys.h"

#include <functional>

namespace nuvolar::components {
class BarWindow;
}

namespace nuvolar::app {

class StartMenu;

// What `nuvolar --setup` and `--focus` ask of the bar: the label menu's
// "Se&tup..." (behind its password), and the keyboard on the bar itself.
// A search is the Run dialog opened for the letters typed in the Start
// menu, which go there.
struct BarRequests {
    std::function<void()> openSetup;
    std::function<void()> focusBar;
    std::function<void()> search;
};

// What the global keys and `nuvolar --menu` / `--run` / `--setup` /
// `--focus` do, as the mouse would: Super alone is a click on the Start
// button (or closes the open Start menu), Super+R and --run are "&Run..."
// and do nothing while "Enable Run" is off, --menu opens the Start menu,
// --setup is "Se&tup...", --focus gives the bar the keyboard. They slide
// the bar in and keep it shown while the menu or dialog is open. A menu
// opened from the keyboard has its first item highlighted. While one of
// the bar's dialogs waits for an answer, where the mouse could not reach
// the bar either, the keys only bring that dialog forward.
class GlobalKeyCommands {
public:
    GlobalKeyCommands(StartMenu& menu, components::BarWindow& bar, std::function<void()> openRunDialog,
                      BarRequests requests = {});
    GlobalKeyCommands(const GlobalKeyCommands&) = delete;
    GlobalKeyCommands& operator=(const GlobalKeyCommands&) = delete;

    void take(const platform::GlobalKeyPress& press);
    // The requests of `nuvolar --menu`, `--run`, `--setup` and `--focus`.
    void openStartMenu();
    void openRunDialog();
    void openSetup();
    void focusBar();
    // The Run dialog for the letters typed in the Start menu.
    void search();

private:
    void toggleStartMenu(bool keyboardHeld);
    void runDialog();
    bool bringModalDialogForward();

    StartMenu& menu_;
    components::BarWindow& bar_;
    std::function<void()> openRunDialog_;
    BarRequests requests_;
};

}  // namespace nuvolar::app
