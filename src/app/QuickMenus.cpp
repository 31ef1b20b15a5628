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

constexpr int kStartPopHelp = 92;
constexpr int kPopHelp = 31;
constexpr int kLblPopHelp = 32;
constexpr int kConfigHelp = 33;
constexpr int kLoadHelp = 24;
constexpr int kSaveHelp = 25;
constexpr const char* kProductName = "Nuvolar";
constexpr const char* kSeparator = "-";

}  // namespace

enum class RowKind { Item, Checked, Separator, ProductName, Submenu };

// One line of a menu: the field that keeps its item, the caption, the help
// context and what a click does (a handler here, a hook, or an exit command).
struct QuickMenus::Row {
    const char* name;
    QAction* QuickMenus::*field;
    const char* caption;
    int helpContext;
    RowKind kind;
    void (QuickMenus::*click)() = nullptr;
    std::function<void()> QuickMenuHooks::*hook = nullptr;
    void (ExitCommands::*exitClick)() = nullptr;
};

namespace {

using K = RowKind;

// The Start button's menu.
const QuickMenus::Row kStartPopRows[] = {
    {"RunScr1", &QuickMenus::RunScr1, "&Run Screen Saver", kStartPopHelp, K::Item, &QuickMenus::RunScr1Click},
    {"TaskMan1", &QuickMenus::TaskMan1, "&Task Manager...", kStartPopHelp, K::Item, &QuickMenus::TaskMan1Click},
    {"N16", &QuickMenus::N16, kSeparator, 0, K::Separator},
    {"ArrangeIcons1", &QuickMenus::ArrangeIcons1, "&Arrange Icons", kStartPopHelp, K::Item,
     &QuickMenus::ArrangeIcons1Click},
    {"StartPopName", &QuickMenus::StartPopName, kProductName, 0, K::ProductName},
};

// The shutdown menu.
const QuickMenus::Row kPopRows[] = {
    {"p2", &QuickMenus::p2, "Re&boot System", kPopHelp, K::Item, nullptr, nullptr, &ExitCommands::p2Click},
    {"p1", &QuickMenus::p1, "Re&start Windows", kPopHelp, K::Item, nullptr, nullptr, &ExitCommands::p1Click},
    {"N3", &QuickMenus::N3, kSeparator, 0, K::Separator},
    {"p0", &QuickMenus::p0, "Sh&utdown", kPopHelp, K::Item, nullptr, nullptr, &ExitCommands::p0Click},
    {"N6", &QuickMenus::N6, kProductName, 0, K::ProductName},
};

// The label menu; the submenu row takes the configuration rows below.
const QuickMenus::Row kLblPopRows[] = {
    {"miScr1", &QuickMenus::miScr1, "&Screen Saver", kLblPopHelp, K::Checked, &QuickMenus::miScr1Click},
    {"SwapMouse1", &QuickMenus::SwapMouse1, "Swap Mouse Buttons", kLblPopHelp, K::Checked,
     &QuickMenus::SwapMouse1Click},
    {"N14", &QuickMenus::N14, kSeparator, 0, K::Separator},
    {"mConfig", &QuickMenus::mConfigItem, "&Configuration", kLblPopHelp, K::Submenu},
    {"N4", &QuickMenus::N4, kSeparator, 0, K::Separator},
    {"mSW", &QuickMenus::mSW, "&Timer...", kLblPopHelp, K::Item, nullptr, &QuickMenuHooks::mSWClick},
    {"mR", &QuickMenus::mR, "&Reminder...", kLblPopHelp, K::Item, nullptr, &QuickMenuHooks::mRClick},
    {"mA", &QuickMenus::mA, "A&larm...", kLblPopHelp, K::Checked, &QuickMenus::mAClick},
    {"N2", &QuickMenus::N2, kSeparator, 0, K::Separator},
    {"Lp3", &QuickMenus::Lp3, "E&xit Nuvolar", kLblPopHelp, K::Item, nullptr, nullptr, &ExitCommands::Lp3Click},
    {"Lp2", &QuickMenus::Lp2, "&About...", kLblPopHelp, K::Item, nullptr, &QuickMenuHooks::Lp2Click},
    {"N5", &QuickMenus::N5, kProductName, 0, K::ProductName},
};

const QuickMenus::Row kConfigRows[] = {
    {"Lp0", &QuickMenus::Lp0, "Se&tup...", kConfigHelp, K::Item, &QuickMenus::Lp0Click},
    {"ClrRun1", &QuickMenus::ClrRun1, "&Clear Run list", kConfigHelp, K::Item, nullptr,
     &QuickMenuHooks::ClrRun1Click},
    {"N10", &QuickMenus::N10, kSeparator, 0, K::Separator},
    {"Load1", &QuickMenus::Load1, "&Load...", kConfigHelp, K::Item, &QuickMenus::Load1Click},
    {"Save1", &QuickMenus::Save1, "&Save...", kConfigHelp, K::Item, &QuickMenus::Save1Click},
};

}  // namespace

