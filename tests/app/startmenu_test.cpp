/*
 * Drives the Start menu through its model, options, mouse and keyboard, and checks what it shows,
 * where it stands and what it starts. The fixture fills a configuration with the classic menu and
 * builds the menu over fakes, so a chosen entry passes the recording gate and ends up in the
 * recording launcher. Free helpers read the shown lines from the layout and send input to the
 * innermost open menu, as a window system would. Items are made on first need, so several tests
 * change the model or options both before and after that moment. Columns, help contexts, spoken
 * names and the preparations after the bar's first frame are covered too.
 */
#include "components/menu/ColumnMenu.h"
#include "app/commands/EntryCommands.h"
#include "app/menus/StartMenu.h"
#include "components/help/HelpContext.h"
#include "config/ConfigState.h"
#include "support/ClassicMenu.h"
#include "fakes/FakePlatform.h"

#include "app/bar/AccessibleInterfaces.h"
#include "components/look/ClassicStyle.h"
#include "dialogs/RecordingLauncher.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "fakes/widgets/RecordingGate.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/QtTestApplication.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace nuvolar::app {
namespace {

using fakes::FakeBarWindow;

// Also the command line of the Desktop's first entry, "&Help", so choosing that entry shows up in
// the launcher as this path.
constexpr const char* kHelpFile = "/opt/nuvolar/nuvolar.hlp";

// One shown line of a menu: its caption ("-" for a line), greyed or not.
struct Line {
    // Kept as the item has it, with the "&" that marks its accelerator.
    std::string caption;
    bool enabled;
    bool operator==(const Line&) const = default;
};

// GoogleTest prints lines with this when two lists differ, so a failure reads as captions instead
// of bytes.
std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << '"' << line.caption << '"' << (line.enabled ? "" : " (greyed)");
}

// The lines a menu shows, top to bottom and column by column, read from
// the layout it puts on the screen.
std::vector<Line> shownLines(const components::ColumnMenu& menu)
{
    std::vector<std::pair<QRect, QAction*>> placed;
    for (QAction* action : menu.actions()) {
        const QRect rect = menu.actionGeometry(action);
        // A hidden item has no place in the layout and an empty rectangle, which is how it is left
        // out.
        if (!rect.isEmpty()) {
            placed.emplace_back(rect, action);
        }
    }
    // Items of one column share their left edge, so ordering by left and then by top reads column
    // by column: an item at (0, 300) comes before one at (200, 0).
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.first.left() != b.first.left() ? a.first.left() < b.first.left() : a.first.top() < b.first.top();
    });
    std::vector<Line> lines;
    for (const auto& [rect, action] : placed) {
        // Either a real separator or an item whose text is "-" counts as a line, so a test need
        // not know which of the two the menu used.
        const bool separator = action->isSeparator() || action->text() == "-";
        lines.push_back({separator ? "-" : action->text().toStdString(), action->isEnabled()});
    }
    return lines;
}

// The pointer, like the keyboard, belongs to the innermost open menu: the
// window system gives it every move and click, wherever they happen.
// After a click has closed the menus, the rest of it goes elsewhere.
void sendMouse(QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) {
        return;
    }
    // The point may lie outside this menu, giving negative or too large coordinates. They are
    // passed on unchanged, because the menu itself has to decide what such a click means.
    const QPoint local = popup->mapFromGlobal(global);
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(popup, &event);
}

