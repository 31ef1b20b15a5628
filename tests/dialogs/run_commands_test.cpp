#include "dialogs/run/RunCommands.h"

#include "RecordingLauncher.h"
#include "RunDialogControls.h"
#include "WidgetTestSupport.h"
#include "config/ConfigState.h"
#include "config/LaunchUsage.h"
#include "dialogs/run/DesktopEntryCandidates.h"
#include "dialogs/run/MatchList.h"
#include "dialogs/run/MenuEntryCandidates.h"
#include "dialogs/run/RunDialog.h"
#include "fakes/FakeInstalledApplications.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/RecordingGate.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/InstalledApplications.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/ClassicMenu.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace nuvolar::dialogs {
namespace {

using config::Option;
using testing::button;
using testing::commandBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::pressKey;
using testing::typeText;

class RunCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::testApplication(); }

    // Queues a user who types `command` into the next Run dialog and
    // presses Enter.
    void userTypes(const QString& command)
    {
        // The command is captured by value because the script runs later, when the dialog opens.
        // The cast to a reference throws if some other form is shown, so a wrong dialog cannot
        // pass unnoticed.
        prompts.formScripts.push_back([command](QDialog& form) {
            auto& dialog = dynamic_cast<RunDialog&>(form);
            typeText(commandBox(dialog), command);
            pressKey(commandBox(dialog), Qt::Key_Return);
            return dialog.result();
        });
    }
    void userRuns(const QString& command)
    {
        // The script has to be queued first: the dialog is opened and answered within the
        // openRunDialog call.
        userTypes(command);
        commands.openRunDialog(kBarTop);
    }
    // Both settings are needed for the gate to be asked; either one alone leaves the Run commands
    // open.
    void protectRun()
    {
        state.options.set(Option::ApplyToRun, true);
        state.setStoredMasterPassword("secret");
    }
    std::vector<std::string> history() const { return state.runHistory().entries(); }

    // Top edge of the bar in screen coordinates; the dialog's frame is expected to end exactly
    // there.
    static constexpr int kBarTop = 452;

    // Declared first so that it is constructed before the other members and destroyed after them.
    testing::WithApplication application;
    fakes::FakePlatform fake;
    fakes::ScriptedPrompts prompts;
    fakes::RecordingGate gate;
    testing::RecordingLauncher launcher;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    // Declared after everything it is built from, since members are constructed in the order of
    // their declaration.
    RunCommands commands{fake.platform, prompts, gate, launcher, nuvolar::testing::withClassicMenu(state)};
};

TEST_F(RunCommandsTest, RunsTheCommandAsTypedAndKeepsItOnceInTheNewestSpelling)
{
    userRuns("notepad");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "notepad");
    EXPECT_EQ(launcher.calls[0].workingDirectory, "");
    EXPECT_FALSE(launcher.calls[0].runMinimized);
    // A typed command is launched with the search flag on; a chosen installed application is
    // launched with it off.
    EXPECT_TRUE(launcher.calls[0].search);
    EXPECT_THAT(history(), ElementsAre("notepad"));

    // The history compares without regard to case, so "Notepad" takes the place of "notepad"
    // instead of standing beside it, while the launcher still gets each spelling as typed.
    userRuns("Notepad");
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[1].commandLine, "Notepad");
    EXPECT_THAT(history(), ElementsAre("Notepad"));
    EXPECT_THAT(prompts.formsShown, ElementsAre("runDialog", "runDialog"));
}

