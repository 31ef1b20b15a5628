/*
 * Drives the bar's pop-up menus and checks what each command did. A test triggers an item by its
 * name, or passes a mouse button or key opening to the menus, and then reads the effect from the
 * state, the bar, the recorded hook calls or the fake desktop and session. Answers to dialogs are
 * queued before the trigger, because the dialog is answered while the trigger is still running.
 * The recorders add up within a test, so later expectations count from its start unless a list is
 * cleared.
 */
#include "BarCommandsFixture.h"
#include "support/FindChild.h"

#include "components/help/HelpContext.h"
#include "config/Scrambler.h"
#include "dialogs/desk/TaskListDialog.h"
#include "platform/ProfileFile.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace nuvolar::app {
namespace {

using config::Option;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One menu item reduced to plain values, so that a whole menu can be compared in a single
// expectation and a difference printed readably.
struct Line {
    std::string name;
    std::string caption;  // "-" for a separator
    int helpContext;
    bool enabled;
    bool checkable;
    // The defaulted comparison takes in each field, so a wrong help context fails a line just as a
    // wrong caption does.
    bool operator==(const Line&) const = default;
};

// Used by the test library to print a mismatch. Only the unusual is spelled out: the name line of
// the label menu prints as titleMenuName "Nuvolar" 0 disabled, and an enabled item that cannot be
// checked ends after its help context.
std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << line.name << " \"" << line.caption << "\" " << line.helpContext << (line.enabled ? "" : " disabled")
               << (line.checkable ? " checkable" : "");
}

// Reads the items in the order the menu shows them. A submenu counts as one line here; its own
// items need a call with that submenu.
std::vector<Line> linesOf(const QMenu& menu)
{
    std::vector<Line> lines;
    for (const QAction* item : menu.actions()) {
        // A separator is given "-" whatever its text, while its object name is kept, so the
        // expectations also pin down which separator stands where.
        lines.push_back({item->objectName().toStdString(), item->isSeparator() ? "-" : item->text().toStdString(),
                         components::helpContext(item), item->isEnabled(), item->isCheckable()});
    }
    return lines;
}

// Configuration files are scrambled on disk. Binary mode keeps the bytes as they are, and the
// buffer is unscrambled in place.
std::string readPlainConfig(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named bytes.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    config::scrambleBuffer(bytes, config::ScrambleDirection::Unscramble);
    return bytes;
}

// Takes the text by value because scrambling overwrites the buffer; the caller's string stays
// readable.
void writePlainConfig(const std::string& file, std::string plain)
{
    config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
    // The stream is a temporary, closed at the end of the statement, so a load right after this
    // call finds the whole file.
    std::ofstream(file, std::ios::binary) << plain;
}

class QuickMenusTest : public testing::BarCommandsFixture {
protected:
    void TearDown() override
    {
        // Tests may end with a menu still open, and an open pop-up would hold on to the input.
        // Hiding one that is not shown does nothing.
        for (QMenu* menu : {menus.startButtonMenu(), menus.shutdownMenu(), menus.titleMenu()}) {
            menu->hide();
        }
    }
    std::string otherConfig() const { return (fake.home / "other.cfg").string(); }
};