QuickMenus::QuickMenus(components::BarWindow& bar, components::Prompts& prompts, components::PasswordGate& gate,
                       config::ConfigState& state, config::ConfigFile& configFile,
                       const platform::Platform& platform, ExitCommands& exit, QuickMenuHooks hooks)
    : StartPop(new QMenu),
      Pop(new QMenu),
      LblPop(new QMenu),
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
    buildMenus();
}

// The menus have no parent widget (popups are windows of their own), so
// they go with the commands they call.
QuickMenus::~QuickMenus()
{
    delete StartPop;
    delete Pop;
    delete LblPop;
}

void QuickMenus::buildMenus()
{
    StartPop->setObjectName("StartPop");
    Pop->setObjectName("Pop");
    LblPop->setObjectName("LblPop");
    components::setHelpContext(Pop, kPopHelp);
    addRows(*StartPop, std::begin(kStartPopRows), std::end(kStartPopRows));
    addRows(*Pop, std::begin(kPopRows), std::end(kPopRows));
    addRows(*LblPop, std::begin(kLblPopRows), std::end(kLblPopRows));
    miScr1->setChecked(state_.screenSaverMark);
    SwapMouse1->setChecked(state_.mouseSwapMark);
    mA->setChecked(state_.AlarmSet);
}

void QuickMenus::addRows(QMenu& menu, const Row* first, const Row* last)
{
    for (const Row* row = first; row != last; ++row) {
        QAction* item = nullptr;
        switch (row->kind) {
        case K::Separator:
            item = menu.addSeparator();
            break;
        case K::Submenu:
            mConfig = menu.addMenu(row->caption);
            mConfig->setObjectName(row->name);
            addRows(*mConfig, std::begin(kConfigRows), std::end(kConfigRows));
            item = mConfig->menuAction();
            break;
        default:
            item = menu.addAction(row->caption);
            item->setCheckable(row->kind == K::Checked);
            item->setEnabled(row->kind != K::ProductName);
            break;
        }
        item->setObjectName(row->name);
        components::setHelpContext(item, row->helpContext);
        this->*(row->field) = item;
        if (row->click != nullptr) {
            QObject::connect(item, &QAction::triggered, [this, click = row->click] { (this->*click)(); });
        } else if (row->hook != nullptr) {
            connectHook(item, hooks_.*(row->hook));
        } else if (row->exitClick != nullptr) {
            QObject::connect(item, &QAction::triggered, [this, click = row->exitClick] { (exit_.*click)(); });
        }
    }
}

void QuickMenus::connectHook(QAction* item, const std::function<void()>& hook)
{
    QObject::connect(item, &QAction::triggered, [&hook] {
        if (hook) {
            hook();
        }
    });
}

void QuickMenus::attachControls(QWidget* Start, QWidget* CSht, QWidget* Lbl)
{
    Start_ = Start;
    CSht_ = CSht;
    Lbl_ = Lbl;
    applyMouseSwapHint();
}

// Menus open upwards from the bar: `anchor` is the bottom-left corner of
// the menu (Left) or its bottom-right corner (Right). The window system
// keeps a menu that would not fit on the screen.
void QuickMenus::popUpAbove(QMenu& menu, QPoint anchor, Align align)
{
    const QSize size = menu.sizeHint();
    const int left = align == Align::Left ? anchor.x() : anchor.x() - size.width();
    menu.popup(QPoint(left, anchor.y() - size.height()));
}