TEST_F(RunCommandsTest, EveryUseGetsAFreshDialogWithTheHistoryInAlphabeticalOrder)
{
    // Typed in an order that is not alphabetical. "Xmessage" must still come last: a plain byte
    // comparison would put its capital X before all the lower-case commands.
    userRuns("write");
    userRuns("Xmessage -geometry +300+200 Hello");
    userRuns("notepad");
    userRuns("calc c:\\x.txt");

    // The script copies what it sees into this struct so that the checks can run after the dialog
    // has closed. okEnabled starts as true, so the later check for false fails if the script never
    // ran.
    struct Seen {
        QStringList items;
        QString text;
        bool okEnabled = true;
        QPoint framePos;
        int frameBottom = 0;
    } seen;
    prompts.formScripts.push_back([&seen](QDialog& form) {
        auto& dialog = dynamic_cast<RunDialog&>(form);
        for (int i = 0; i < commandBox(dialog)->count(); ++i) {
            seen.items << commandBox(dialog)->itemText(i);
        }
        seen.text = commandBox(dialog)->currentText();
        seen.okEnabled = button(dialog, "okButton")->isEnabled();
        seen.framePos = dialog.frameGeometry().topLeft();
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: a
        // frame whose bottom() is 451 ends at 452, the bar's top.
        seen.frameBottom = dialog.frameGeometry().bottom() + 1;
        dialog.reject();
        return dialog.result();
    });
    commands.openRunDialog(kBarTop);

    EXPECT_EQ(seen.items, QStringList({"calc c:\\x.txt", "notepad", "write", "Xmessage -geometry +300+200 Hello"}));
    EXPECT_EQ(seen.text, "");
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_EQ(seen.framePos.x(), 0);
    EXPECT_EQ(seen.frameBottom, kBarTop);
    EXPECT_EQ(launcher.calls.size(), 4u) << "a cancelled dialog runs nothing";
}

TEST_F(RunCommandsTest, TheDialogStandsAtTheLeftEdgeOfThePrimaryScreen)
{
    // With the primary screen's origin away from zero, a dialog placed at a fixed x of 0 would be
    // caught; the bottom edge still follows the bar's top.
    fake.desktop.setScreenOrigin({1024, 0});
    QRect frame;
    prompts.formScripts.push_back([&frame](QDialog& form) {
        frame = form.frameGeometry();
        form.reject();
        return form.result();
    });
    commands.openRunDialog(kBarTop);
    EXPECT_EQ(frame.x(), 1024);
    EXPECT_EQ(frame.bottom() + 1, kBarTop);
}

TEST_F(RunCommandsTest, ChoosingFromTheHistoryRunsTheStoredEntry)
{
    state.addToRunHistory("xmessage -geometry +300+200 Hello");
    prompts.formScripts.push_back([](QDialog& form) {
        auto& dialog = dynamic_cast<RunDialog&>(form);
        // Takes the entry from the box's own list and confirms with the OK button, a path that
        // involves neither typing nor the Enter key.
        commandBox(dialog)->setCurrentIndex(0);
        button(dialog, "okButton")->click();
        return dialog.result();
    });
    commands.openRunDialog(kBarTop);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "xmessage -geometry +300+200 Hello");
}

TEST_F(RunCommandsTest, CommandIsInTheHistoryBeforeItIsLaunched)
{
    bool inHistoryAtLaunch = false;
    // Looks at the history from within the launch itself, so an entry added only afterwards would
    // leave the flag false. The upper-case lookup also relies on contains() ignoring case.
    launcher.onLaunch = [&] { inHistoryAtLaunch = state.runHistory().contains("NOWHERE\\MISSING"); };
    userRuns("nowhere\\missing");
    EXPECT_TRUE(inHistoryAtLaunch);
}

TEST_F(RunCommandsTest, CommandOf255CharactersIsRunWhole)
{
    // 250 letters plus the five characters of ".exe " make 255, so the "zzz" typed after them
    // falls beyond the limit and is cut. The trailing space is the 255th character and must
    // survive, in the launch and in the history.
    const std::string longest = std::string(250, 'a') + ".exe ";
    userRuns(QString::fromStdString(longest) + "zzz");
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, longest);
    ASSERT_EQ(history().size(), 1u);
    EXPECT_EQ(history()[0].size(), 255u);
}

TEST_F(RunCommandsTest, CancelRunsNothingAndChangesNothing)
{
    prompts.formScripts.push_back([](QDialog& form) {
        auto& dialog = dynamic_cast<RunDialog&>(form);
        // Text is typed before Escape, so there is a command that could wrongly be run or
        // remembered.
        typeText(commandBox(dialog), "calc");
        pressKey(commandBox(dialog), Qt::Key_Escape);
        return dialog.result();
    });
    commands.openRunDialog(kBarTop);
    EXPECT_THAT(launcher.calls, IsEmpty());
    EXPECT_THAT(history(), IsEmpty());
    EXPECT_FALSE(state.configChanged);
}

