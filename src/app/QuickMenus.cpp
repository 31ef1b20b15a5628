/*
 * Builds three popup menus and a submenu from constant tables, opens them on a right click, and
 * carries out or forwards the chosen commands. Each table row names the member that receives its
 * QAction and at most one click target: a method here, a hook or an exit command. The constructor
 * fills every item pointer, so the mark methods use them without null checks. The two button
 * handlers do nothing until attachControls() has supplied their widgets. The toggle commands
 * change the configuration state first and then set the check mark from it.
 */
#include "app/QuickMenus.h"

// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigFile.h"
#include "config/ConfigState.h"

#include "app/ExitCommands.h"
#include "components/BarWindow.h"
#include "components/HelpContext.h"
#include "components/PasswordGate.h"
#include "components/Prompts.h"
#include "dialogs/TaskListDialog.h"
#include "platform/Platform.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <iterator>
#include <utility>

namespace nuvolar::app {

namespace {

constexpr int kStartButtonMenuHelp = 92;
constexpr int kShutdownMenuHelp = 31;
constexpr int kTitleMenuHelp = 32;
constexpr int kConfigHelp = 33;
// These two go with the failure boxes of load and save; the Load and Save items themselves carry
// kConfigHelp.
constexpr int kLoadHelp = 24;
constexpr int kSaveHelp = 25;
constexpr const char* kProductName = "Nuvolar";
constexpr const char* kSeparator = "-";

}  // namespace

// Item, Checked and ProductName share the default branch of addRows(), which derives checkable and
// enabled from the kind. The other two create their action in branches of their own.
enum class RowKind { Item, Checked, Separator, ProductName, Submenu };

// One line of a menu: the field that keeps its item, the caption, the help
// context and what a click does (a handler here, a hook, or an exit command).
struct QuickMenus::Row {
    const char* name;
    // A pointer to member, so that a constant table can name the field before an object exists;
    // addRows() applies it to this.
    QAction* QuickMenus::*field;
    const char* caption;
    int helpContext;
    RowKind kind;
    // A row sets at most one of the three targets. addRows() tests them in this order and connects
    // the first that is not null; separators, product name lines and the submenu row leave all
    // three null.
    void (QuickMenus::*click)() = nullptr;
    std::function<void()> QuickMenuCommands::*hook = nullptr;
    void (ExitCommands::*exitClick)() = nullptr;
};

namespace {

using K = RowKind;

// The Start button's menu.
const QuickMenus::Row kStartButtonMenuRows[] = {
    {"runScreenSaver", &QuickMenus::RunScr1, "&Run Screen Saver", kStartButtonMenuHelp, K::Item, &QuickMenus::startScreenSaver},
    {"taskManager", &QuickMenus::TaskMan1, "&Task Manager...", kStartButtonMenuHelp, K::Item, &QuickMenus::openTaskList},
    {"afterTaskManager", &QuickMenus::N16, kSeparator, 0, K::Separator},
    {"arrangeIcons", &QuickMenus::ArrangeIcons1, "&Arrange Icons", kStartButtonMenuHelp, K::Item,
     &QuickMenus::arrangeIcons},
    {"startButtonMenuName", &QuickMenus::StartPopName, kProductName, 0, K::ProductName},
};

// The shutdown menu.
const QuickMenus::Row kShutdownMenuRows[] = {
    {"reboot", &QuickMenus::p2, "Re&boot System", kShutdownMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::reboot},
    {"restart", &QuickMenus::p1, "Re&start Windows", kShutdownMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::restart},
    {"afterRestart", &QuickMenus::N3, kSeparator, 0, K::Separator},
    {"shutDown", &QuickMenus::p0, "Sh&utdown", kShutdownMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::shutDown},
    {"shutdownMenuName", &QuickMenus::N6, kProductName, 0, K::ProductName},
};

// The label menu; the submenu row takes the configuration rows below.
const QuickMenus::Row kTitleMenuRows[] = {
    {"screenSaver", &QuickMenus::miScr1, "&Screen Saver", kTitleMenuHelp, K::Checked, &QuickMenus::toggleScreenSaver},
    {"swapMouseButtons", &QuickMenus::SwapMouse1, "Swap Mouse Buttons", kTitleMenuHelp, K::Checked,
     &QuickMenus::toggleMouseSwap},
    {"afterSwapMouseButtons", &QuickMenus::N14, kSeparator, 0, K::Separator},
    {"configuration", &QuickMenus::mConfigItem, "&Configuration", kTitleMenuHelp, K::Submenu},
    {"afterConfiguration", &QuickMenus::N4, kSeparator, 0, K::Separator},
    {"timer", &QuickMenus::mSW, "&Timer...", kTitleMenuHelp, K::Item, nullptr, &QuickMenuCommands::openStopwatch},
    {"reminder", &QuickMenus::mR, "&Reminder...", kTitleMenuHelp, K::Item, nullptr, &QuickMenuCommands::editReminder},
    {"alarm", &QuickMenus::mA, "A&larm...", kTitleMenuHelp, K::Checked, &QuickMenus::editAlarm},
    {"afterAlarm", &QuickMenus::N2, kSeparator, 0, K::Separator},
    {"exit", &QuickMenus::Lp3, "E&xit Nuvolar", kTitleMenuHelp, K::Item, nullptr, nullptr, &ExitCommands::exitBar},
    {"about", &QuickMenus::Lp2, "&About...", kTitleMenuHelp, K::Item, nullptr, &QuickMenuCommands::openAboutBox},
    {"titleMenuName", &QuickMenus::N5, kProductName, 0, K::ProductName},
};

const QuickMenus::Row kConfigRows[] = {
    {"setup", &QuickMenus::Lp0, "Se&tup...", kConfigHelp, K::Item, &QuickMenus::openSetup},
    {"clearRunList", &QuickMenus::ClrRun1, "&Clear Run list", kConfigHelp, K::Item, nullptr,
     &QuickMenuCommands::clearRunList},
    {"afterClearRunList", &QuickMenus::N10, kSeparator, 0, K::Separator},
    {"load", &QuickMenus::Load1, "&Load...", kConfigHelp, K::Item, &QuickMenus::loadChosenFile},
    {"save", &QuickMenus::Save1, "&Save...", kConfigHelp, K::Item, &QuickMenus::saveToChosenFile},
};

}  // namespace

QuickMenus::QuickMenus(components::BarWindow& bar, components::Prompts& prompts, components::PasswordGate& gate,
                       config::ConfigState& state, config::ConfigFile& configFile,
                       const platform::Platform& platform, ExitCommands& exit, QuickMenuCommands hooks)
    : startButtonMenu_(new QMenu),
      shutdownMenu_(new QMenu),
      titleMenu_(new QMenu),
      bar_(bar),
      prompts_(prompts),
      gate_(gate),
      state_(state),
      configFile_(configFile),
      platform_(platform),
      exit_(exit),
      hooks_(std::move(hooks)),
      rules_(state)
{
    // Must run after hooks_ is filled, because the connections made here keep references into it.
    // Copying is deleted, so those references and the captured this stay tied to one object.
    buildMenus();
}

// The menus have no parent widget (popups are windows of their own), so
// they go with the commands they call.
QuickMenus::~QuickMenus()
{
    // Deleting a menu also deletes the actions it created, which ends their connections. The
    // configuration submenu belongs to titleMenu_, which made it, and must not be deleted
    // separately.
    delete startButtonMenu_;
    delete shutdownMenu_;
    delete titleMenu_;
}

void QuickMenus::buildMenus()
{
    startButtonMenu_->setObjectName("startButtonMenu");
    shutdownMenu_->setObjectName("shutdownMenu");
    titleMenu_->setObjectName("titleMenu");
    components::setHelpContext(shutdownMenu_, kShutdownMenuHelp);
    addRows(*startButtonMenu_, std::begin(kStartButtonMenuRows), std::end(kStartButtonMenuRows));
    addRows(*shutdownMenu_, std::begin(kShutdownMenuRows), std::end(kShutdownMenuRows));
    addRows(*titleMenu_, std::begin(kTitleMenuRows), std::end(kTitleMenuRows));
    // These items exist only once addRows() has run. setChecked() does not emit triggered, the
    // signal the commands are connected to, so setting the first marks runs no command.
    miScr1->setChecked(state_.screenSaverMark);
    SwapMouse1->setChecked(state_.mouseSwapMark);
    mA->setChecked(state_.alarmSet);
}

// Adds one action per row in table order. The Submenu row makes it call itself with kConfigRows;
// that table has no Submenu row, so the recursion stops one level down.
void QuickMenus::addRows(QMenu& menu, const Row* first, const Row* last)
{
    for (const Row* row = first; row != last; ++row) {
        QAction* item = nullptr;
        switch (row->kind) {
        case K::Separator:
            item = menu.addSeparator();
            break;
        case K::Submenu:
            configurationMenu_ = menu.addMenu(row->caption);
            configurationMenu_->setObjectName(row->name);
            addRows(*configurationMenu_, std::begin(kConfigRows), std::end(kConfigRows));
            // The action that stands for the submenu in its parent gets the field, name and help
            // context like other items, so the submenu and its action are both named
            // "configuration".
            item = configurationMenu_->menuAction();
            break;
        default:
            item = menu.addAction(row->caption);
            // Checked gives a checkable, enabled item; Item an enabled one without a mark;
            // ProductName one that is neither, so it is greyed and cannot be chosen.
            item->setCheckable(row->kind == K::Checked);
            item->setEnabled(row->kind != K::ProductName);
            break;
        }
        item->setObjectName(row->name);
        components::setHelpContext(item, row->helpContext);
        this->*(row->field) = item;
        if (row->click != nullptr) {
            // The member pointer is copied into the lambda, so the connection does not depend on
            // the loop's row. It does depend on this, which is why the destructor deletes the
            // menus.
            QObject::connect(item, &QAction::triggered, [this, click = row->click] { (this->*click)(); });
        } else if (row->hook != nullptr) {
            connectHook(item, hooks_.*(row->hook));
        } else if (row->exitClick != nullptr) {
            QObject::connect(item, &QAction::triggered, [this, click = row->exitClick] { (exit_.*click)(); });
        }
    }
}

// Keeps a reference, not a copy, so the hook passed in must outlive the item; a member of hooks_
// does, a temporary would not. Whether it is empty is tested at each click, not when connecting.
void QuickMenus::connectHook(QAction* item, const std::function<void()>& hook)
{
    QObject::connect(item, &QAction::triggered, [&hook] {
        if (hook) {
            hook();
        }
    });
}

// The widgets are held in QPointers, which turn null when a widget is destroyed, so the handlers
// can test them. The hint is set here because the marks were made before a label was known.
void QuickMenus::attachControls(QWidget* startButton, QWidget* shutdownButton, QWidget* title)
{
    startButton_ = startButton;
    shutdownButton_ = shutdownButton;
    title_ = title;
    applyMouseSwapHint();
}

// Menus open upwards from the bar: `anchor` is the bottom-left corner of
// the menu (Left) or its bottom-right corner (Right). The window system
// keeps a menu that would not fit on the screen.
void QuickMenus::popUpAbove(QMenu& menu, QPoint anchor, Align align)
{
    // The size hint is needed because a menu that has not been shown yet has no laid-out size.
    // With anchor (500, 700) and a hint of 120 by 90, Left opens at (500, 610) and Right at (380,
    // 610).
    const QSize size = menu.sizeHint();
    const int left = align == Align::Left ? anchor.x() : anchor.x() - size.width();
    menu.popup(QPoint(left, anchor.y() - size.height()));
}

void QuickMenus::startButtonReleased(Qt::MouseButton button)
{
    if (button != Qt::RightButton || !startButton_) {
        return;
    }
    bar_.holdShown();
    // Only the button's x counts; the y is the bar's top, so the menu's lower edge meets the bar
    // wherever the button sits in it.
    popUpAbove(*startButtonMenu_, QPoint(startButton_->mapToGlobal(QPoint(0, 0)).x(), bar_.barTop()), Align::Left);
}

void QuickMenus::shutdownButtonReleased(Qt::MouseButton button)
{
    if (button != Qt::RightButton || !shutdownButton_) {
        return;
    }
    bar_.holdShown();
    const int screenBottom = platform_.desktop.screenSize().height;
    // Unlike the Start button's menu, this one stands on the bottom of the screen, and its right
    // edge lies at the button's left edge.
    popUpAbove(*shutdownMenu_, QPoint(shutdownButton_->mapToGlobal(QPoint(0, 0)).x(), screenBottom), Align::Right);
}

// The label menu neither stops the hide timer nor keeps the bar shown: the
// pointer is over the bar while it is open, which keeps the bar in place.
void QuickMenus::titlePressed(Qt::MouseButton button, QPoint globalPosition)
{
    if (button != Qt::RightButton) {
        return;
    }
    popUpAbove(*titleMenu_, globalPosition, Align::Right);
}

void QuickMenus::startScreenSaver() { platform_.desktop.startScreenSaver(); }

void QuickMenus::openTaskList()
{
    // A stack object, so each opening gets a new dialog that is destroyed on return; runModal()
    // works on it only within this call.
    dialogs::TaskListDialog taskList(platform_.desktop, bar_.form());
    prompts_.runModal(taskList);
}

void QuickMenus::arrangeIcons() { platform_.desktop.arrangeMinimizedWindows(); }

// Clears the earlier password answer before a new question can be asked. An empty setupShown hook
// counts as "not shown". The gate is asked only if the rules demand it for that state, and a
// refusal hides the setup window and ends the command.
void QuickMenus::openSetup()
{
    bar_.setPasswordAnswer(0);
    const bool shown = hooks_.setupShown && hooks_.setupShown();
    if (rules_.setupAsks(shown) && !gate_.passes()) {
        if (hooks_.hideSetup) {
            hooks_.hideSetup();
        }
        return;
    }
    // The hook is expected to show the window modeless and return; one that blocked would keep the
    // busy cursor until the window closed.
    bar_.setBusyCursor(true);
    if (hooks_.showSetup) {
        hooks_.showSetup();
    }
    bar_.setBusyCursor(false);
}

void QuickMenus::loadChosenFile()
{
    const config::LoadResult loaded = configFile_.loadChosenFile();
    switch (loaded.outcome) {
    case config::LoadOutcome::ConversionError:
        // The conversion's own text, as the standard error box shows it.
        prompts_.message({components::MessageKind::Error, loaded.message, components::kOk, 0, {}});
        break;
    // Both failures use the load help context, even SaveFailed, since the user's command was Load.
    case config::LoadOutcome::Failed:
    case config::LoadOutcome::SaveFailed:
        showFailure(loaded.message, kLoadHelp);
        break;
    // Other outcomes show no message here.
    default:
        break;
    }
}

void QuickMenus::saveToChosenFile()
{
    const config::SaveResult saved = configFile_.saveToChosenFile();
    if (saved.failed()) {
        showFailure(saved.message, kSaveHelp);
    }
}

// Offers Help beside OK, leading to helpContext. Conversion errors bypass this method: they have
// only OK, context 0 and no added line breaks.
void QuickMenus::showFailure(const std::string& text, int helpContext)
{
    prompts_.message({components::MessageKind::Error, "\n" + text + "\n", components::kOk | components::kHelp,
                      helpContext, {}});
}

// The check marks follow the configuration state; a click has already
// toggled the item's own mark, which is set again from the state.
void QuickMenus::toggleScreenSaver()
{
    // The state decides, not the item. From false, a click has already checked the item, the state
    // becomes true and setChecked(true) changes nothing; a direct call without a click ends with
    // the same mark.
    state_.screenSaverMark = !state_.screenSaverMark;
    miScr1->setChecked(state_.screenSaverMark);
    platform_.desktop.setScreenSaverActive(state_.screenSaverMark);
    state_.configChanged = true;
}

void QuickMenus::toggleMouseSwap()
{
    state_.mouseSwapMark = !state_.mouseSwapMark;
    SwapMouse1->setChecked(state_.mouseSwapMark);
    // Must follow setChecked(), because the hint is chosen from the item's mark and would
    // otherwise show the old button when no click had toggled it.
    applyMouseSwapHint();
    platform_.desktop.setMouseButtonsSwapped(state_.mouseSwapMark);
    state_.configChanged = true;
}

// The alarm command may be cancelled, so the mark shows whatever it left.
void QuickMenus::editAlarm()
{
    if (hooks_.editAlarm) {
        hooks_.editAlarm();
    }
    mA->setChecked(state_.alarmSet);
}

// Changes only marks and hint: state_ and the desktop are left alone, and configChanged is not set
// by this call.
void QuickMenus::applyDesktopMarks(bool screenSaver, bool mouseButtonsSwapped)
{
    miScr1->setChecked(screenSaver);
    SwapMouse1->setChecked(mouseButtonsSwapped);
    applyMouseSwapHint();
}

void QuickMenus::applyAlarmMark(bool alarmSet) { mA->setChecked(alarmSet); }

// Reads the item's mark instead of state_, so it also fits values that applyDesktopMarks()
// received as arguments. Without a label it does nothing.
void QuickMenus::applyMouseSwapHint()
{
    if (title_) {
        title_->setToolTip(SwapMouse1->isChecked() ? kHintLeftClick : kHintRightClick);
    }
}

}  // namespace nuvolar::app