void clickAt(const QPoint& global)
{
    // A failed ASSERT leaves only this helper; the test that called it goes on to its next line.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "no menu is open";
    // A real pointer arrives before it presses, so the menu sees the move first.
    sendMouse(QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
    sendMouse(QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
    // The held buttons are those after the event, hence none for the release.
    sendMouse(QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

QPoint centreOf(const components::ColumnMenu& menu, const QAction* item)
{
    // actionGeometry() is relative to the menu, while clickAt() wants a point on the screen.
    return menu.mapToGlobal(menu.actionGeometry(item).center());
}

// The keys go where the window system sends them: to the innermost open menu.
void press(int key, const QString& text = {})
{
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "no menu is open";
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(popup, &down);
    // Goes to the menu that got the key press, even if that press has closed it; the lookup is not
    // repeated.
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(popup, &up);
}

class StartMenuTest : public ::testing::Test {
protected:
    // The menus are measured in the program's own style.
    static void SetUpTestSuite() { QApplication::setStyle(new components::ClassicStyle); }

    ~StartMenuTest() override
    {
        // A test may end with menus open. They are closed here, while the members they use still
        // exist, and one at a time, since closing a submenu can leave the one below it open.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    void open(int startLeft = 2) { menu.open(startLeft); }

    // All eight groups in use and `desktopEntries` entries on the Desktop.
    void fillMenu(int desktopEntries)
    {
        // Groups 2 to 4 are in use in the classic menu already. Group 1 is not counted: it belongs
        // to the "StartUp" item.
        for (int group = 5; group <= 9; ++group) {
            state.menu.setGroupCaption(group, "Group " + std::to_string(group));
            state.menu.setGroupInUse(group, true);
        }
        // Slot 0 holds "&Help" and is kept, so fillMenu(14) writes slots 1 to 13 and leaves
        // fourteen entries in all.
        for (int slot = 1; slot < desktopEntries; ++slot) {
            state.menu.setEntry(
                0, slot, {"Entry " + std::to_string(slot), true, "entry" + std::to_string(slot), "", false, false});
        }
    }

    fakes::FakePlatform fake;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{kHelpFile, passwordHashing};
    FakeBarWindow bar;
    fakes::RecordingGate gate;
    dialogs::testing::RecordingLauncher launcher;
    // withClassicMenu() fills the state while this member is being made, so the menu below starts
    // from the finished model.
    EntryCommands entries{nuvolar::testing::withClassicMenu(state), gate, launcher};
    StartMenu menu{fake.platform, state, bar, entries};
};

TEST_F(StartMenuTest, ANewBarShowsTheFrameTopToBottom)
{
    open();
    ASSERT_TRUE(menu.menu().isVisible());
    EXPECT_EQ(shownLines(menu.menu()), (std::vector<Line>{{"&Accessories", true},
                                                          {"&Main", true},
                                                          {"&Games", true},
                                                          {"-", true},
                                                          {"&StartUp", true},
                                                          {"&Help", true},
                                                          {"-", true},
                                                          {"&Run...", true},
                                                          {"-", true},
                                                          {"Sh&utdown...", true},
                                                          {"Nuvolar", false}}));
    EXPECT_EQ(menu.menu().columnCount(), 1);
    // Submenus can be read without opening them, because their layout is worked out on request.
    EXPECT_EQ(shownLines(*menu.groupMenu(1)), (std::vector<Line>{{"  (Empty)       ", false}}));
    EXPECT_EQ(shownLines(*menu.shutdownMenu()),
              (std::vector<Line>{{"Re&boot System", true}, {"Re&start Shell", true}, {"Sh&utdown", true}}));
}

TEST_F(StartMenuTest, AccessoriesHoldsTheDefaultProgramsInOrderAndNoEmptyLine)
{
    EXPECT_EQ(
        shownLines(*menu.groupMenu(2)),
        (std::vector<Line>{
            {"Calculator", true}, {"Notepad", true}, {"Write", true}, {"Character Map", true}, {"Paintbrush", true}}));
    // For an action, isVisible() is its own flag and not whether it is on the screen, so it can be
    // asked while the menu is closed.
    EXPECT_FALSE(menu.emptyItem(2)->isVisible());
    EXPECT_FALSE(menu.emptyItem(3)->isVisible());
    EXPECT_FALSE(menu.emptyItem(4)->isVisible());
    for (int group : {1, 5, 6, 7, 8, 9}) {
        EXPECT_TRUE(menu.emptyItem(group)->isVisible()) << "group " << group;
    }
}

TEST_F(StartMenuTest, FrameItemsCarryTheirHelpContexts)
{
    struct Case {
        const char* name;
        int context;
    };
    // Groups and Desktop entries share one context, and so do the shutdown item and the items in
    // its submenu; separators and the product name have none, shown as 0. "shutdown" and
    // "shutDown" are two names that differ only in case.
    const Case cases[] = {{"group2", 30},      {"group5", 30},           {"group9", 30},    {"startUp", 30},
                          {"desktop0", 30},    {"desktop14", 30},        {"run", 21},       {"shutdown", 31},
                          {"shutDown", 31},    {"restart", 31},          {"reboot", 31},    {"groupsSeparator", 0},
                          {"runSeparator", 0}, {"shutdownSeparator", 0}, {"productName", 0}};
    for (const Case& c : cases) {
        // Stops at the first missing name, before its context is asked for.
        ASSERT_NE(menu.item(c.name), nullptr) << c.name;
        EXPECT_EQ(components::helpContext(menu.item(c.name)), c.context) << c.name;
    }
    EXPECT_EQ(menu.item("nonsense"), nullptr);
}

TEST_F(StartMenuTest, EveryEntryItemIsTaggedWithItsEntryNumber)
{
    // Desktop slots have the numbers 0 to 14. Groups count from 30 upwards, so the two ranges do
    // not meet.
    for (int slot = 0; slot < 15; ++slot) {
        EXPECT_EQ(StartMenu::entryNumber(menu.desktopItem(slot)), slot);
    }
    for (int group = 1; group <= 9; ++group) {
        const QList<QAction*> items = menu.groupMenu(group)->actions();
        // Thirty slots and the "(Empty)" line after them.
        ASSERT_EQ(items.size(), 31) << "group " << group;
        for (int slot = 0; slot < 30; ++slot) {
            QAction* item = items[slot];
            EXPECT_EQ(item, menu.entryItem(group, slot));
            // Group 1 slot 0 is 30 and group 9 slot 29 is 30 * 9 + 29 = 299, so dividing by 30
            // gives back group and slot.
            EXPECT_EQ(StartMenu::entryNumber(item), 30 * group + slot);
        }
        QAction* empty = items[30];
        EXPECT_EQ(empty, menu.emptyItem(group));
        EXPECT_EQ(empty->text().toStdString(), "  (Empty)       ");
        EXPECT_FALSE(empty->isEnabled());
        // Only the groups without an entry in the classic menu show the line: 1 and 5 to 9.
        EXPECT_EQ(empty->isVisible(), group == 1 || group >= 5);
        // Desktop slot 0 has the number 0 as well, so the number alone does not tell this line
        // from an entry; being greyed, it cannot be chosen.
        EXPECT_EQ(StartMenu::entryNumber(empty), 0);
    }
}

TEST_F(StartMenuTest, ACreatedItemIsEnabledOnceItsSlotHoldsAnEntry)
{
    // Group 7 is not in use, yet the item follows its slot alone.
    state.menu.setEntry(7, 4, {"Five", true, "five", "", false, false});
    EXPECT_TRUE(menu.entryItem(7, 4)->isVisible());
    EXPECT_TRUE(menu.entryItem(7, 4)->isEnabled());
}

TEST_F(StartMenuTest, TheMenuOpensUpwardsFromTheBarAtTheStartButton)
{
    bar.top = 452;
    open(17);
    const QRect shown = menu.menu().geometry();
    EXPECT_EQ(shown.left(), 17);
    // bottom() is the last row inside the menu, so the menu ends on row 451, right above the bar
    // at 452.
    EXPECT_EQ(shown.bottom() + 1, 452);
    // The bar is held in view before the menu shows.
    EXPECT_EQ(bar.holdShownCount, 1);
}

TEST_F(StartMenuTest, AFullMenuOnA480PixelScreenBreaksIntoTwoColumnsAtTheSixthDesktopEntry)
{
    // Fourteen entries together with the eight groups are what the break needs; a later test takes
    // away one or the other.
    fillMenu(14);
    fake.desktop.setScreenSize({640, 480});
    open();
    components::ColumnMenu& shown = menu.menu();
    // Slots count from 0, so the sixth entry is slot 5.
    EXPECT_TRUE(shown.columnBreak(menu.desktopItem(5)));
    ASSERT_EQ(shown.columnCount(), 2);
    const QRect first = shown.actionGeometry(menu.groupItem(2));
    const QRect fifth = shown.actionGeometry(menu.desktopItem(4));
    const QRect sixth = shown.actionGeometry(menu.desktopItem(5));
    EXPECT_EQ(sixth.top(), first.top()) << "the sixth Desktop entry heads the second column";
    EXPECT_GT(sixth.left(), fifth.right());
    EXPECT_EQ(shown.actionGeometry(menu.desktopItem(6)).left(), sixth.left());
    EXPECT_EQ(shown.actionGeometry(menu.item("productName")).left(), sixth.left());
    // One dividing line stands between two columns. The ASSERT guards the indexing that follows.
    ASSERT_EQ(shown.barLines().size(), 1u);
    EXPECT_GT(shown.barLines()[0], fifth.right());
    EXPECT_LT(shown.barLines()[0], sixth.left());
    EXPECT_EQ(shown.geometry().bottom() + 1, bar.top) << "the two columns fit above the bar";
}

TEST_F(StartMenuTest, TheSameMenuOnA600PixelScreenIsOneColumn)
{
    fillMenu(14);
    fake.desktop.setScreenSize({640, 480});
    open();
    // Closed so that the next opening measures the screen again.
    menu.menu().close();

    // The screen grows between two openings.
    fake.desktop.setScreenSize({640, 600});
    // The bar is 28 pixels high as before: 480 - 452 and 600 - 572.
    bar.top = 572;
    open();
    EXPECT_FALSE(menu.menu().columnBreak(menu.desktopItem(5)));
    EXPECT_EQ(menu.menu().columnCount(), 1);
    EXPECT_EQ(menu.menu().actionGeometry(menu.desktopItem(5)).left(),
              menu.menu().actionGeometry(menu.desktopItem(4)).left());
}

TEST_F(StartMenuTest, NoColumnBreakUnlessAllGroupsAndFourteenDesktopEntriesAreShown)
{
    fake.desktop.setScreenSize({640, 480});
    fillMenu(13);  // the fourteenth Desktop entry hidden
    open();
    EXPECT_FALSE(menu.menu().columnBreak(menu.desktopItem(5)));
    menu.menu().close();

    // fillMenu() puts groups 5 to 9 in use again, so group 9 can be taken out only after it. Now
    // the entries suffice and the groups do not.
    fillMenu(15);
    state.menu.setGroupInUse(9, false);  // group 9 hidden
    open();
    EXPECT_FALSE(menu.menu().columnBreak(menu.desktopItem(5)));
}

TEST_F(StartMenuTest, TheSeparatorAboveStartUpFollowsTheFirstGroupAtEachOpening)
{
    open();
    EXPECT_TRUE(menu.groupsSeparator()->isVisible());
    menu.menu().close();

    // Groups 3 and 4 are still shown, but the line goes all the same, because it depends on group
    // 2.
    state.menu.setGroupInUse(2, false);
    open();
    EXPECT_FALSE(menu.groupsSeparator()->isVisible());
    EXPECT_EQ(shownLines(menu.menu()).front(), (Line{"&Main", true}));
    // With the line gone, "StartUp" comes straight after "Main" and "Games", at index 2.
    EXPECT_EQ(shownLines(menu.menu())[2], (Line{"&StartUp", true}));
}

TEST_F(StartMenuTest, ChangesOfTheModelShowAtTheNextOpening)
{
    state.menu.setEntry(1, 0, {"&Clock", true, "xclock", "", false, false});
    // A description of "-" turns a Desktop slot into a line between its neighbours, here between
    // "&Help" and "&Editor".
    state.menu.setEntry(0, 1, {"-", true, "", "", false, false});
    state.menu.setEntry(0, 2, {"&Editor", true, "gedit", "", false, false});
    state.menu.setGroupCaption(5, "&Tools");
    state.menu.setGroupInUse(5, true);
    state.menu.setDescription(2, 0, "Calc");
    open();

    EXPECT_EQ(shownLines(*menu.groupMenu(1)), (std::vector<Line>{{"&Clock", true}}));
    const std::vector<Line> lines = shownLines(menu.menu());
    const std::vector<Line> expected{{"&Accessories", true},
                                     {"&Main", true},
                                     {"&Games", true},
                                     {"&Tools", true},
                                     {"-", true},
                                     {"&StartUp", true},
                                     {"&Help", true},
                                     {"-", true},
                                     {"&Editor", true},
                                     {"-", true},
                                     {"&Run...", true},
                                     {"-", true},
                                     {"Sh&utdown...", true},
                                     {"Nuvolar", false}};
    // The order is that of the groups and slots, not that in which the model was changed:
    // "&Tools", group 5, stands behind "&Games", group 4.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(menu.desktopItem(1)->isSeparator());
    EXPECT_EQ(menu.entryItem(2, 0)->text(), "Calc");

    state.menu.clearEntry(1, 0);
    // Checked without another opening: the "(Empty)" line returns as soon as the group's last
    // entry is cleared.
    EXPECT_TRUE(menu.emptyItem(1)->isVisible());
}

TEST_F(StartMenuTest, RunAndShutdownFollowTheirOptions)
{
    EXPECT_TRUE(menu.runItem()->isEnabled());
    EXPECT_TRUE(menu.item("shutdown")->isEnabled());
    // Options reach the items at once, before the menu is opened for the first time.
    state.options.set(config::Option::EnableRun, false);
    state.options.set(config::Option::ExitShutdown, false);
    EXPECT_FALSE(menu.runItem()->isEnabled());
    EXPECT_FALSE(menu.item("shutdown")->isEnabled());

    // A greyed submenu does not open.
    open();
    // U is the accelerator of "Sh&utdown...", which would open its submenu if it were not greyed.
    press(Qt::Key_U, "u");
    EXPECT_EQ(menu.shutdownMenu()->isVisible(), false);
    state.options.set(config::Option::ExitShutdown, true);
    EXPECT_TRUE(menu.item("shutdown")->isEnabled());
}

TEST_F(StartMenuTest, EntryNumber61RunsGroup2Slot1)
{
    // Set to values that differ from the defaults, to show that they travel from the slot to the
    // launcher.
    state.menu.setWorkingDirectory(2, 1, "/home/user/notes");
    state.menu.setRunMinimized(2, 1, true);
    QAction* item = menu.entryItem(2, 1);
    // Group 2, slot 1: 30 * 2 + 1 = 61.
    ASSERT_EQ(StartMenu::entryNumber(item), 61);
    // Triggering the action is enough to launch; the menu need not be open.
    item->trigger();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "NOTEPAD.EXE");
    EXPECT_EQ(launcher.calls[0].workingDirectory, "/home/user/notes");
    EXPECT_TRUE(launcher.calls[0].runMinimized);
    EXPECT_FALSE(launcher.calls[0].search);
}

TEST_F(StartMenuTest, ClickingAnEntryInASubmenuClosesTheMenusAndLaunchesIt)
{
    open();
    components::ColumnMenu& top = menu.menu();
    clickAt(centreOf(top, menu.groupItem(3)));
    components::ColumnMenu& main = *menu.groupMenu(3);
    ASSERT_TRUE(main.isVisible()) << "a click on a group opens it at once";
    EXPECT_EQ(main.parentMenu(), &top);
    // Beside its item, the first entry level with it.
    const QRect item(top.mapToGlobal(top.actionGeometry(menu.groupItem(3)).topLeft()),
                     top.actionGeometry(menu.groupItem(3)).size());
    // Compared with the item's centre and not its right edge, so the submenu may overlap the item
    // a little.
    EXPECT_GT(main.geometry().left(), item.center().x());
    EXPECT_EQ(main.mapToGlobal(main.actionGeometry(menu.entryItem(3, 0)).topLeft()).y(), item.top());

    // Starts as true, so that the check at the end also fails if the launcher never calls back.
    bool launchedWithMenusOpen = true;
    // Runs inside the launch, the one moment at which it can be seen whether the menus were
    // already closed.
    launcher.onLaunch = [&] { launchedWithMenusOpen = top.isVisible() || main.isVisible(); };
    clickAt(centreOf(main, menu.entryItem(3, 1)));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "WINFILE.EXE");
    EXPECT_FALSE(launchedWithMenusOpen);
}

TEST_F(StartMenuTest, AClickOnTheOpenMenuBelowASubmenuChoosesThere)
{
    open();
    components::ColumnMenu& top = menu.menu();
    clickAt(centreOf(top, menu.groupItem(2)));
    ASSERT_TRUE(menu.groupMenu(2)->isVisible());
    // Shows that the next click is sent to the submenu, though its point lies on the menu below.
    ASSERT_EQ(QApplication::activePopupWidget(), menu.groupMenu(2));
    // The submenu has the pointer; it hands the click to the menu below.
    clickAt(centreOf(top, menu.desktopItem(0)));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, kHelpFile);
    EXPECT_FALSE(top.isVisible());
}

TEST_F(StartMenuTest, AClickOutsideClosesTheMenuAndStartsNothing)
{
    open();
    // The menu stands at the left edge, above the bar, so this point is far outside it.
    clickAt(QPoint(600, 100));
    EXPECT_FALSE(menu.menu().isVisible());
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(StartMenuTest, ProtectedEntriesAskForTheMasterPassword)
{
    // The gate is asked only when the entry is marked and a master password is stored; the next
    // test leaves out the second.
    state.menu.setUsePassword(2, 0, true);
    state.setStoredMasterPassword("letmein");

    // The answer the gate will give, here a refusal. The entry stops and nothing reaches the
    // launcher.
    gate.answers = {false};
    menu.entryItem(2, 0)->trigger();
    EXPECT_EQ(gate.asked, 1);
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_EQ(gate.answer(), components::GateAnswer::None) << "a refusal is forgotten once the entry has stopped";

    gate.answers = {true};
    menu.entryItem(2, 0)->trigger();
    // The earlier refusal was not kept, so the same entry asks a second time and now gets through.
    EXPECT_EQ(gate.asked, 2);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "CALC.EXE");
}

TEST_F(StartMenuTest, WithoutAMasterPasswordNothingIsAsked)
{
    // Marked, but with no master password to ask for, so the entry starts straight away.
    state.menu.setUsePassword(2, 0, true);
    menu.entryItem(2, 0)->trigger();
    EXPECT_EQ(gate.asked, 0);
    EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST_F(StartMenuTest, AnEntryWithoutACommandLineDoesNothing)
{
    state.menu.setEntry(0, 1, {"Nothing", true, "", "", false, false});
    menu.desktopItem(1)->trigger();
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(StartMenuTest, AcceleratorsChooseItems)
{
    int runs = 0;
    int shutdowns = 0;
    // The first handler belongs to "&Run..." and the second to "Sh&utdown"; the other two are not
    // needed here.
    menu.setCommands({[&] { ++runs; }, [&] { ++shutdowns; }, {}, {}});

    open();
    press(Qt::Key_H, "h");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, kHelpFile);
    EXPECT_FALSE(menu.menu().isVisible());

    open();
    // A capital letter works like the small one, so Shift or Caps Lock does not matter.
    press(Qt::Key_R, "R");
    EXPECT_EQ(runs, 1);

    open();
    press(Qt::Key_U, "u");
    ASSERT_TRUE(menu.shutdownMenu()->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), menu.shutdownMenu());
    // The same key twice: the first U opened the submenu from "Sh&utdown...", and this one goes to
    // the submenu, where it chooses "Sh&utdown".
    press(Qt::Key_U, "u");
    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(menu.menu().isVisible());
}

TEST_F(StartMenuTest, ArrowKeysEnterAndEscapeWalkTheMenus)
{
    open();
    // After open() the first Down highlights the first item instead of moving past it.
    press(Qt::Key_Down);
    EXPECT_EQ(menu.menu().activeAction(), menu.groupItem(2));
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    components::ColumnMenu& main = *menu.groupMenu(3);
    ASSERT_TRUE(main.isVisible());
    // Entering a submenu with Right highlights its first entry at once.
    EXPECT_EQ(main.activeAction(), menu.entryItem(3, 0));
    press(Qt::Key_Escape);
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(menu.menu().isVisible()) << "Esc closes only the innermost menu";
    // The highlight is back on the item the submenu came from, so the next Return opens the same
    // one.
    EXPECT_EQ(menu.menu().activeAction(), menu.groupItem(3));

    press(Qt::Key_Return);
    ASSERT_TRUE(main.isVisible());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // Left closes the submenu like Esc, wherever the highlight stands in it.
    press(Qt::Key_Left);
    EXPECT_FALSE(main.isVisible());
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    ASSERT_TRUE(menu.groupMenu(2)->isVisible());
    // The submenu opened on Calculator, slot 0, so one Down reaches Notepad, slot 1.
    press(Qt::Key_Down);
    // The keypad's Enter, which is a different key from Return in Qt.
    press(Qt::Key_Enter);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "NOTEPAD.EXE");

    open();
    press(Qt::Key_Escape);
    EXPECT_FALSE(menu.menu().isVisible());
}

// "Super, then type": a letter that is no accelerator of the open menu (nor
// of the open submenu) starts the Run dialog's search; Tab hands the
// keyboard to the bar. While "Enable Run" is off a letter only closes.
TEST_F(StartMenuTest, TypingSearchesAndTabMovesToTheBar)
{
    std::vector<std::string> handed;
    // The first handler takes the keyboard to the bar and the second starts the search; each
    // leaves its name here, so the order can be checked.
    menu.setHandOff({[&] { handed.push_back("bar"); }, [&] { handed.push_back("search"); }});

    menu.openByKeyboard(2);
    // Opened by keyboard, the first item is highlighted without a key press, unlike after open().
    EXPECT_EQ(menu.menu().activeAction(), menu.groupItem(2));
    press(Qt::Key_F, "f");
    menu.openByKeyboard(2);
    press(Qt::Key_Right);  // into "&Accessories"
    ASSERT_TRUE(menu.groupMenu(2)->isVisible());
    // No entry of Accessories has X as its accelerator, so the search also starts from inside a
    // submenu.
    press(Qt::Key_X, "x");
    menu.openByKeyboard(2);
    press(Qt::Key_Tab, "\t");
    // F in the menu, X in the submenu, then Tab. No launch may have come of them.
    EXPECT_EQ(handed, (std::vector<std::string>{"search", "search", "bar"}));
    EXPECT_FALSE(menu.isOpen());
    EXPECT_TRUE(launcher.calls.empty());

    handed.clear();
    state.options.set(config::Option::EnableRun, false);
    menu.openByKeyboard(2);
    press(Qt::Key_F, "f");
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(menu.isOpen());
}

TEST_F(StartMenuTest, TheKeyboardCrossesTheColumnBreak)
{
    fillMenu(14);
    // Gives the second column an accelerator. Only the caption changes; the entry keeps its
    // command line "entry5".
    state.menu.setDescription(0, 5, "&Five");
    fake.desktop.setScreenSize({640, 480});
    open();
    ASSERT_EQ(menu.menu().columnCount(), 2);

    // Down from the foot of the first column goes on at the head of the second.
    menu.menu().setActiveAction(menu.desktopItem(4));
    press(Qt::Key_Down);
    EXPECT_EQ(menu.menu().activeAction(), menu.desktopItem(5));
    // Left and Right keep the height: "&Help" stands level with "&Run...".
    menu.menu().setActiveAction(menu.desktopItem(0));
    // The two are level because the same stands above both: eight groups, a line and "&StartUp" on
    // the left, nine entries and a line on the right. Right and Left rely on this height.
    ASSERT_EQ(menu.menu().actionGeometry(menu.desktopItem(0)).top(), menu.menu().actionGeometry(menu.runItem()).top());
    press(Qt::Key_Right);
    EXPECT_EQ(menu.menu().activeAction(), menu.runItem());
    press(Qt::Key_Left);
    EXPECT_EQ(menu.menu().activeAction(), menu.desktopItem(0));
    // Accelerators reach the second column.
    press(Qt::Key_F, "f");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "entry5");
}