// ElementsAre fixes number and order together, so an added, lost or moved item fails here. Each of
// the three pop-up menus ends with a disabled line without a help context; the configuration
// submenu has no such line.
TEST_F(QuickMenusTest, TheMenusHoldTheirLinesInOrder)
{
    EXPECT_THAT(linesOf(*menus.startButtonMenu()),
                ElementsAre(Line{"runScreenSaver", "&Run Screen Saver", 92, true, false},
                            Line{"taskManager", "&Task Manager...", 92, true, false},
                            Line{"afterTaskManager", "-", 0, true, false},
                            Line{"arrangeIcons", "&Arrange Icons", 92, true, false},
                            Line{"startButtonMenuName", "Nuvolar", 0, false, false}));
    EXPECT_THAT(linesOf(*menus.shutdownMenu()),
                ElementsAre(Line{"reboot", "Re&boot System", 31, true, false},
                            Line{"restart", "Re&start Shell", 31, true, false},
                            Line{"afterRestart", "-", 0, true, false}, Line{"shutDown", "Sh&utdown", 31, true, false},
                            Line{"shutdownMenuName", "Nuvolar", 0, false, false}));
    // The menu itself carries a help context as well, the same as its items.
    EXPECT_EQ(components::helpContext(menus.shutdownMenu()), 31);
    EXPECT_THAT(
        linesOf(*menus.titleMenu()),
        ElementsAre(Line{"screenSaver", "&Screen Saver", 32, true, true},
                    Line{"swapMouseButtons", "Swap Mouse Buttons", 32, true, true},
                    Line{"afterSwapMouseButtons", "-", 0, true, false},
                    Line{"configuration", "&Configuration", 32, true, false},
                    Line{"afterConfiguration", "-", 0, true, false}, Line{"timer", "&Timer...", 32, true, false},
                    Line{"reminder", "&Reminder...", 32, true, false}, Line{"alarm", "A&larm...", 32, true, true},
                    Line{"afterAlarm", "-", 0, true, false}, Line{"exit", "E&xit Nuvolar", 32, true, false},
                    Line{"about", "&About...", 32, true, false}, Line{"titleMenuName", "Nuvolar", 0, false, false}));
    EXPECT_THAT(linesOf(*menus.configurationMenu()),
                ElementsAre(Line{"setup", "Se&tup...", 33, true, false},
                            Line{"clearRunList", "&Clear Run list", 33, true, false},
                            Line{"afterClearRunList", "-", 0, true, false}, Line{"load", "&Load...", 33, true, false},
                            Line{"save", "&Save...", 33, true, false}));
    // A new bar: the screen saver mark on, the others off.
    EXPECT_TRUE(menus.item("screenSaver")->isChecked());
    EXPECT_FALSE(menus.item("swapMouseButtons")->isChecked());
    EXPECT_FALSE(menus.item("alarm")->isChecked());
}

TEST_F(QuickMenusTest, RightClickOnStartOpensItsMenuAboveTheButton)
{
    // The left button comes first: it must neither open the menu nor hold the bar, so the count of
    // one below belongs to the right click.
    menus.startButtonReleased(Qt::LeftButton);
    EXPECT_FALSE(menus.startButtonMenu()->isVisible());
    EXPECT_EQ(bar.holdShownCount, 0);

    menus.startButtonReleased(Qt::RightButton);
    ASSERT_TRUE(menus.startButtonMenu()->isVisible());
    const QRect shown = menus.startButtonMenu()->geometry();
    EXPECT_EQ(shown.left(), 6);
    // QRect::bottom() is the last row inside, so the menu's last row is 452 and its lower edge
    // lies at 453.
    EXPECT_EQ(shown.bottom() + 1, 453);
    EXPECT_EQ(bar.holdShownCount, 1);
}

TEST_F(QuickMenusTest, RightClickOnTheShutdownButtonOpensItsMenuToTheLeft)
{
    menus.shutdownButtonReleased(Qt::LeftButton);
    EXPECT_FALSE(menus.shutdownMenu()->isVisible());

    menus.shutdownButtonReleased(Qt::RightButton);
    ASSERT_TRUE(menus.shutdownMenu()->isVisible());
    const QRect shown = menus.shutdownMenu()->geometry();
    // The menu grows left and up from its corner: its last column is 607 and its last row 479.
    EXPECT_EQ(shown.right() + 1, 608);
    EXPECT_EQ(shown.bottom() + 1, 480);
    EXPECT_EQ(bar.holdShownCount, 1);
}

TEST_F(QuickMenusTest, TheLabelMenuOpensOnTheRightButtonToTheLeftOfThePointer)
{
    menus.titlePressed(Qt::LeftButton, QPoint(270, 466));
    EXPECT_FALSE(menus.titleMenu()->isVisible());

    menus.titlePressed(Qt::RightButton, QPoint(270, 466));
    ASSERT_TRUE(menus.titleMenu()->isVisible());
    const QRect shown = menus.titleMenu()->geometry();
    // The lower right corner is at the pointer, with the last pixel at (269, 465), so the pointer
    // itself is just outside the menu.
    EXPECT_EQ(shown.right() + 1, 270);
    EXPECT_EQ(shown.bottom() + 1, 466);
    // The label menu leaves the hide timer alone.
    EXPECT_EQ(bar.holdShownCount, 0);
}

