#pragma once

#include "config/Observers.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QAction;

namespace nuvolar::components {
class BarWindow;
}

namespace nuvolar::config {
class ConfigState;
struct MenuChange;
}  // namespace nuvolar::config

namespace nuvolar::platform {
struct Platform;
}

namespace nuvolar::app {

class ColumnMenu;
class EntryCommands;

// The click handlers of the frame's command items, provided by the parts of
// the bar that own those commands (the Run dialog, the shutdown commands).
// An empty handler makes its item do nothing.
struct StartMenuCommands {
    std::function<void()> openRunDialog;  // "&Run..."
    std::function<void()> shutDown;       // "Sh&utdown"
    std::function<void()> restart;        // "Re&start Windows"
    std::function<void()> reboot;         // "Re&boot System"
};

// The bar's Start menu: the fixed frame of the bar's design, and the entry
// items of the ten groups of the menu model. The Desktop group's entries
// stand in the menu itself ("desktop0" to "desktop14"); groups 1 to 9 have
// thirty created items each in their submenus ("startUp", "group2" to
// "group9"), followed by an "(Empty)" line.
//
// The menu is a view of the model: captions, separators, the items shown,
// the "(Empty)" lines and the group submenus follow every change of the
// model, so whatever changes it (a configuration load, the setup dialog,
// an import) shows at the next opening. "&Run..." follows the option
// "Enable Run", "Sh&utdown..." the option "Exit/Shutdown".
//
// Choosing an entry item runs EntryCommands::launchEntry with the item's
// entry number. F1 on an open menu opens the help file at the
// highlighted item's help context.
class StartMenu {
public:
    StartMenu(const platform::Platform& platform, config::ConfigState& state, components::BarWindow& bar,
              EntryCommands& entries);
    ~StartMenu();
    StartMenu(const StartMenu&) = delete;
    StartMenu& operator=(const StartMenu&) = delete;

    void setCommands(StartMenuCommands commands);
    // Told the entry number whenever an entry item started its program.
    void setEntryStarted(std::function<void(int)> started) { entryStarted_ = std::move(started); }

    // The Start button's click: `startLeft` is the button's left edge in
    // screen coordinates. The menu opens upwards from the bar's top edge.
    void open(int startLeft);
    // Whether the menu is on the screen; close() closes it and its open
    // submenus, choosing nothing.
    bool isOpen() const;
    void close();

    ColumnMenu& menu() const;

    // A frame item by its name ("group2", "groupsSeparator", "desktop0",
    // "run", "restart", "productName", ...); nullptr for an unknown name.
    QAction* item(std::string_view name) const;
    QAction* groupItem(int group) const;   // groups 2 to 9
    QAction* desktopItem(int slot) const;  // slots 0 to 14
    QAction* startUpItem() const { return item("startUp"); }
    QAction* groupsSeparator() const { return item("groupsSeparator"); }
    QAction* runSeparator() const { return item("runSeparator"); }
    QAction* runItem() const { return item("run"); }
    QAction* shutdownSeparator() const { return item("shutdownSeparator"); }
    QAction* shutdownItem() const { return item("shutdown"); }
    QAction* shutDownItem() const { return item("shutDown"); }
    QAction* restartItem() const { return item("restart"); }
    QAction* rebootItem() const { return item("reboot"); }
    QAction* productNameItem() const { return item("productName"); }

    // The item of slot (group, slot): a frame item for group 0, else a
    // created one.
    QAction* entryItem(int group, int slot) const;
    // Groups 1 to 9.
    QAction* emptyItem(int group) const;
    ColumnMenu* groupMenu(int group) const;
    ColumnMenu* shutdownMenu() const;

    // The entry number an entry item carries (30 x group + slot).
    static int entryNumber(const QAction* item);

private:
    void buildFrame();
    void createEntryItems();
    void connectEntry(QAction* item, int number);
    void showModel();
    void showEntry(int group, int slot);
    void showGroup(int group);
    void modelChanged(const config::MenuChange& change);
    void followOptions();
    bool needsColumnBreak() const;
    void showHelp(int context) const;

    const platform::Platform& platform_;
    config::ConfigState& state_;
    components::BarWindow& bar_;
    EntryCommands& entries_;
    StartMenuCommands commands_;
    std::function<void(int)> entryStarted_;

    std::unique_ptr<ColumnMenu> menu_;
    std::map<std::string, QAction*, std::less<>> frame_;
    std::map<std::string, ColumnMenu*, std::less<>> submenus_;
    // [group][slot] for groups 1 to 9; row 0 unused (the Desktop's items are frame items).
    std::array<std::array<QAction*, 30>, 10> created_{};
    std::array<QAction*, 10> emptyItems_{};

    config::Subscription modelSubscription_;
    config::Subscription optionsSubscription_;
};

}  // namespace nuvolar::app