TEST_F(StartMenuTest, F1OpensTheHelpOfTheHighlightedItem)
{
    open();
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Right);  // into "&Main"
    press(Qt::Key_F1);
    ASSERT_EQ(fake.help.requests().size(), 1u);
    EXPECT_EQ(fake.help.requests()[0].context, 30);
    // The file comes from the platform's files, not from the path given to the configuration.
    EXPECT_EQ(fake.help.requests()[0].helpFile, fake.files.helpFile());
    EXPECT_FALSE(menu.menu().isVisible());

    open();
    // Highlighted directly, which spares walking down to it with the arrow keys.
    menu.menu().setActiveAction(menu.runItem());
    press(Qt::Key_F1);
    ASSERT_EQ(fake.help.requests().size(), 2u);
    EXPECT_EQ(fake.help.requests()[1].context, 21);
}

// An entry's help is its group's, whether the group's menu names it (most
// groups) or the group's item in the menu above does (the Games group);
// the "(Empty)" line's too.
TEST_F(StartMenuTest, F1OnAnEntryOpensItsGroupsHelp)
{
    struct Case {
        int group;
        bool emptyLine;
    };
    const Case cases[] = {{2, false}, {4, false}, {1, true}};
    for (const Case& c : cases) {
        // Requests add up over the cases, so each one is checked against the count before it.
        const std::size_t asked = fake.help.requests().size();
        open();
        // Group 1 has no group item; its submenu hangs on "StartUp".
        menu.menu().setActiveAction(c.group == 1 ? menu.item("startUp") : menu.groupItem(c.group));
        press(Qt::Key_Right);
        components::ColumnMenu* group = menu.groupMenu(c.group);
        ASSERT_TRUE(group->isVisible()) << "group " << c.group;
        // The "(Empty)" line is greyed but can still be highlighted, and its help must open all
        // the same.
        group->setActiveAction(c.emptyLine ? menu.emptyItem(c.group) : menu.entryItem(c.group, 0));
        press(Qt::Key_F1);
        ASSERT_EQ(fake.help.requests().size(), asked + 1) << "group " << c.group;
        EXPECT_EQ(fake.help.requests().back().context, 30) << "group " << c.group;
    }
}