// The Menu key on the bar's controls: the same menus in the same places,
// with the first item that can be chosen highlighted (the focus is on it).
TEST_F(QuickMenusTest, FromTheKeyboardTheMenusOpenWithTheirFirstItemHighlighted)
{
    using By = QuickMenus::OpenedBy;
    menus.openStartButtonMenu(By::Keyboard);
    EXPECT_EQ(menus.startButtonMenu()->activeAction(), menus.item("runScreenSaver"));
    EXPECT_EQ(menus.startButtonMenu()->geometry().bottom() + 1, 453);
    // Each menu is closed before the next is opened, so that one pop-up does not stand in the way
    // of the other.
    menus.startButtonMenu()->hide();

    menus.openShutdownMenu(By::Keyboard);
    EXPECT_EQ(menus.shutdownMenu()->activeAction(), menus.item("reboot"));
    EXPECT_EQ(menus.shutdownMenu()->geometry().right() + 1, 608);
    menus.shutdownMenu()->hide();
    // One hold for each of the two button menus; opening them by key counts as opening them by
    // mouse does.
    EXPECT_EQ(bar.holdShownCount, 2);

    menus.openTitleMenu(QPoint(600, 453), By::Keyboard);
    EXPECT_EQ(menus.titleMenu()->activeAction(), menus.item("screenSaver"));
    // QRect::bottomRight() is the last pixel inside: (599, 452) plus (1, 1) gives the requested
    // point.
    EXPECT_EQ(menus.titleMenu()->geometry().bottomRight() + QPoint(1, 1), QPoint(600, 453));
    menus.titleMenu()->hide();

    // Without the second argument the menu counts as opened by the mouse. It was hidden before, so
    // a highlight left over from the keyboard opening would show up here.
    menus.openTitleMenu(QPoint(600, 453));
    EXPECT_EQ(menus.titleMenu()->activeAction(), nullptr) << "the mouse's menu has no highlight";
}

TEST_F(QuickMenusTest, DesktopCommands)
{
    // Triggering an item runs its command without the menu being open.
    menus.item("runScreenSaver")->trigger();
    EXPECT_EQ(fake.desktop.screenSaverStarts(), 1);
    menus.item("arrangeIcons")->trigger();
    EXPECT_EQ(fake.desktop.arrangeCount(), 1);
}

TEST_F(QuickMenusTest, TheTaskListSwitchesToOrEndsTheChosenWindow)
{
    // The third window has no title and still takes a line in the list, which the count of 3 below
    // checks.
    fake.desktop.setWindowList({{11, "Notepad - README.TXT", false}, {12, "Calculator", true}, {13, "", false}});
    // The script plays the user while the dialog is up, and its return value is the dialog's
    // result. It has to be queued before the trigger that opens the dialog.
    prompts.formScripts.push_back([](QDialog& form) {
        // A cast to a reference throws if another kind of dialog is shown, so the script cannot go
        // on with the wrong form.
        auto& taskList = dynamic_cast<dialogs::TaskListDialog&>(form);
        EXPECT_EQ(taskList.windowTitle(), "Task List");
        auto* windows = widget_testing::child<QListWidget>(taskList, "windowList");
        EXPECT_EQ(windows->count(), 3);
        EXPECT_EQ(windows->item(1)->text(), "Calculator");
        // Row 1 is the second window, number 12, which is the one expected to be activated.
        windows->setCurrentRow(1);
        widget_testing::child<QPushButton>(taskList, "switchToButton")->click();
        return taskList.result();
    });
    menus.item("taskManager")->trigger();
    EXPECT_THAT(prompts.formsShown, ElementsAre("taskList"));
    EXPECT_THAT(fake.desktop.activated(), ElementsAre(12u));

    prompts.formScripts.push_back([](QDialog& form) {
        auto& taskList = dynamic_cast<dialogs::TaskListDialog&>(form);
        // Row 0 is window 11. Ending it goes to the list of closed windows and leaves the
        // activated ones alone.
        widget_testing::child<QListWidget>(taskList, "windowList")->setCurrentRow(0);
        widget_testing::child<QPushButton>(taskList, "endTaskButton")->click();
        return taskList.result();
    });
    menus.item("taskManager")->trigger();
    EXPECT_THAT(fake.desktop.closed(), ElementsAre(11u));

    prompts.formScripts.push_back([](QDialog& form) {
        auto& taskList = dynamic_cast<dialogs::TaskListDialog&>(form);
        widget_testing::child<QPushButton>(taskList, "cancelButton")->click();
        return taskList.result();
    });
    menus.item("taskManager")->trigger();
    // Both lists still hold just what the first two rounds put there, so Cancel neither switched
    // nor closed.
    EXPECT_THAT(fake.desktop.activated(), ElementsAre(12u));
    EXPECT_THAT(fake.desktop.closed(), ElementsAre(11u));
}

