/*
 * Builds the bar's popup menus from constant row tables and carries out what their entries do. The
 * constructor turns each row into a QAction, files it under its name in items_ and connects the
 * target the row names, if it has one. Mouse events, or the open methods called directly, place a
 * menu relative to an anchor, and a click then runs the connected target. The toggle handlers
 * change the configuration state first and then set the check mark from it. Setup and the file
 * commands go through password checks before they act.
 */
#include "app/menus/QuickMenus.h"

// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigFile.h"
#include "config/ConfigState.h"

#include "app/commands/ExitCommands.h"
#include "app/commands/SessionWords.h"
#include "app/commands/LoadFailureReport.h"
#include "components/BarWindow.h"
#include "components/help/HelpContext.h"
#include "components/PasswordGate.h"
#include "components/Prompts.h"
#include "dialogs/desk/TaskListDialog.h"
#include "platform/Platform.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <iterator>
#include <utility>

namespace nuvolar::app {

namespace {

constexpr int kStartButtonMenuHelp = 92;
constexpr int kShutdownMenuHelp = 31;
constexpr int kTitleMenuHelp = 32;
constexpr int kConfigHelp = 33;
constexpr int kSaveHelp = 25;
constexpr const char* kProductName = "Nuvolar";
constexpr const char* kSeparator = "-";

}  // namespace

// The kind decides which QAction addItem makes: just Checked rows can carry a mark, and a
// ProductName row is disabled, so it serves as a caption that cannot be clicked.
enum class RowKind { Item, Checked, Separator, ProductName, Submenu };

// One line of a menu: the item's name, the caption, the help context and
// what a click does (a handler here, a command of another part, or an exit
// command).
struct QuickMenus::Row {
    const char* name;
    const char* caption;
    int helpContext;
    RowKind kind;
    // A table row sets at most one of these three, and addRows connects the first that is not
    // null. The tables fill them by position, so an exit command needs two nullptr before it. A
    // row with none of them, such as a separator, gets no connection.
    void (QuickMenus::*click)() = nullptr;
    std::function<void()> QuickMenuCommands::*command = nullptr;
    void (ExitCommands::*exitClick)() = nullptr;
};

namespace {

using K = RowKind;

// The Start button's menu.
const QuickMenus::Row kStartButtonMenuRows[] = {
    {"runScreenSaver", "&Run Screen Saver", kStartButtonMenuHelp, K::Item, &QuickMenus::startScreenSaver},
    {"taskManager", "&Task Manager...", kStartButtonMenuHelp, K::Item, &QuickMenus::openTaskList},
    {"afterTaskManager", kSeparator, 0, K::Separator},
    {"arrangeIcons", "&Arrange Icons", kStartButtonMenuHelp, K::Item, &QuickMenus::arrangeIcons},
    {"startButtonMenuName", kProductName, 0, K::ProductName},
};

// The shutdown menu.
const QuickMenus::Row kShutdownMenuRows[] = {
    {"reboot", "Re&boot System", kShutdownMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::reboot},
    {"restart", session_words::kRestartCaption, kShutdownMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::restart},
    {"afterRestart", kSeparator, 0, K::Separator},
    {"shutDown", "Sh&utdown", kShutdownMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::shutDown},
    {"shutdownMenuName", kProductName, 0, K::ProductName},
};

// The label menu; the submenu row takes the configuration rows below.
const QuickMenus::Row kTitleMenuRows[] = {
    {"screenSaver", "&Screen Saver", kTitleMenuHelp, K::Checked, &QuickMenus::toggleScreenSaver},
    {"swapMouseButtons", "Swap Mouse Buttons", kTitleMenuHelp, K::Checked, &QuickMenus::toggleMouseSwap},
    {"afterSwapMouseButtons", kSeparator, 0, K::Separator},
    {"configuration", "&Configuration", kTitleMenuHelp, K::Submenu},
    {"afterConfiguration", kSeparator, 0, K::Separator},
    {"timer", "&Timer...", kTitleMenuHelp, K::Item, nullptr, &QuickMenuCommands::openStopwatch},
    {"reminder", "&Reminder...", kTitleMenuHelp, K::Item, nullptr, &QuickMenuCommands::editReminder},
    {"alarm", "A&larm...", kTitleMenuHelp, K::Checked, &QuickMenus::editAlarm},
    {"afterAlarm", kSeparator, 0, K::Separator},
    {"exit", "E&xit Nuvolar", kTitleMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::exitBar},
    {"about", "&About...", kTitleMenuHelp, K::Item, nullptr, &QuickMenuCommands::openAboutBox},
    {"titleMenuName", kProductName, 0, K::ProductName},
};

// Keep Submenu rows out of this table: addItem fills a submenu from it, so one in here would
// recurse without end.
const QuickMenus::Row kConfigRows[] = {
    {"setup", "Se&tup...", kConfigHelp, K::Item, &QuickMenus::openSetup},
    {"clearRunList", "&Clear Run list", kConfigHelp, K::Item, nullptr, &QuickMenuCommands::clearRunList},
    {"afterClearRunList", kSeparator, 0, K::Separator},
    {"load", "&Load...", kConfigHelp, K::Item, &QuickMenus::loadChosenFile},
    {"save", "&Save...", kConfigHelp, K::Item, &QuickMenus::saveToChosenFile},
};

}  // namespace

QuickMenus::QuickMenus(components::BarWindow& bar, components::Prompts& prompts, components::PasswordGate& gate,
                       config::ConfigState& state, config::ConfigFile& configFile, const platform::Platform& platform,
                       ExitCommands& exit, QuickMenuCommands commands)
    : bar_(bar),
      prompts_(prompts),
      gate_(gate),
      state_(state),
      configFile_(configFile),
      platform_(platform),
      exit_(exit),
      commands_(std::move(commands)),
      rules_(state),
      protection_(state, gate),
      startButtonMenu_(std::make_unique<QMenu>()),
      shutdownMenu_(std::make_unique<QMenu>()),
      titleMenu_(std::make_unique<QMenu>())
{
    buildMenus();
}

// The menus have no parent widget (popups are windows of their own), so
// they go with the commands they call.
QuickMenus::~QuickMenus() = default;

void QuickMenus::buildMenus()
{
    startButtonMenu_->setObjectName("startButtonMenu");
    shutdownMenu_->setObjectName("shutdownMenu");
    titleMenu_->setObjectName("titleMenu");
    // Names for screen readers, which read a popup menu by its name.
    startButtonMenu_->setAccessibleName("Start button menu");
    shutdownMenu_->setAccessibleName("Shutdown menu");
    titleMenu_->setAccessibleName("Configuration menu");
    components::setHelpContext(shutdownMenu_.get(), kShutdownMenuHelp);
    addRows(*startButtonMenu_, std::begin(kStartButtonMenuRows), std::end(kStartButtonMenuRows));
    addRows(*shutdownMenu_, std::begin(kShutdownMenuRows), std::end(kShutdownMenuRows));
    addRows(*titleMenu_, std::begin(kTitleMenuRows), std::end(kTitleMenuRows));
    // The rows come before the marks, because item() finds an entry once addRows has stored it.
    // The hint comes last, as it reads the swap mark off the menu entry.
    item("screenSaver")->setChecked(state_.screenSaverMark());
    item("swapMouseButtons")->setChecked(state_.mouseSwapMark());
    item("alarm")->setChecked(state_.isAlarmSet());
    applyMouseSwapHint();
}

void QuickMenus::addRows(QMenu& menu, const Row* first, const Row* last)
{
    for (const Row* row = first; row != last; ++row) {
        // For a Submenu row this call also adds the nested rows, so those entries are in items_
        // before the submenu's own.
        QAction* added = addItem(menu, *row);
        added->setObjectName(row->name);
        components::setHelpContext(added, row->helpContext);
        // emplace keeps the first entry for a name, so a name used twice, in whichever menu, would
        // leave the later entry out of item()'s reach.
        items_.emplace(row->name, added);
        if (row->click != nullptr) {
            QObject::connect(added, &QAction::triggered, [this, click = row->click] { (this->*click)(); });
        } else if (row->command != nullptr) {
            connectCommand(added, commands_.*(row->command));
        } else if (row->exitClick != nullptr) {
            QObject::connect(added, &QAction::triggered, [this, click = row->exitClick] { (exit_.*click)(); });
        }
    }
}

QAction* QuickMenus::addItem(QMenu& menu, const Row& row)
{
    switch (row.kind) {
    case K::Separator: return menu.addSeparator();
    case K::Submenu:
        configurationMenu_ = menu.addMenu(row.caption);
        configurationMenu_->setObjectName(row.name);
        configurationMenu_->setAccessibleName("Configuration");
        addRows(*configurationMenu_, std::begin(kConfigRows), std::end(kConfigRows));
        return configurationMenu_->menuAction();
    default: {
        QAction* added = menu.addAction(row.caption);
        added->setCheckable(row.kind == K::Checked);
        added->setEnabled(row.kind != K::ProductName);
        return added;
    }
    }
}

// Captures the function object by reference, not as a copy, so it must outlive the action, as a
// member of commands_ does; a temporary would dangle. Whether it is empty is checked at the click,
// and an empty one makes the click do nothing.
void QuickMenus::connectCommand(QAction* item, const std::function<void()>& command)
{
    QObject::connect(item, &QAction::triggered, [&command] {
        if (command) {
            command();
        }
    });
}

// Returns null for an unknown name. Callers here use the result at once, so the names they pass
// must match those in the row tables.
QAction* QuickMenus::item(std::string_view name) const
{
    const auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second;
}

// Menus open upwards from the bar: `anchor` is the bottom-left corner of
// the menu (Left) or its bottom-right corner (Right). The window system
// keeps a menu that would not fit on the screen.
void QuickMenus::popUpAbove(QMenu& menu, QPoint anchor, Align align, OpenedBy by)
{
    const QSize size = menu.sizeHint();
    // With an anchor of (500, 700) and a size hint of 120 by 200, Right gives a left edge of 500 -
    // 120 = 380 and Left keeps 500; the top is 700 - 200 = 500 for both.
    const int left = align == Align::Left ? anchor.x() : anchor.x() - size.width();
    menu.popup(QPoint(left, anchor.y() - size.height()));
    // A menu opened from the keyboard starts with its first usable entry active, so the arrow keys
    // and Enter have a place to start; separators and disabled captions are skipped. Otherwise
    // nothing is preselected.
    if (by == OpenedBy::Keyboard) {
        const QList<QAction*> items = menu.actions();
        const auto first = std::find_if(items.begin(), items.end(),
                                        [](const QAction* item) { return !item->isSeparator() && item->isEnabled(); });
        if (first != items.end()) menu.setActiveAction(*first);
    }
}

void QuickMenus::startButtonReleased(Qt::MouseButton button)
{
    if (button == Qt::RightButton) openStartButtonMenu();
}

void QuickMenus::shutdownButtonReleased(Qt::MouseButton button)
{
    if (button == Qt::RightButton) openShutdownMenu();
}

// The label menu neither stops the hide timer nor keeps the bar shown: the
// pointer is over the bar while it is open, which keeps the bar in place.
void QuickMenus::titlePressed(Qt::MouseButton button, QPoint globalPosition)
{
    if (button == Qt::RightButton) openTitleMenu(globalPosition);
}

// Holds the bar shown before the popup opens: the menu's bottom edge sits at the bar's top, so the
// pointer leaves the bar on its way to the entries.
void QuickMenus::openStartButtonMenu(OpenedBy by)
{
    bar_.holdShown();
    popUpAbove(*startButtonMenu_, QPoint(bar_.startButtonLeft(), bar_.barTop()), Align::Left, by);
}

void QuickMenus::openShutdownMenu(OpenedBy by)
{
    bar_.holdShown();
    // The anchor is the lower screen edge, not the bar's top as for the Start button: origin y 0
    // and height 1080 give 1080. The origin is added because the screen need not begin at 0.
    const int screenBottom = platform_.desktop.screenOrigin().y + platform_.desktop.screenSize().height;
    popUpAbove(*shutdownMenu_, QPoint(bar_.shutdownButtonLeft(), screenBottom), Align::Right, by);
}

void QuickMenus::openTitleMenu(QPoint anchor, OpenedBy by) { popUpAbove(*titleMenu_, anchor, Align::Right, by); }

void QuickMenus::startScreenSaver() { platform_.desktop.startScreenSaver(); }

void QuickMenus::openTaskList()
{
    dialogs::TaskListDialog taskList(platform_.desktop, bar_.form());
    prompts_.runModal(taskList);
}

void QuickMenus::arrangeIcons() { platform_.desktop.arrangeMinimizedWindows(); }

void QuickMenus::openSetup()
{
    gate_.forget();
    const bool shown = commands_.setupShown && commands_.setupShown();
    // The gate is asked when the rules demand it for the present shown state. If it does not pass,
    // Setup is hidden, and the method ends before the busy cursor is set.
    if (rules_.setupAsks(shown) && !gate_.passes()) {
        if (commands_.hideSetup) {
            commands_.hideSetup();
        }
        return;
    }
    bar_.setBusyCursor(true);
    if (commands_.showSetup) {
        commands_.showSetup();
    }
    bar_.setBusyCursor(false);
}

// Both file commands replace or write out the whole configuration, which
// "General Protection" guards.
void QuickMenus::loadChosenFile()
{
    // When the protection does not pass, the method ends before a file is chosen, and it shows no
    // message of its own.
    if (!protection_.passes()) return;
    reportLoadFailure(prompts_, configFile_.loadChosenFile());
}

void QuickMenus::saveToChosenFile()
{
    if (!protection_.passes()) return;
    const config::SaveResult saved = configFile_.saveToChosenFile();
    if (saved.failed()) {
        prompts_.showError("\n" + saved.message + "\n", kSaveHelp);
    }
}

// The check marks follow the configuration state; a click has already
// toggled the item's own mark, which is set again from the state.
void QuickMenus::toggleScreenSaver()
{
    state_.setScreenSaverMark(!state_.screenSaverMark());
    item("screenSaver")->setChecked(state_.screenSaverMark());
    platform_.desktop.setScreenSaverActive(state_.screenSaverMark());
}

void QuickMenus::toggleMouseSwap()
{
    state_.setMouseSwapMark(!state_.mouseSwapMark());
    item("swapMouseButtons")->setChecked(state_.mouseSwapMark());
    applyMouseSwapHint();
    platform_.desktop.setMouseButtonsSwapped(state_.mouseSwapMark());
}

// The alarm command may be cancelled, so the mark shows whatever it left.
void QuickMenus::editAlarm()
{
    if (commands_.editAlarm) {
        commands_.editAlarm();
    }
    item("alarm")->setChecked(state_.isAlarmSet());
}

// Shows the given values in the menu without writing the state or the desktop. setChecked does not
// emit triggered, so the toggle handlers do not run from here.
void QuickMenus::applyDesktopMarks(bool screenSaver, bool mouseButtonsSwapped)
{
    item("screenSaver")->setChecked(screenSaver);
    item("swapMouseButtons")->setChecked(mouseButtonsSwapped);
    applyMouseSwapHint();
}

void QuickMenus::applyAlarmMark(bool alarmSet) { item("alarm")->setChecked(alarmSet); }

void QuickMenus::applyMouseSwapHint()
{
    // The hint follows the shown mark, not state_, so it also fits after applyDesktopMarks, where
    // the values come from the caller. Call this after the mark is set, or the hint keeps the old
    // wording.
    bar_.setTitleHint(item("swapMouseButtons")->isChecked() ? kHintLeftClick : kHintRightClick);
}

}  // namespace nuvolar::app