// The items are made late: at the first need, or right after the bar's
// first frame. Whatever changed the model and the options before they
// were made, or changes them after, the menu shows as it is now; each case
// runs with the items made before the changes and with them made by the
// opening itself.
class StartMenuMadeLateTest : public StartMenuTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter decides whether a test calls buildItems() itself or leaves the making to
    // open().
    bool madeBeforeTheChanges() const { return GetParam(); }
};

TEST_P(StartMenuMadeLateTest, TheOpeningShowsTheCurrentModelAndOptions)
{
    if (madeBeforeTheChanges()) menu.buildItems();
    // Checks that building the menu made no items. From here to open() the test touches only the
    // model and the options.
    EXPECT_EQ(menu.itemsBuilt(), madeBeforeTheChanges()) << "nothing but a need makes them";
    state.menu.setEntry(1, 0, {"&Clock", true, "xclock", "", false, false});
    state.menu.setEntry(0, 3, {"&Editor", true, "gedit", "", false, false});
    state.menu.setGroupCaption(6, "&Tools");
    state.menu.setGroupInUse(6, true);
    state.menu.setDescription(2, 0, "Calc");
    // Takes Notepad out of the middle of the group. Write moves up on the screen and no gap is
    // left, though it keeps its slot.
    state.menu.clearEntry(2, 1);
    state.options.set(config::Option::EnableRun, false);
    state.options.set(config::Option::ExitShutdown, false);
    open();

    ASSERT_TRUE(menu.menu().isVisible());
    EXPECT_EQ(shownLines(menu.menu()), (std::vector<Line>{{"&Accessories", true},
                                                          {"&Main", true},
                                                          {"&Games", true},
                                                          {"&Tools", true},
                                                          {"-", true},
                                                          {"&StartUp", true},
                                                          {"&Help", true},
                                                          {"&Editor", true},
                                                          {"-", true},
                                                          {"&Run...", false},
                                                          {"-", true},
                                                          {"Sh&utdown...", false},
                                                          {"Nuvolar", false}}));
    EXPECT_EQ(shownLines(*menu.groupMenu(1)), (std::vector<Line>{{"&Clock", true}}));
    EXPECT_EQ(shownLines(*menu.groupMenu(2)),
              (std::vector<Line>{{"Calc", true}, {"Write", true}, {"Character Map", true}, {"Paintbrush", true}}));
    // In use but without entries, so the group is offered and shows only its greyed line.
    EXPECT_EQ(shownLines(*menu.groupMenu(6)), (std::vector<Line>{{"  (Empty)       ", false}}));

    // And the next changes show at the next opening.
    menu.close();
    state.menu.clearEntry(1, 0);
    state.menu.setGroupInUse(6, false);
    state.options.set(config::Option::EnableRun, true);
    open();
    EXPECT_EQ(shownLines(*menu.groupMenu(1)), (std::vector<Line>{{"  (Empty)       ", false}}));
    // The items exist by now in both cases, so this second round tests changes reaching items
    // already made.
    EXPECT_FALSE(menu.groupItem(6)->isVisible());
    EXPECT_TRUE(menu.runItem()->isEnabled());
}