TEST_F(QuickMenusTest, AnEmptyTaskListOffersNothingToSwitchTo)
{
    prompts.formScripts.push_back([](QDialog& form) {
        auto& taskList = dynamic_cast<dialogs::TaskListDialog&>(form);
        EXPECT_FALSE(widget_testing::child<QPushButton>(taskList, "switchToButton")->isEnabled());
        EXPECT_FALSE(widget_testing::child<QPushButton>(taskList, "endTaskButton")->isEnabled());
        // A click on a disabled button does nothing, so the command is called directly to show
        // that it also copes with no chosen line.
        taskList.switchToChosen();
        taskList.reject();
        return taskList.result();
    });
    menus.item("taskManager")->trigger();
    EXPECT_THAT(fake.desktop.activated(), IsEmpty());
}

TEST_F(QuickMenusTest, ScreenSaverSwitchTogglesThePlatformAndMarksTheConfigurationChanged)
{
    // The mark starts on, so the first trigger turns the screen saver off and the second turns it
    // on again.
    menus.item("screenSaver")->trigger();
    EXPECT_FALSE(menus.item("screenSaver")->isChecked());
    EXPECT_FALSE(state.screenSaverMark());
    EXPECT_TRUE(state.configChanged);
    // Cleared by hand, so that the second trigger has to set it anew.
    state.configChanged = false;

    menus.item("screenSaver")->trigger();
    EXPECT_TRUE(menus.item("screenSaver")->isChecked());
    EXPECT_TRUE(state.configChanged);
    EXPECT_THAT(fake.desktop.screenSaverSettings(), ElementsAre(false, true));
}

TEST_F(QuickMenusTest, SwappingTheButtonsTellsWhichButtonOpensTheLabelMenu)
{
    // The hint names the button to press for the label menu, so it has to follow each swap.
    EXPECT_EQ(bar.titleHint, "Right Click for configuration menu");
    menus.item("swapMouseButtons")->trigger();
    EXPECT_TRUE(menus.item("swapMouseButtons")->isChecked());
    EXPECT_TRUE(fake.desktop.mouseButtonsSwapped());
    EXPECT_EQ(bar.titleHint, "Left Click for configuration menu");
    EXPECT_TRUE(state.configChanged);

    menus.item("swapMouseButtons")->trigger();
    EXPECT_EQ(bar.titleHint, "Right Click for configuration menu");
    // The platform was told once for each trigger, first to swap and then to swap back.
    EXPECT_THAT(fake.desktop.mouseSwapSettings(), ElementsAre(true, false));

    // A configuration load sets the marks and the hint; the loader swaps.
    menus.applyDesktopMarks(false, true);
    EXPECT_FALSE(menus.item("screenSaver")->isChecked());
    EXPECT_TRUE(menus.item("swapMouseButtons")->isChecked());
    EXPECT_EQ(bar.titleHint, "Left Click for configuration menu");
}