TEST_F(RunCommandsTest, RunMarksTheConfigurationChangedOnlyWithSaveRunList)
{
    userRuns("calc");
    EXPECT_TRUE(state.configChanged);
    state.configChanged = false;
    userRuns("CALC");
    EXPECT_TRUE(state.configChanged) << "the newest spelling replaces the entry";

    // With the option off the history still works in memory, but neither adding to it nor clearing
    // it marks the configuration as changed.
    state.options.set(Option::SaveRunList, false);
    state.configChanged = false;
    userRuns("notepad");
    // Answers the confirmation that clearRunList asks, which appears because "notepad" has just
    // entered the history.
    prompts.messageAnswers.push_back(components::Answer::Yes);
    commands.clearRunList();
    EXPECT_THAT(history(), IsEmpty());
    EXPECT_FALSE(state.configChanged);
}

TEST_F(RunCommandsTest, PasswordIsAskedOnlyWithApplyToRunAndAMasterPassword)
{
    struct Case {
        bool applyToRun;
        bool password;
        bool asked;
    };
    // All four combinations of option and password; only the last, with both, may ask.
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Apply to Run " << c.applyToRun << ", password " << c.password);
        state.options.set(Option::ApplyToRun, c.applyToRun);
        state.setStoredMasterPassword(c.password ? "secret" : "");
        // The gate's counter adds up over the rounds, so it is reset to let each case expect 0 or
        // 1.
        gate.asked = 0;
        commands.openRunDialog(kBarTop);
        EXPECT_EQ(gate.asked, c.asked ? 1 : 0);
    }
}

TEST_F(RunCommandsTest, RefusedPasswordOpensNoDialog)
{
    protectRun();
    gate.answers.push_back(false);
    userTypes("calc");
    commands.openRunDialog(kBarTop);
    EXPECT_THAT(prompts.formsShown, IsEmpty());
    EXPECT_THAT(launcher.calls, IsEmpty());
    // The refused gate kept the dialog from opening, so the script queued by userTypes is still
    // there and is removed.
    prompts.formScripts.clear();
}

TEST_F(RunCommandsTest, ClearingAnEmptyHistoryOnlyInforms)
{
    // The protection is on, yet the gate stays unasked: an empty history is reported before the
    // password question, as there is nothing to guard.
    protectRun();
    commands.clearRunList();
    ASSERT_EQ(prompts.messages.size(), 1u);
    const components::Message& shown = prompts.messages[0];
    EXPECT_EQ(shown.kind, components::MessageKind::Information);
    EXPECT_EQ(shown.text, "\nThe Run dialog box's history list is empty.\n");
    EXPECT_EQ(shown.buttons, components::kOk | components::kHelp);
    EXPECT_EQ(shown.helpContext, 11);
    EXPECT_EQ(gate.asked, 0);
}

TEST_F(RunCommandsTest, ClearingAsksForConfirmation)
{
    state.addToRunHistory("calc");
    // Reset after the set-up, so that the check following the No answer sees only what
    // clearRunList itself does.
    state.configChanged = false;
    prompts.messageAnswers.push_back(components::Answer::No);
    commands.clearRunList();
    ASSERT_EQ(prompts.messages.size(), 1u);
    const components::Message& asked = prompts.messages[0];
    EXPECT_EQ(asked.kind, components::MessageKind::Confirmation);
    EXPECT_EQ(asked.text, "\nClear the history list of Run dialog box?\n");
    EXPECT_EQ(asked.buttons, components::kYes | components::kNo | components::kHelp);
    EXPECT_EQ(asked.helpContext, 12);
    EXPECT_THAT(history(), ElementsAre("calc"));
    EXPECT_FALSE(state.configChanged);

    prompts.messageAnswers.push_back(components::Answer::Yes);
    commands.clearRunList();
    EXPECT_THAT(history(), IsEmpty());
    EXPECT_TRUE(state.configChanged);
}

TEST_F(RunCommandsTest, RefusedPasswordClearsNothing)
{
    state.addToRunHistory("calc");
    protectRun();
    // Only one refusal is queued; the second clearRunList below finds no queued answer and the
    // gate lets it through. Together the two calls show the order: password first, confirmation
    // after it.
    gate.answers.push_back(false);
    commands.clearRunList();
    EXPECT_EQ(gate.asked, 1);
    EXPECT_THAT(prompts.messages, IsEmpty()) << "no confirmation after a refused password";
    EXPECT_THAT(history(), ElementsAre("calc"));

    prompts.messageAnswers.push_back(components::Answer::Yes);
    commands.clearRunList();
    EXPECT_EQ(gate.asked, 2);
    EXPECT_THAT(history(), IsEmpty());
}