// The entry chosen from items made late launches the entry now in its slot,
// and a command item runs the handler given before the items were made.
TEST_P(StartMenuMadeLateTest, ChoosingRunsTheCurrentEntryAndCommands)
{
    int runDialogs = 0;
    if (madeBeforeTheChanges()) menu.buildItems();
    // Given after the items in one case and before them in the other; both must run this handler.
    menu.setCommands({[&runDialogs] { ++runDialogs; }, {}, {}, {}});
    state.menu.setEntry(0, 1, {"&Editor", true, "gedit notes.txt", "", false, false});
    open();
    press(Qt::Key_E, "e");
    ASSERT_EQ(launcher.calls.size(), 1u);
    // The slot was empty in the classic menu, so the launch shows that the entry is read from the
    // model as it is now.
    EXPECT_EQ(launcher.calls[0].commandLine, "gedit notes.txt");
    open();
    press(Qt::Key_R, "r");
    EXPECT_EQ(runDialogs, 1);
}

INSTANTIATE_TEST_SUITE_P(Items, StartMenuMadeLateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& made) {
                             // Names the two cases in the test's output, where true and false
                             // would say little.
                             return made.param ? "MadeBeforeTheChanges" : "MadeByTheOpening";
                         });

// A screen reader may read the menu from the Start button before it was
// ever opened: reading it makes the items, with their spoken names.
TEST_F(StartMenuTest, AScreenReaderReadingTheUnopenedMenuFindsEveryItemByName)
{
    installAccessibleInterfaces();
    state.menu.setEntry(0, 1, {"&Editor", true, "gedit", "", false, false});
    // The whole point is a menu whose items do not exist yet; with items made already, the test
    // would prove nothing.
    ASSERT_FALSE(menu.itemsBuilt());
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&menu.menu());
    ASSERT_NE(top, nullptr);
    QStringList names;
    // Asking for the children is what makes the items. The names come without the "&", and a line
    // has an empty one.
    for (int i = 0; i < top->childCount(); ++i) {
        names << top->child(i)->text(QAccessible::Name);
    }
    // The line above "StartUp" is set at each opening; before the first it
    // keeps its design state, hidden.
    EXPECT_EQ(names, (QStringList{"Accessories", "Main", "Games", "StartUp", "Help", "Editor", "", "Run...", "",
                                  "Shutdown...", "Nuvolar"}));
    EXPECT_TRUE(menu.itemsBuilt());

    QAccessibleInterface* accessories = top->child(0);
    // The submenu is a child of its item, so a reader goes from the menu to the item, the submenu
    // and then its entries.
    ASSERT_EQ(accessories->childCount(), 1) << "the submenu";
    QAccessibleInterface* group = accessories->child(0);
    ASSERT_GT(group->childCount(), 0);
    EXPECT_EQ(group->child(0)->text(QAccessible::Name), "Calculator");
}

