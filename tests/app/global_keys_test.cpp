// The global keys as the bar answers them: Super alone toggles the Start
// menu, Super+R is "&Run...", both as the mouse would do them.
#include "components/menu/ColumnMenu.h"
#include "app/commands/EntryCommands.h"
#include "app/commands/GlobalKeyCommands.h"
#include "app/menus/StartMenu.h"
#include "config/ConfigState.h"
#include "dialogs/RecordingLauncher.h"
#include "fakes/FakeGlobalKeys.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "fakes/widgets/RecordingGate.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/ClassicMenu.h"
#include "support/QtTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvolar::app {
namespace {

using platform::GlobalKey;

class GlobalKeysTest : public ::testing::Test {
protected:
    GlobalKeysTest()
    {
        // Presses reach commands within press(), so a test can check the menu and the log straight
        // after it. keys is declared last and destroyed first, so this lambda does not outlive
        // commands.
        keys.watch([this](const platform::GlobalKeyPress& press) { commands.take(press); });
    }
    // Runs before the members are destroyed, while the menu still exists. It loops because closing
    // a submenu can leave the menu beneath it as the active popup.
    ~GlobalKeysTest() override
    {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // The bar's log, with the Run dialog's openings written into it.
    std::vector<std::string> log() const { return bar.log; }

    fakes::FakePlatform fake;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    fakes::FakeBarWindow bar;
    fakes::RecordingGate gate;  // grants every question
    dialogs::testing::RecordingLauncher launcher;
    EntryCommands entries{nuvolar::testing::withClassicMenu(state), gate, launcher};
    StartMenu menu{fake.platform, state, bar, entries};
    GlobalKeyCommands commands{menu,
                               bar,
                               [this] { bar.log.push_back("run dialog"); },
                               {[this] { bar.log.push_back("setup"); }, [this] { bar.log.push_back("keyboard on the bar"); },
                                [this] { bar.log.push_back("search"); }}};
    fakes::FakeGlobalKeys keys;
};

TEST_F(GlobalKeysTest, SuperAloneOpensTheStartMenuAndClosesItAgain)
{
    ASSERT_TRUE(keys.press(GlobalKey::StartMenu));
    EXPECT_TRUE(menu.menu().isVisible());
    EXPECT_EQ(log(), (std::vector<std::string>{"holdShown"})) << "the bar slides in and stays, as for a click";

    // A submenu open as well: the tap closes the whole menu.
    menu.menu().activateItem(menu.groupItem(2));
    ASSERT_NE(menu.groupMenu(2), nullptr);
    // The keyboard counts as held here, as in the next test, but an open menu must still close.
    keys.press(GlobalKey::StartMenu, true);
    EXPECT_FALSE(menu.menu().isVisible());
    EXPECT_FALSE(menu.groupMenu(2)->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(GlobalKeysTest, ATapWhileAnotherProgramHoldsTheKeyboardOpensNothing)
{
    keys.press(GlobalKey::StartMenu, true);
    EXPECT_FALSE(menu.menu().isVisible());
    EXPECT_TRUE(log().empty());
}

TEST_F(GlobalKeysTest, SuperROpensTheRunDialogWithTheBarHeldAndClosesTheMenuFirst)
{
    keys.press(GlobalKey::RunDialog);
    EXPECT_EQ(log(), (std::vector<std::string>{"holdShown", "run dialog"}));

    bar.log.clear();
    keys.press(GlobalKey::StartMenu);
    keys.press(GlobalKey::RunDialog);
    EXPECT_FALSE(menu.menu().isVisible());
    // The first hold comes from the Start menu, the second from Super+R; closing the menu in
    // between logs nothing.
    EXPECT_EQ(log(), (std::vector<std::string>{"holdShown", "holdShown", "run dialog"}));
}

// `nuvolar --menu` opens and never closes; `--run` is Super+R's command.
TEST_F(GlobalKeysTest, TheMenuAndRunRequestsOfAnotherProcessOpenWithoutToggling)
{
    commands.openStartMenu();
    EXPECT_TRUE(menu.menu().isVisible());
    commands.openStartMenu();
    EXPECT_TRUE(menu.menu().isVisible()) << "a second request leaves the menu open";
    commands.openRunDialog();
    EXPECT_FALSE(menu.menu().isVisible());
    // Three requests give only two holds: the second openStartMenu() finds the menu open and logs
    // nothing.
    EXPECT_EQ(log(), (std::vector<std::string>{"holdShown", "holdShown", "run dialog"}));

    bar.log.clear();
    // With Run disabled the log stays empty, so the bar is not even held.
    state.options.set(config::Option::EnableRun, false);
    commands.openRunDialog();
    EXPECT_TRUE(log().empty());
}

// Opened from the keyboard, the menu has its first item highlighted, which
// screen readers hear of as the focus.
TEST_F(GlobalKeysTest, TheKeyboardsMenuOpensWithItsFirstItemHighlighted)
{
    keys.press(GlobalKey::StartMenu);
    EXPECT_EQ(menu.menu().activeAction(), menu.groupItem(2));
    commands.take({GlobalKey::StartMenu, false});
    commands.openStartMenu();
    EXPECT_EQ(menu.menu().activeAction(), menu.groupItem(2));

    menu.close();
    menu.open(bar.startButtonLeft());
    EXPECT_EQ(menu.menu().activeAction(), nullptr) << "a click opens it without a highlight";
}

// `nuvolar --setup` and `--focus` close the Start menu first; the search
// (a letter typed in the open menu) is "&Run..." with the text.
TEST_F(GlobalKeysTest, TheSetupFocusAndSearchRequestsDoTheirCommands)
{
    commands.openStartMenu();
    commands.openSetup();
    EXPECT_FALSE(menu.isOpen());
    commands.openStartMenu();
    commands.focusBar();
    EXPECT_FALSE(menu.isOpen());
    commands.search();
    EXPECT_EQ(log(), (std::vector<std::string>{"holdShown", "setup", "holdShown", "keyboard on the bar", "holdShown",
                                               "search"}));

    bar.log.clear();
    state.options.set(config::Option::EnableRun, false);
    commands.search();
    EXPECT_TRUE(log().empty());
}

TEST_F(GlobalKeysTest, SuperRDoesNothingWhileRunIsDisabled)
{
    state.options.set(config::Option::EnableRun, false);
    keys.press(GlobalKey::RunDialog);
    EXPECT_TRUE(log().empty());
}

// The mouse cannot reach the bar past a modal dialog; neither can the keys.
TEST_F(GlobalKeysTest, WhileADialogWaitsTheKeysOpenNothing)
{
    QDialog dialog;
    bool pressed = false;
    QTimer::singleShot(0, &dialog, [&] {
        keys.press(GlobalKey::StartMenu);
        keys.press(GlobalKey::RunDialog);
        commands.openSetup();
        commands.focusBar();
        commands.search();
        pressed = true;
        dialog.reject();
    });
    dialog.exec();
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(menu.menu().isVisible());
    EXPECT_TRUE(log().empty());
}

}  // namespace
}  // namespace nuvolar::app