TEST_F(QuickMenusTest, SetupAsksThePasswordUnlessItsWindowIsShown)
{
    // With no master password set the setup opens at once. The bar is busy while it opens and free
    // again afterwards.
    menus.item("setup")->trigger();
    EXPECT_FALSE(passwordAsked());
    EXPECT_THAT(commandCalls, ElementsAre("showSetup"));
    EXPECT_THAT(bar.busyHistory, ElementsAre(true, false));

    ASSERT_TRUE(state.setMasterPassword("Secret"));
    commandCalls.clear();
    // The answer is queued before the trigger. A wrong password leads to hideSetup in place of
    // showSetup.
    userTypesPassword("guess");
    menus.item("setup")->trigger();
    EXPECT_THAT(prompts.formsShown, ElementsAre("passwordDialog"));
    EXPECT_THAT(commandCalls, ElementsAre("hideSetup"));

    commandCalls.clear();
    userTypesPassword("Secret");
    menus.item("setup")->trigger();
    EXPECT_THAT(commandCalls, ElementsAre("showSetup"));
    EXPECT_EQ(gate.answer(), components::GateAnswer::Granted);

    // Already on the screen: only brought to the front.
    commandCalls.clear();
    setupOnScreen = true;
    menus.item("setup")->trigger();
    // Still the two password dialogs of the wrong and the right answer: the third trigger asked
    // nothing although a password is set.
    EXPECT_EQ(prompts.formsShown.size(), 2u);
    EXPECT_THAT(commandCalls, ElementsAre("showSetup"));
}

TEST_F(QuickMenusTest, OtherCommandsReachTheirHooks)
{
    // The alarm item is checkable, so triggering it flips its mark by itself. The mark must
    // therefore be set again from the state after the command.
    for (QAction* item : {menus.item("clearRunList"), menus.item("timer"), menus.item("reminder"), menus.item("alarm"),
                          menus.item("about")}) {
        item->trigger();
    }
    EXPECT_THAT(commandCalls,
                ElementsAre("clearRunList", "openStopwatch", "editReminder", "editAlarm", "openAboutBox"));
    // The alarm command was not carried out: the mark stays as the state says.
    EXPECT_FALSE(menus.item("alarm")->isChecked());
    // With the alarm set in the state the mark ends up on, although the hook still only records
    // its call.
    state.setAlarmSet(true);
    menus.item("alarm")->trigger();
    EXPECT_TRUE(menus.item("alarm")->isChecked());
}

TEST_F(QuickMenusTest, ExitAndShutdownItemsRunTheExitCommands)
{
    menus.item("shutDown")->trigger();
    // The requests add up, so the later expectation repeats this one and checks the order as well.
    EXPECT_THAT(fake.session.requests(), ElementsAre(platform::SessionEnd::Leave));
    menus.item("restart")->trigger();
    menus.item("reboot")->trigger();
    EXPECT_THAT(fake.session.requests(),
                ElementsAre(platform::SessionEnd::Leave, platform::SessionEnd::Restart, platform::SessionEnd::Reboot));
    // Leaving the bar closes its window and then quits with code 0.
    menus.item("exit")->trigger();
    EXPECT_EQ(bar.window.closesAccepted, 1);
    EXPECT_THAT(quits, ElementsAre(0));
}

