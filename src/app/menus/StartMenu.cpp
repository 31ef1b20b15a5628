#include "app/menus/StartMenu.h"

#include "app/startup/AfterFirstFrame.h"
#include "components/menu/ColumnMenu.h"
#include "app/commands/EntryCommands.h"
#include "components/BarWindow.h"
#include "config/ConfigState.h"
#include "platform/Platform.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace nuvolar::app {

namespace {

using config::MenuModel;

// Below this screen height a full Start menu (all eight groups and at
// least fourteen Desktop entries) does not fit in one column.
constexpr int kOneColumnMinScreenHeight = 500;
constexpr int kFirstSecondColumnSlot = 5;
constexpr int kFullDesktopSlot = 13;

}  // namespace

StartMenu::StartMenu(const platform::Platform& platform, config::ConfigState& state, components::BarWindow& bar,
                     EntryCommands& entries)
    : platform_(platform), state_(state), bar_(bar), entries_(entries), menu_(std::make_unique<components::ColumnMenu>())
{
    menu_->setObjectName(QStringLiteral("startMenu"));
    menu_->setScreenArea([this] {
        const platform::ScreenSize size = platform_.desktop.screenSize();
        if (size.width > 0 && size.height > 0) {
            const platform::ScreenPoint origin = platform_.desktop.screenOrigin();
            return QRect(origin.x, origin.y, size.width, size.height);
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry() : QRect();
    });
    // Whatever reads or lays out the menu before anything here made its
    // items gets them made first.
    menu_->setItemsOnDemand([this] { buildItems(); });
    QObject::connect(menu_.get(), &components::ColumnMenu::helpRequested, menu_.get(), [this](int context) { showHelp(context); });
    handOnKeyboard();
}

// The keys that leave the open menu: Tab to the bar, a letter to the Run
// dialog's search, which starts with it. The search is "&Run...", so it
// follows "Enable Run".
void StartMenu::handOnKeyboard()
{
    QObject::connect(menu_.get(), &components::ColumnMenu::keyboardLeft, menu_.get(), [this] {
        if (handOff_.focusBar) handOff_.focusBar();
    });
    QObject::connect(menu_.get(), &components::ColumnMenu::typedAhead, menu_.get(), [this] {
        if (handOff_.search && runItem()->isEnabled()) handOff_.search();
    });
}

StartMenu::~StartMenu() = default;

void StartMenu::setCommands(StartMenuCommands commands) { commands_ = std::move(commands); }

void StartMenu::buildItemsAfterFirstFrame(QWidget& window)
{
    runAfterFirstFrame(window, menu_.get(), [this] {
        buildItems();
        menu_->prepareFirstOpening();
    });
}

const StartMenuItems& StartMenu::items() const
{
    if (!items_) {
        items_ = std::make_unique<StartMenuItems>(*menu_, state_, commands_,
                                                  [this](int entryNumber) { chooseEntry(entryNumber); });
    }
    return *items_;
}

void StartMenu::chooseEntry(int entryNumber) const
{
    if (entries_.launchEntry(entryNumber) && entryStarted_) entryStarted_(entryNumber);
}

bool StartMenu::needsColumnBreak() const
{
    return desktopItem(kFullDesktopSlot)->isVisible() && groupItem(MenuModel::kLastGroup)->isVisible() &&
           platform_.desktop.screenSize().height < kOneColumnMinScreenHeight;
}

void StartMenu::open(int startLeft)
{
    bar_.holdShown();
    menu_->setColumnBreak(desktopItem(kFirstSecondColumnSlot), needsColumnBreak());
    groupsSeparator()->setVisible(groupItem(MenuModel::kFirstMenuGroup)->isVisible());
    menu_->popup(QPoint(startLeft, bar_.barTop()));
}

void StartMenu::openByKeyboard(int startLeft)
{
    open(startLeft);
    menu_->highlightFirst();
}

bool StartMenu::isOpen() const { return menu_->isVisible(); }

void StartMenu::close() { menu_->closeMenus(); }

void StartMenu::showHelp(int context) const
{
    const std::string helpFile = platform_.files.helpFile();
    if (context != 0) {
        platform_.help.showContext(helpFile, context);
    } else {
        platform_.help.showContents(helpFile);
    }
}

components::ColumnMenu& StartMenu::menu() const { return *menu_; }

}  // namespace nuvolar::app