// The bar's first frame makes the items and readies the menu's window; its
// showing alone does not.
TEST_F(StartMenuTest, TheItemsAreMadeRightAfterTheBarsFirstFrame)
{
    QWidget window;
    window.resize(200, 24);
    // A plain window plays the part of the bar. It is not shown yet, so the events processed next
    // must make nothing.
    menu.buildItemsAfterFirstFrame(window);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.itemsBuilt());
    // internalWinId() tells whether a native window exists without making one, as winId() would.
    EXPECT_EQ(menu.menu().internalWinId(), WId(0));

    // Starts as true, so the check below also fails if no exposure is ever seen.
    bool madeAtTheExposure = true;
    // Forces the native window now; without it windowHandle() below could be null.
    window.winId();
    struct Watch : QObject {
        std::function<void()> exposed;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Takes the function out before calling it, so that only the first exposure is noted
            // and later ones are ignored.
            if (event->type() == QEvent::Expose && exposed) std::exchange(exposed, nullptr)();
            return false;
        }
    } watch;
    watch.exposed = [&] { madeAtTheExposure = menu.itemsBuilt(); };
    window.windowHandle()->installEventFilter(&watch);
    window.show();
    QElapsedTimer waited;
    waited.start();
    // Waits in short slices of up to 20 ms and gives up after 5 seconds, so a failure ends the
    // test instead of hanging it.
    while (!menu.itemsBuilt() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(menu.itemsBuilt());
    EXPECT_FALSE(madeAtTheExposure) << "the first frame does not wait for them";
    EXPECT_EQ(menu.groupItem(2)->text(), "&Accessories");
    // The first opening's own preparations are done too, without showing it.
    EXPECT_NE(menu.menu().internalWinId(), WId(0)) << "its native window is made";
    EXPECT_FALSE(menu.isOpen());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const WId prepared = menu.menu().internalWinId();
    open();
    EXPECT_TRUE(menu.isOpen());
    // The opening uses the native window prepared earlier and does not make a second one.
    EXPECT_EQ(menu.menu().internalWinId(), prepared);
}

}  // namespace
}  // namespace nuvolar::app
