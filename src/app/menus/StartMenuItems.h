#pragma once

#include "config/MenuModel.h"
#include "config/Observers.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QAction;

namespace nuvolar::components {
class ColumnMenu;
}

namespace nuvolar::config {
class ConfigState;
struct MenuChange;
}  // namespace nuvolar::config

namespace nuvolar::app {


// The click handlers of the frame's command items, provided by the parts of
// the bar that own those commands (the Run dialog, the shutdown commands).
// An empty handler makes its item do nothing.
struct StartMenuCommands {
    std::function<void()> openRunDialog;  // "&Run..."
    std::function<void()> shutDown;       // "Sh&utdown"
    std::function<void()> restart;        // "Re&start Shell"
    std::function<void()> reboot;         // "Re&boot System"
};

// The items of the Start menu, made in the menu given to the constructor:
// the fixed frame of the bar's design with its group submenus, and the
// thirty created entry items and the "(Empty)" line of each of groups 1 to
// 9. From then on they show the menu model and the options "Enable Run" and
// "Exit/Shutdown", following every change.
//
// A chosen entry item calls `chooseEntry` with its entry number; a chosen
// command item runs its handler of `commands`, read at the time of the
// click.
class StartMenuItems {
public:
    StartMenuItems(components::ColumnMenu& menu, config::ConfigState& state, const StartMenuCommands& commands,
                   std::function<void(int entryNumber)> chooseEntry);
    StartMenuItems(const StartMenuItems&) = delete;
    StartMenuItems& operator=(const StartMenuItems&) = delete;

    // A frame item by its name; nullptr for an unknown name.
    QAction* item(std::string_view name) const;
    QAction* groupItem(int group) const;   // groups 2 to 9
    QAction* desktopItem(int slot) const;  // slots 0 to 14
    QAction* entryItem(int group, int slot) const;
    QAction* emptyItem(int group) const;  // groups 1 to 9
    components::ColumnMenu* groupMenu(int group) const;
    components::ColumnMenu* shutdownMenu() const;

    static int entryNumber(const QAction* item);

private:
    void buildFrame();
    void createEntryItems();
    void connectEntry(components::ColumnMenu& holder, QAction* item, int number);
    void showModel();
    void showEntry(int group, int slot);
    void showGroup(int group);
    void modelChanged(const config::MenuChange& change);
    void showWholeGroup(int group);
    void followOptions();

    components::ColumnMenu& menu_;
    config::ConfigState& state_;
    const StartMenuCommands& commands_;
    std::function<void(int)> chooseEntry_;

    std::map<std::string, QAction*, std::less<>> frame_;
    std::map<std::string, components::ColumnMenu*, std::less<>> submenus_;
    // [group][slot] for groups 1 to 9; row 0 unused (the Desktop's items are frame items).
    std::array<std::array<QAction*, config::MenuModel::kSlotsPerGroup>, config::MenuModel::kGroupCount> created_{};
    std::array<QAction*, config::MenuModel::kGroupCount> emptyItems_{};

    config::Subscription modelSubscription_;
    config::Subscription optionsSubscription_;
};

}  // namespace nuvolar::app