TEST_F(RunCommandsTest, RunItemFollowsEnableRun)
{
    QAction runItem("&Run...");
    state.options.set(Option::EnableRun, false);
    // The option's present value must be applied at once, since a new QAction is enabled. Later
    // changes must reach the item too, whether made by click() or by set().
    commands.followEnableRun(runItem);
    EXPECT_FALSE(runItem.isEnabled());
    state.options.click(Option::EnableRun, true);
    EXPECT_TRUE(runItem.isEnabled());
    state.options.set(Option::EnableRun, false);
    EXPECT_FALSE(runItem.isEnabled());
}

// The Run command: its candidates, and the starts it counts.
class RunCommandsMatchesTest : public RunCommandsTest {
protected:
    void SetUp() override
    {
        RunCommandsTest::SetUp();
        // The menu's entries are registered before any source a test adds, which matters when two
        // sources offer the same program: the first one's candidate is kept.
        commands.addCandidateSource(entries);
    }

    // A user who types `typed`, presses Down `downs` times and Enter.
    void userChooses(const QString& typed, int downs)
    {
        prompts.formScripts.push_back([typed, downs](QDialog& form) {
            auto& dialog = dynamic_cast<RunDialog&>(form);
            typeText(commandBox(dialog), typed);
            // With no Down press no row is chosen and Enter runs the typed text; one press chooses
            // the first match.
            for (int i = 0; i < downs; ++i) pressKey(commandBox(dialog), Qt::Key_Down);
            pressKey(commandBox(dialog), Qt::Key_Return);
            return dialog.result();
        });
        commands.openRunDialog(kBarTop);
    }
    std::uint32_t startsOf(const std::string& command) const
    {
        // Reads the usage file anew through an object of its own, so the count is found only if
        // the command has already written it to disk, not merely kept it in memory.
        config::LaunchUsage usage(fake.files.windowsDirectory() / config::LaunchUsage::kFileName);
        usage.load();
        return usage.starts(command);
    }

    std::vector<int> entriesStarted;
    // The callback records the entry's number instead of starting anything. It appends to
    // entriesStarted, which is therefore declared before it.
    MenuEntryCandidates entries{state.menu, [this](int number) { entriesStarted.push_back(number); }};
};

TEST_F(RunCommandsMatchesTest, AChosenEntryRunsAsItsMenuItemAndIsCounted)
{
    userChooses("paint", 1);
    // Paintbrush is the last of the five entries in group 2; entries count from 0, which gives it
    // number 4.
    EXPECT_EQ(entriesStarted, (std::vector<int>{config::EntryNumber(2, 4).value()}));
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(state.runHistory().empty()) << "an entry is not a typed command";
    // The start is counted under the entry's command, not under the name "Paintbrush" that the
    // search matched.
    EXPECT_EQ(startsOf("PBRUSH.EXE"), 1u);
}

TEST_F(RunCommandsMatchesTest, AChosenHistoryCommandRunsAsTypedAndTheMostStartedComesFirst)
{
    // Both commands match "xmess" equally well, so the number of starts has to decide their order.
    // The typed run brings "xmessage two" to one start, which puts it in the first row; choosing
    // it there makes two.
    state.addToRunHistory("xmessage one");
    state.addToRunHistory("xmessage two");
    userChooses("xmessage two", 0);  // typed: runs as typed, and counts
    userChooses("xmess", 1);         // the first row: "xmessage two", started more often
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[1].commandLine, "xmessage two");
    EXPECT_TRUE(launcher.calls[1].search);
    EXPECT_EQ(startsOf("xmessage two"), 2u);
    EXPECT_EQ(startsOf("xmessage one"), 0u);
}

// The desktop's installed applications as the fixed list a desktop gives.
class FixedApplications : public platform::InstalledApplications {
public:
    std::vector<platform::InstalledApplication> list() override { return applications; }
    std::vector<platform::InstalledApplication> applications;
};

