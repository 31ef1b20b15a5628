#pragma once

#include "app/menus/StartMenuItems.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QAction;
class QWidget;

namespace nuvolar::components {
class ColumnMenu;
class BarWindow;
}

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::platform {
struct Platform;
}

namespace nuvolar::app {

class EntryCommands;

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
// The items (StartMenuItems) are made when they are first needed: at the
// first opening, the first look-up of an item, or when the menu is first
// read or laid out (assistive technology reading it, say), or once the bar
// has drawn its first frame (buildItemsAfterFirstFrame), whichever comes
// first. Made, they show the model as it is then.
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
    // Where the keys that leave the open menu go on to: the bar (Tab), and
    // the Run dialog's search (a letter that is no accelerator of the open
    // menu, only while "&Run..." is enabled), which gets that letter and
    // those typed after it.
    struct HandOff {
        std::function<void()> focusBar;
        std::function<void()> search;
    };
    void setHandOff(HandOff handOff) { handOff_ = std::move(handOff); }
    // Told the entry number whenever an entry item started its program.
    void setEntryStarted(std::function<void(int)> started) { entryStarted_ = std::move(started); }

    // Makes the items from the event loop right after `window` first
    // reached the screen, unless something needed them before: their
    // making never delays the bar's first frame, nor the first click.
    void buildItemsAfterFirstFrame(QWidget& window);
    // Makes the items now, if they are not made yet.
    void buildItems() const { items(); }
    bool itemsBuilt() const { return items_ != nullptr; }

    // The Start button's click: `startLeft` is the button's left edge in
    // screen coordinates. The menu opens upwards from the bar's top edge.
    void open(int startLeft);
    // The same from the keyboard (Super, Enter on the Start button): the
    // first item is highlighted, so the keyboard focus is on it.
    void openByKeyboard(int startLeft);
    // Whether the menu is on the screen; close() closes it and its open
    // submenus, choosing nothing.
    bool isOpen() const;
    void close();

    components::ColumnMenu& menu() const;

    // A frame item by its name ("group2", "groupsSeparator", "desktop0",
    // "run", "restart", "productName", ...); nullptr for an unknown name.
    QAction* item(std::string_view name) const { return items().item(name); }
    QAction* groupItem(int group) const { return items().groupItem(group); }    // groups 2 to 9
    QAction* desktopItem(int slot) const { return items().desktopItem(slot); }  // slots 0 to 14
    QAction* groupsSeparator() const { return item("groupsSeparator"); }
    QAction* runItem() const { return item("run"); }

    // The item of slot (group, slot): a frame item for group 0, else a
    // created one.
    QAction* entryItem(int group, int slot) const { return items().entryItem(group, slot); }
    // Groups 1 to 9.
    QAction* emptyItem(int group) const { return items().emptyItem(group); }
    components::ColumnMenu* groupMenu(int group) const { return items().groupMenu(group); }
    components::ColumnMenu* shutdownMenu() const { return items().shutdownMenu(); }

    // The entry number an entry item carries (30 x group + slot).
    static int entryNumber(const QAction* item) { return StartMenuItems::entryNumber(item); }

private:
    const StartMenuItems& items() const;
    void chooseEntry(int entryNumber) const;
    bool needsColumnBreak() const;
    void showHelp(int context) const;
    void handOnKeyboard();

    const platform::Platform& platform_;
    config::ConfigState& state_;
    components::BarWindow& bar_;
    EntryCommands& entries_;
    StartMenuCommands commands_;
    HandOff handOff_;
    std::function<void(int)> entryStarted_;

    std::unique_ptr<components::ColumnMenu> menu_;
    // Made at the first need, from const look-ups too.
    mutable std::unique_ptr<StartMenuItems> items_;
};

}  // namespace nuvolar::app
