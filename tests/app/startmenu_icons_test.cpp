/*
 * Checks which icons the Start menu's items get, and that they come and go with the loading, the
 * model and the ShowIcons option. The fixture offers a theme of single-colour icons and a small
 * table of programs, so a test recognises an icon by its colour. StartMenuIcons ties the menu, the
 * configuration and the loaded icons together; the tests create it both before and after
 * icons.load(), and either order has to work. Menu sizes are compared as well, since icons may
 * widen a menu but not make its rows taller.
 */
#include "app/commands/EntryCommands.h"
#include "app/menus/StartMenu.h"
#include "app/menus/StartMenuIcons.h"
#include "components/icons/ProgramIcons.h"
#include "components/look/ClassicStyle.h"
#include "components/menu/ColumnMenu.h"
#include "config/ConfigState.h"
#include "dialogs/RecordingLauncher.h"
#include "fakes/FakeIconSources.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "fakes/widgets/RecordingGate.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/ClassicMenu.h"
#include "support/QtTestApplication.h"
#include "support/TestIconTheme.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace nuvolar::app {
namespace {

using config::Option;
using widget_testing::TestIconTheme;

// The classic Start menu (Calculator, Notepad, ... in Accessories) with
// icons for some of its programs in the test's theme.
class StartMenuIconsTest : public ::testing::Test {
protected:
    // The application takes ownership of the style. It is set before the first menu is measured,
    // because the sizes compared below depend on it.
    static void SetUpTestSuite() { QApplication::setStyle(new components::ClassicStyle); }

    StartMenuIconsTest()
    {
        sources.theme.name = TestIconTheme::kName;
        // Two ways to an icon are set up. CALC.EXE stands for "calculator", whose installed
        // application names "accessories-calculator"; NOTEPAD.EXE stands for "notepad", which has
        // no such application and is found in the theme by its own name.
        platform::InstalledApplication calculator;
        calculator.id = "org.example.Calculator.desktop";
        calculator.program = "calculator";
        calculator.icon = "accessories-calculator";
        sources.applications.installed = {calculator};
        sources.programs.programs = {{"CALC.EXE", "calculator"}, {"NOTEPAD.EXE", "notepad"}};
    }

    QIcon iconOf(int group, int slot) const { return startMenu.entryItem(group, slot)->icon(); }
    static QRgb colourOf(const QIcon& icon) { return TestIconTheme::colourOf(icon); }
    static QRgb rgb(Qt::GlobalColor colour) { return TestIconTheme::rgb(colour); }

    // Members are made in the order they stand here, so the theme and the sources must come before
    // `icons`, and `state` and `entries` before `startMenu`.
    TestIconTheme theme{{{"apps/accessories-calculator", Qt::blue},
                         {"apps/notepad", Qt::green},
                         {"places/folder", Qt::gray}}};
    fakes::FakeIconSources sources;
    components::ProgramIcons icons{{sources.applications, sources.theme, sources.programs}};
    fakes::FakePlatform fake;
    platform::SodiumPasswordHashing hashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", hashing};
    fakes::FakeBarWindow bar;
    fakes::RecordingGate gate;
    dialogs::testing::RecordingLauncher launcher;
    EntryCommands entries{nuvolar::testing::withClassicMenu(state), gate, launcher};
    StartMenu startMenu{fake.platform, state, bar, entries};
};

TEST_F(StartMenuIconsTest, EntriesShowTheirProgramsIconsAndGroupsAFolderOnceLoaded)
{
    StartMenuIcons menuIcons(startMenu, state, icons);
    EXPECT_TRUE(iconOf(2, 0).isNull()) << "nothing before the icons are loaded";
    // Kept from before the loading, to show afterwards that the menu has become wider but not
    // higher.
    const QSize before = startMenu.groupMenu(2)->sizeHint();

    icons.load();
    EXPECT_EQ(colourOf(iconOf(2, 0)), rgb(Qt::blue)) << "Calculator: its desktop entry's icon";
    EXPECT_EQ(colourOf(iconOf(2, 1)), rgb(Qt::green)) << "Notepad: the theme's icon named after it";
    EXPECT_TRUE(iconOf(2, 2).isNull()) << "Write: none";
    EXPECT_EQ(colourOf(startMenu.groupItem(2)->icon()), rgb(Qt::gray));
    EXPECT_EQ(colourOf(startMenu.item("startUp")->icon()), rgb(Qt::gray));
    EXPECT_TRUE(startMenu.entryItem(1, 0)->icon().isNull()) << "no entry in the slot";
    EXPECT_GT(startMenu.groupMenu(2)->sizeHint().width(), before.width());
    EXPECT_EQ(startMenu.groupMenu(2)->sizeHint().height(), before.height()) << "rows keep their height";
}

TEST_F(StartMenuIconsTest, IconsFollowTheModelAndTheOption)
{
    icons.load();
    StartMenuIcons menuIcons(startMenu, state, icons);
    // Slot 2 held Write, which had no icon. The new command line finds Notepad's, and the argument
    // after the program does not get in the way.
    state.menu.setCommandLine(2, 2, "NOTEPAD.EXE letter.wri");
    EXPECT_EQ(colourOf(iconOf(2, 2)), rgb(Qt::green));
    // The command line still names Notepad; the description alone makes it a line.
    state.menu.setDescription(2, 2, "-");
    EXPECT_TRUE(iconOf(2, 2).isNull()) << "a separator line has none";

    const QSize withIcons = startMenu.groupMenu(2)->sizeHint();
    state.options.set(Option::ShowIcons, false);
    EXPECT_TRUE(iconOf(2, 0).isNull());
    EXPECT_TRUE(startMenu.groupItem(2)->icon().isNull());
    EXPECT_LT(startMenu.groupMenu(2)->sizeHint().width(), withIcons.width());
    state.options.set(Option::ShowIcons, true);
    EXPECT_EQ(colourOf(iconOf(2, 0)), rgb(Qt::blue));
}

TEST_F(StartMenuIconsTest, WithIconsOffTheMenuIsTheOneWithoutIcons)
{
    // Measured before the icons are loaded or tied to the menu, as the sizes to return to.
    const QSize plain = startMenu.menu().sizeHint();
    const QSize plainGroup = startMenu.groupMenu(2)->sizeHint();
    // Switched off before the loading, so that no icon is ever put on an item and then taken away.
    state.options.set(Option::ShowIcons, false);
    icons.load();
    StartMenuIcons menuIcons(startMenu, state, icons);
    EXPECT_EQ(startMenu.menu().sizeHint(), plain);
    EXPECT_EQ(startMenu.groupMenu(2)->sizeHint(), plainGroup);
}

}  // namespace
}  // namespace nuvolar::app