// An application is found by its generic name and keywords too, starts its
// command line in its own directory, and is counted under its entry.
TEST_F(RunCommandsMatchesTest, AnInstalledApplicationIsFoundByItsKeywordsAndStartsInItsDirectory)
{
    FixedApplications installed;
    // The fields are given by position: entry id, name, generic name, keywords, command line,
    // working directory, startup notification and window class come first. Only the writer has a
    // directory and asks for startup notification, so the checks can tell the two applications
    // apart.
    installed.applications = {
        {"writer.desktop", "LibreOffice Writer", "Word Processor", "text letter", "lowriter %U", "/srv/docs", true,
         "libreoffice-writer", "", "lowriter", "", ""},
        {"xcalc.desktop", "XCalc", "Calculator", "sum", "xcalc", "", false, "", "", "xcalc", "", ""}};
    DesktopEntryCandidates applications(installed, launcher);
    commands.addCandidateSource(applications);

    userChooses("letter", 1);
    ASSERT_EQ(launcher.calls.size(), 1u);
    // The field code is still in the command line given to the launcher; it is left out only when
    // programs are compared.
    EXPECT_EQ(launcher.calls[0].commandLine, "lowriter %U");
    EXPECT_EQ(launcher.calls[0].workingDirectory, "/srv/docs");
    EXPECT_FALSE(launcher.calls[0].search);
    // The key is "desktop:" followed by the entry's id, which keeps these starts apart from those
    // counted under a plain command line.
    EXPECT_EQ(startsOf("desktop:writer.desktop"), 1u);
    EXPECT_TRUE(state.runHistory().empty()) << "an application is not a typed command";
    ASSERT_EQ(launcher.applications.size(), 1u) << "started as an application, with its launch feedback";
    EXPECT_EQ(launcher.applications[0].name, "LibreOffice Writer");
    EXPECT_TRUE(launcher.applications[0].startupNotify);
    EXPECT_EQ(launcher.applications[0].startupWmClass, "libreoffice-writer");

    userChooses("lw", 1);  // the initials of "LibreOffice Writer"
    ASSERT_EQ(launcher.calls.size(), 2u);
    EXPECT_EQ(launcher.calls[1].commandLine, "lowriter %U");

    userChooses("sum", 1);
    // This is the third start in the test, after two of the writer, so XCalc is at index 2.
    ASSERT_EQ(launcher.applications.size(), 3u);
    EXPECT_EQ(launcher.applications[2].name, "XCalc");
    EXPECT_FALSE(launcher.applications[2].startupNotify);
}

// The applications still being read when the dialog opens (just after the
// bar started): it offers those read so far, and the rest as they come,
// for the text already typed; once it is closed it watches no more.
TEST_F(RunCommandsMatchesTest, ApplicationsReadWhileTheDialogIsOpenAreOfferedForTheTypedText)
{
    const platform::InstalledApplication writer{
        "writer.desktop", "LibreOffice Writer", "", "letter", "lowriter", "", false, "", "", "lowriter", "", ""};
    const platform::InstalledApplication xcalc{"xcalc.desktop", "XCalc", "", "",      "xcalc", "",
                                               false,           "",      "", "xcalc", "",      ""};
    fakes::FakeInstalledApplications installed;
    // The false says that reading is not finished; the later call with true delivers the full list
    // while the dialog is open.
    installed.setApplications({xcalc}, false);
    DesktopEntryCandidates applications(installed, launcher);
    commands.addCandidateSource(applications);
    // The source is captured by reference because the script changes it while the dialog watches
    // it.
    prompts.formScripts.push_back([&installed, writer, xcalc](QDialog& form) {
        auto& dialog = dynamic_cast<RunDialog&>(form);
        typeText(commandBox(dialog), "letter");
        auto* matches = dialog.findChild<MatchList*>();
        EXPECT_FALSE(matches->isVisible()) << "nothing read so far matches";
        installed.setApplications({writer, xcalc}, true);
        QElapsedTimer waited;
        waited.start();
        // The new applications reach the dialog through the event loop, so events are processed
        // until the list shows. The limit of 10000 ms turns an update that never comes into a
        // failed check instead of an endless wait.
        while (!matches->isVisible() && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        }
        EXPECT_TRUE(matches->isVisible());
        pressKey(commandBox(dialog), Qt::Key_Down);
        pressKey(commandBox(dialog), Qt::Key_Return);
        return dialog.result();
    });
    commands.openRunDialog(kBarTop);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].commandLine, "lowriter");
    // A closed dialog must have given up its watch, or the source would go on notifying something
    // that is gone.
    EXPECT_EQ(installed.watchers(), 0);
}

