#pragma once

#include "dialogs/password/GeneralProtection.h"
#include "dialogs/password/PasswordRules.h"

#include <QMenu>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QAction;

namespace nuvolar::components {
class BarWindow;
class PasswordGate;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigFile;
class ConfigState;
}  // namespace nuvolar::config

namespace nuvolar::platform {
struct Platform;
}

namespace nuvolar::app {

class ExitCommands;

// Commands of the title label's menu that other parts of the bar carry out.
// An empty one leaves its item doing nothing.
struct QuickMenuCommands {
    std::function<bool()> setupShown;  // the setup window is on the screen
    std::function<void()> showSetup;   // show it modeless, brought to the front
    std::function<void()> hideSetup;
    std::function<void()> clearRunList;
    std::function<void()> openStopwatch;
    std::function<void()> editReminder;
    std::function<void()> editAlarm;
    std::function<void()> openAboutBox;
};

// The bar's three small popup menus: the Start button's menu of desktop
// commands, the shutdown menu and the title label's menu with its
// configuration submenu. Each ends with the product's name as a greyed last
// line. The menus open upwards from the bar.
class QuickMenus {
public:
    static constexpr const char* kHintRightClick = "Right Click for configuration menu";
    static constexpr const char* kHintLeftClick = "Left Click for configuration menu";

    QuickMenus(components::BarWindow& bar, components::Prompts& prompts, components::PasswordGate& gate,
               config::ConfigState& state, config::ConfigFile& configFile, const platform::Platform& platform,
               ExitCommands& exit, QuickMenuCommands commands);
    ~QuickMenus();
    QuickMenus(const QuickMenus&) = delete;
    QuickMenus& operator=(const QuickMenus&) = delete;

    // Mouse handlers of the bar's controls; only the right button opens a
    // menu. While "Swap Mouse Buttons" is on the X server's pointer mapping
    // reports the physical left button as the right one, so the label's
    // menu follows the swap by itself.
    void startButtonReleased(Qt::MouseButton button);
    void shutdownButtonReleased(Qt::MouseButton button);
    void titlePressed(Qt::MouseButton button, QPoint globalPosition);

    // The three menus by themselves, from the mouse or from the keyboard (the
    // Menu key on the bar's control), which highlights the first item so
    // that the keyboard focus is on it. The title menu's `anchor` is its
    // bottom-right corner.
    enum class OpenedBy { Mouse, Keyboard };
    void openStartButtonMenu(OpenedBy by = OpenedBy::Mouse);
    void openShutdownMenu(OpenedBy by = OpenedBy::Mouse);
    void openTitleMenu(QPoint anchor, OpenedBy by = OpenedBy::Mouse);

    void startScreenSaver();
    void openTaskList();
    void arrangeIcons();
    void openSetup();
    void loadChosenFile();
    void saveToChosenFile();
    void toggleScreenSaver();
    void toggleMouseSwap();
    void editAlarm();

    // A configuration load's check marks (the bar's configuration host
    // passes them on); the buttons themselves are swapped by the loader.
    void applyDesktopMarks(bool screenSaver, bool mouseButtonsSwapped);
    void applyAlarmMark(bool alarmSet);

    QMenu* startButtonMenu() const { return startButtonMenu_.get(); }
    QMenu* shutdownMenu() const { return shutdownMenu_.get(); }
    QMenu* titleMenu() const { return titleMenu_.get(); }
    QMenu* configurationMenu() const { return configurationMenu_; }
    // An item of any of the menus by its name ("screenSaver", "exit",
    // "load", ...); nullptr for an unknown name.
    QAction* item(std::string_view name) const;
    QAction* exitItem() const { return item("exit"); }

    // One line of a menu table (in the .cpp).
    struct Row;

private:
    enum class Align { Left, Right };

    void buildMenus();
    void addRows(QMenu& menu, const Row* first, const Row* last);
    QAction* addItem(QMenu& menu, const Row& row);
    void connectCommand(QAction* item, const std::function<void()>& command);
    void popUpAbove(QMenu& menu, QPoint anchor, Align align, OpenedBy by);
    void applyMouseSwapHint();

    components::BarWindow& bar_;
    components::Prompts& prompts_;
    components::PasswordGate& gate_;
    config::ConfigState& state_;
    config::ConfigFile& configFile_;
    const platform::Platform& platform_;
    ExitCommands& exit_;
    QuickMenuCommands commands_;
    dialogs::PasswordRules rules_;
    dialogs::GeneralProtection protection_;

    std::unique_ptr<QMenu> startButtonMenu_;
    std::unique_ptr<QMenu> shutdownMenu_;
    std::unique_ptr<QMenu> titleMenu_;
    QMenu* configurationMenu_ = nullptr;  // a submenu of the title menu
    std::map<std::string, QAction*, std::less<>> items_;
};

}  // namespace nuvolar::app
