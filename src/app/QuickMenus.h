#pragma once

#include "dialogs/PasswordRules.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;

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

// Commands of the label menu that other parts of the bar carry out. An
// empty hook leaves its item doing nothing.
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
// commands (StartPop), the shutdown menu (Pop) and the title label's menu
// (LblPop) with the configuration submenu (mConfig). Each ends with the
// product's name as a greyed last line. The menus open upwards from the bar.
class QuickMenus {
public:
    static constexpr const char* kHintRightClick = "Right Click for configuration menu";
    static constexpr const char* kHintLeftClick = "Left Click for configuration menu";

    QuickMenus(components::BarWindow& bar, components::Prompts& prompts, components::PasswordGate& gate,
               config::ConfigState& state, config::ConfigFile& configFile, const platform::Platform& platform,
               ExitCommands& exit, QuickMenuCommands hooks);
    ~QuickMenus();
    QuickMenus(const QuickMenus&) = delete;
    QuickMenus& operator=(const QuickMenus&) = delete;

    // The bar's controls the menus open from; the label also shows which
    // mouse button opens its menu.
    void attachControls(QWidget* startButton, QWidget* shutdownButton, QWidget* title);

    // Mouse handlers of the bar's controls; only the right button opens a
    // menu. While "Swap Mouse Buttons" is on the X server's pointer mapping
    // reports the physical left button as the right one, so the label's
    // menu follows the swap by itself.
    void startButtonReleased(Qt::MouseButton button);
    void shutdownButtonReleased(Qt::MouseButton button);
    void titlePressed(Qt::MouseButton button, QPoint globalPosition);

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

    QMenu* startButtonMenu_;
    QMenu* shutdownMenu_;
    QMenu* titleMenu_;
    QMenu* configurationMenu_ = nullptr;

    QAction* RunScr1 = nullptr;
    QAction* TaskMan1 = nullptr;
    QAction* N16 = nullptr;
    QAction* ArrangeIcons1 = nullptr;
    QAction* StartPopName = nullptr;

    QAction* p2 = nullptr;
    QAction* p1 = nullptr;
    QAction* N3 = nullptr;
    QAction* p0 = nullptr;
    QAction* N6 = nullptr;

    QAction* miScr1 = nullptr;
    QAction* SwapMouse1 = nullptr;
    QAction* N14 = nullptr;
    QAction* mConfigItem = nullptr;
    QAction* Lp0 = nullptr;
    QAction* ClrRun1 = nullptr;
    QAction* N10 = nullptr;
    QAction* Load1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* N4 = nullptr;
    QAction* mSW = nullptr;
    QAction* mR = nullptr;
    QAction* mA = nullptr;
    QAction* N2 = nullptr;
    QAction* Lp3 = nullptr;
    QAction* Lp2 = nullptr;
    QAction* N5 = nullptr;

    // One line of a menu table (in the .cpp).
    struct Row;

private:
    enum class Align { Left, Right };

    void buildMenus();
    void addRows(QMenu& menu, const Row* first, const Row* last);
    void connectHook(QAction* item, const std::function<void()>& hook);
    void popUpAbove(QMenu& menu, QPoint anchor, Align align);
    void applyMouseSwapHint();
    void showFailure(const std::string& text, int helpContext);

    components::BarWindow& bar_;
    components::Prompts& prompts_;
    components::PasswordGate& gate_;
    config::ConfigState& state_;
    config::ConfigFile& configFile_;
    const platform::Platform& platform_;
    ExitCommands& exit_;
    QuickMenuCommands hooks_;
    dialogs::PasswordRules rules_;

    QPointer<QWidget> startButton_;
    QPointer<QWidget> shutdownButton_;
    QPointer<QWidget> title_;
};

}  // namespace nuvolar::app