// A program that the Start menu and the desktop both offer (the same
// command line once the desktop's field codes are out) is one match, the
// Start menu's, under its description; it starts as the entry does.
TEST_F(RunCommandsMatchesTest, AProgramOfTheStartMenuAndTheDesktopIsOneMatch)
{
    // Appended to group 2, whose numbers 0 to 4 are taken, so it becomes entry 5. The "&" marks
    // the accelerator and is not part of the name shown.
    state.menu.appendEntry(2, {"&Galculator", true, "galculator", "", false, false});
    FixedApplications installed;
    // The first repeats the menu's command exactly and the second does so once "%U" is out; the
    // third differs by an argument. With the menu's entry that makes four candidates, of which two
    // rows remain.
    installed.applications = {
        {"galculator.desktop", "Galculator", "Calculator", "", "galculator", "", false, "", "", "galculator", "", ""},
        {"galculator-url.desktop", "Galculator", "", "", "galculator %U", "", false, "", "", "galculator", "", ""},
        {"galculator-rpn.desktop", "Galculator RPN", "", "", "galculator --rpn", "", false, "", "", "galculator", "", ""}};
    DesktopEntryCandidates applications(installed, launcher);
    commands.addCandidateSource(applications);

    QStringList rows;
    prompts.formScripts.push_back([&rows](QDialog& form) {
        auto& dialog = dynamic_cast<RunDialog&>(form);
        typeText(commandBox(dialog), "galc");
        const auto* list = testing::child<MatchList>(dialog, "matchList");
        for (int i = 0; i < list->count(); ++i) rows.append(list->item(i)->text());
        // One Down press takes the first row, which the checks below expect to be the plain
        // Galculator and to start through the menu.
        pressKey(commandBox(dialog), Qt::Key_Down);
        pressKey(commandBox(dialog), Qt::Key_Return);
        return dialog.result();
    });
    commands.openRunDialog(kBarTop);

    // A row reads the name, then the command in brackets.
    const auto rowsOf = [&rows](const QString& name, const QString& command) {
        // The name alone would not do: "Galculator RPN (galculator --rpn)" also starts with
        // "Galculator ". Its ending differs from "(galculator)", so testing both ends counts each
        // program separately.
        return std::count_if(rows.begin(), rows.end(), [&](const QString& row) {
            return row.startsWith(name + ' ') && row.endsWith('(' + command + ')');
        });
    };
    EXPECT_EQ(rows.size(), 2) << rows.join(" | ").toStdString();
    EXPECT_EQ(rowsOf("Galculator", "galculator"), 1) << rows.join(" | ").toStdString();
    EXPECT_EQ(rowsOf("Galculator RPN", "galculator --rpn"), 1) << "another command line is another program";
    EXPECT_EQ(entriesStarted, (std::vector<int>{config::EntryNumber(2, 5).value()}));
    EXPECT_TRUE(launcher.applications.empty());
}

TEST_F(RunCommandsMatchesTest, EntriesThatCannotRunAreNotOffered)
{
    // Each of these is kept out for a different reason: the name "-" makes a separator even though
    // it has a command, the second has no command, and the third has both a name and a command but
    // sits in group 5.
    state.menu.setEntry(0, 1, {"-", true, "separator-command", "", false, false});
    state.menu.setEntry(0, 2, {"&Empty", true, "", "", false, false});
    state.menu.setEntry(5, 0, {"Unused &group", true, "hidden-command", "", false, false});
    std::vector<std::string> names;
    // Asks the source directly, without a dialog. It was built before the menu was changed, so it
    // has to read the menu at the time of the call.
    for (const RunCandidate& candidate : entries.candidates()) names.push_back(candidate.texts.name);
    EXPECT_THAT(names,
                ::testing::ElementsAre("Help", "Calculator", "Notepad", "Write", "Character Map", "Paintbrush",
                                       "Print Manager", "File Manager", "MS-DOS Prompt", "Solitaire", "Minesweeper"));
    // A doubled "&&" stands for one literal ampersand, while a single "&" is dropped, both before
    // "Chips" and at the very end, where no letter follows it.
    EXPECT_EQ(MenuEntryCandidates::withoutAccelerators("Fish && &Chips&"), "Fish & Chips");
}

}  // namespace
}  // namespace nuvolar::dialogs