TEST_F(QuickMenusTest, SaveAsksForAFileAndAlwaysWritesIt)
{
    // No edit comes before this save, so the file has to be written without one.
    prompts.saveFileAnswers.push_back(otherConfig());
    menus.item("save")->trigger();

    ASSERT_EQ(prompts.saveFileCalls.size(), 1u);
    // Refers into the recorded calls, so it is read before the second trigger adds another.
    const components::FileDialogSpec& asked = prompts.saveFileCalls[0];
    EXPECT_EQ(asked.title, "Save Config");
    EXPECT_EQ(asked.filter, "Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    EXPECT_EQ(asked.defaultExtension, "CFG");
    EXPECT_EQ(asked.helpContext, 25);
    // The dialog proposes the file in use; the user's answer then becomes the file in use.
    EXPECT_EQ(asked.fileName, configPath());
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_TRUE(asked.pathMustExist);
    EXPECT_FALSE(asked.fileMustExist);
    EXPECT_TRUE(std::filesystem::exists(otherConfig()));
    EXPECT_EQ(state.currentConfigFile, otherConfig());
    EXPECT_FALSE(state.configChanged);

    // The time of the first save is kept to show that a cancelled dialog, answered with no name,
    // leaves the file untouched.
    const auto written = std::filesystem::last_write_time(otherConfig());
    prompts.saveFileAnswers.push_back(std::nullopt);
    menus.item("save")->trigger();
    EXPECT_EQ(std::filesystem::last_write_time(otherConfig()), written);
}

TEST_F(QuickMenusTest, LoadAsksForAnExistingFileAndLoadsIt)
{
    writePlainConfig(otherConfig(), "[info]\nversion=1.10\n[opt]\nrem=Call home\n");
    prompts.openFileAnswers.push_back(otherConfig());
    menus.item("load")->trigger();

    ASSERT_EQ(prompts.openFileCalls.size(), 1u);
    const components::FileDialogSpec& asked = prompts.openFileCalls[0];
    EXPECT_EQ(asked.title, "Load Config");
    EXPECT_EQ(asked.filter, "Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    EXPECT_EQ(asked.defaultExtension, "CFG");
    EXPECT_EQ(asked.helpContext, 24);
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_FALSE(asked.confirmOverwrite);
    EXPECT_EQ(state.currentConfigFile, otherConfig());
    // The value has gone from the file through the loader to the host, so more than the file name
    // was taken over.
    EXPECT_EQ(host.reminderText, "Call home");
    EXPECT_THAT(prompts.messages, IsEmpty());
}

TEST_F(QuickMenusTest, ALoadStoppedByABadValueShowsTheConversionError)
{
    writePlainConfig(otherConfig(), "[info]\nversion=1.10\n[opt]\ncolor=clNoSuchColour\n");
    prompts.openFileAnswers.push_back(otherConfig());
    menus.item("load")->trigger();
    // The message quotes the value just as it stands in the file.
    EXPECT_THAT(prompts.messageTexts(), ElementsAre("'clNoSuchColour' is not a valid colour value"));
}

TEST_F(QuickMenusTest, AFailedSaveIsReported)
{
    // A folder under the chosen name cannot be opened for writing, so the save fails whatever
    // rights the user has.
    std::filesystem::create_directory(otherConfig());
    prompts.saveFileAnswers.push_back(otherConfig());
    menus.item("save")->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, components::MessageKind::Error);
    EXPECT_EQ(prompts.messages[0].helpContext, 25);
}

// A file from before check values held the password itself; the next save
// keeps only the check value.
TEST_F(QuickMenusTest, SavingNeverWritesThePasswordInClear)
{
    writePlainConfig(otherConfig(), "[info]\nversion=1.10\n[Pass]\nPass=OldPlain\n");
    prompts.openFileAnswers.push_back(otherConfig());
    menus.item("load")->trigger();
    // Makes sure that the state really holds the old form; otherwise the save below would have
    // nothing to convert.
    ASSERT_TRUE(state.masterPassword().isLegacyPlainText());

    // A file without the key turns "General Protection" on, so the save
    // asks for the password first.
    userTypesPassword("OldPlain");
    prompts.saveFileAnswers.push_back(otherConfig());
    menus.item("save")->trigger();
    // The search runs on the unscrambled text. In the scrambled bytes the password would not be
    // found even if it had been written.
    const std::string plain = readPlainConfig(otherConfig());
    EXPECT_EQ(plain.find("OldPlain"), std::string::npos);
    const std::string pass = platform::ProfileFile::parse(plain).get("Pass", "Pass", "");
    EXPECT_TRUE(config::MasterPassword::isCheckValue(pass)) << pass;
    // The user's password stays the same: the check value replaces the stored text, not what has
    // to be typed.
    EXPECT_TRUE(state.masterPassword().matches("OldPlain"));
}

}  // namespace
}  // namespace nuvolar::app