void QuickMenus::StartMouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton || !Start_) {
        return;
    }
    bar_.holdShown();
    popUpAbove(*StartPop, QPoint(Start_->mapToGlobal(QPoint(0, 0)).x(), bar_.barTop()), Align::Left);
}

void QuickMenus::CShtMouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton || !CSht_) {
        return;
    }
    bar_.holdShown();
    const int screenBottom = platform_.desktop.screenSize().height;
    popUpAbove(*Pop, QPoint(CSht_->mapToGlobal(QPoint(0, 0)).x(), screenBottom), Align::Right);
}

// The label menu neither stops the hide timer nor keeps the bar shown: the
// pointer is over the bar while it is open, which keeps the bar in place.
void QuickMenus::LblMouseDown(Qt::MouseButton button, QPoint globalPosition)
{
    if (button != Qt::RightButton) {
        return;
    }
    popUpAbove(*LblPop, globalPosition, Align::Right);
}

void QuickMenus::RunScr1Click() { platform_.desktop.startScreenSaver(); }

void QuickMenus::TaskMan1Click()
{
    dialogs::TaskListDialog taskList(platform_.desktop, bar_.form());
    prompts_.runModal(taskList);
}

void QuickMenus::ArrangeIcons1Click() { platform_.desktop.arrangeMinimizedWindows(); }

void QuickMenus::Lp0Click()
{
    bar_.setTag(0);
    const bool shown = hooks_.setupShown && hooks_.setupShown();
    if (rules_.setupAsks(shown) && !gate_.passes()) {
        if (hooks_.hideSetup) {
            hooks_.hideSetup();
        }
        return;
    }
    bar_.setBusyCursor(true);
    if (hooks_.showSetup) {
        hooks_.showSetup();
    }
    bar_.setBusyCursor(false);
}

void QuickMenus::Load1Click()
{
    const config::LoadResult loaded = configFile_.Load1Click();
    switch (loaded.outcome) {
    case config::LoadOutcome::ConversionError:
        // The conversion's own text, as the standard error box shows it.
        prompts_.message({components::MessageKind::Error, loaded.message, components::kOk, 0, {}});
        break;
    case config::LoadOutcome::Failed:
    case config::LoadOutcome::SaveFailed:
        showFailure(loaded.message, kLoadHelp);
        break;
    default:
        break;
    }
}

void QuickMenus::Save1Click()
{
    const config::SaveResult saved = configFile_.Save1Click();
    if (saved.failed()) {
        showFailure(saved.message, kSaveHelp);
    }
}

void QuickMenus::showFailure(const std::string& text, int helpContext)
{
    prompts_.message({components::MessageKind::Error, "\n" + text + "\n", components::kOk | components::kHelp,
                      helpContext, {}});
}

// The check marks follow the configuration state; a click has already
// toggled the item's own mark, which is set again from the state.
void QuickMenus::miScr1Click()
{
    state_.screenSaverMark = !state_.screenSaverMark;
    miScr1->setChecked(state_.screenSaverMark);
    platform_.desktop.setScreenSaverActive(state_.screenSaverMark);
    state_.ConfigChanged = true;
}

void QuickMenus::SwapMouse1Click()
{
    state_.mouseSwapMark = !state_.mouseSwapMark;
    SwapMouse1->setChecked(state_.mouseSwapMark);
    applyMouseSwapHint();
    platform_.desktop.setMouseButtonsSwapped(state_.mouseSwapMark);
    state_.ConfigChanged = true;
}

// The alarm command may be cancelled, so the mark shows whatever it left.
void QuickMenus::mAClick()
{
    if (hooks_.mAClick) {
        hooks_.mAClick();
    }
    mA->setChecked(state_.AlarmSet);
}

void QuickMenus::applyDesktopMarks(bool screenSaver, bool mouseButtonsSwapped)
{
    miScr1->setChecked(screenSaver);
    SwapMouse1->setChecked(mouseButtonsSwapped);
    applyMouseSwapHint();
}

void QuickMenus::applyAlarmMark(bool alarmSet) { mA->setChecked(alarmSet); }

void QuickMenus::applyMouseSwapHint()
{
    if (Lbl_) {
        Lbl_->setToolTip(SwapMouse1->isChecked() ? kHintLeftClick : kHintRightClick);
    }
}

}  // namespace nuvolar::app
