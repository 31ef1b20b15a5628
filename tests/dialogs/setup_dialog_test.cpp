/*
 * Drives the set-up dialog through its own widgets with clicks, keys and typed text, then compares
 * what the widgets show with what the menu model holds. A typical test prepares the model, opens
 * the dialog, picks a group and then an entry in it, acts, and checks both sides. Typed text stays
 * an edit of the page until OK stores it, while the check boxes and the browse buttons write to
 * the model at once. Questions and file dialogs are answered from queues in `prompts`, so an
 * answer has to be queued before the press that asks for it; the recorded questions are read
 * afterwards.
 */
#include "SetupDialogFixture.h"
#include "components/controls/ExtentItemDelegate.h"

#include <QContextMenuEvent>
#include "components/help/HelpContext.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>

#include <filesystem>

namespace nuvolar::dialogs {
namespace {

using components::Answer;
using testing::child;
using testing::pressKey;
using testing::typeText;

// Adds nothing to the shared fixture; the subclass gives these tests their own suite name.
// GoogleTest builds a new fixture object for each test, so model changes, queued answers and logs
// do not carry over from one test to the next.
class SetupDialogTest : public testing::SetupDialogFixture {};

// Checks the form without calling open(): the title, size, tab captions and hints have to be in
// place before the dialog is first opened.
TEST_F(SetupDialogTest, FormHasItsCaptionSizePagesAndHelpPerPage)
{
    EXPECT_EQ(dialog.windowTitle(), "Nuvolar 1.10");
    EXPECT_EQ(dialog.size(), QSize(530, 387));
    EXPECT_FALSE(dialog.isModal());
    QTabWidget& pages = dialog.pages();
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(pages.tabText(0), "&Setup");
    EXPECT_EQ(pages.tabText(1), "O&ptions");
    EXPECT_EQ(pages.tabText(2), "&Wallpaper");
    EXPECT_EQ(pageButton("closeButton")->text(), "Close");
    EXPECT_EQ(pageButton("closeButton")->toolTip(), "Close this window");
    EXPECT_EQ(pageButton("helpButton")->toolTip(), "Get help");

    // Indexed by page: 35 for "&Setup", 39 for "O&ptions", 90 for "&Wallpaper". The same Close and
    // Help buttons serve all three pages, so their help context has to change with the current
    // page.
    const int contexts[] = {35, 39, 90};
    for (int index = 0; index < 3; ++index) {
        pages.setCurrentIndex(index);
        for (const char* name : {"closeButton", "helpButton"}) {
            EXPECT_EQ(components::helpContext(pageButton(name)), contexts[index]) << name << " on page " << index;
        }
        EXPECT_EQ(components::helpContext(&pages), contexts[index]);
        // Pressing the button tests the whole path: the request that reaches the help system must
        // carry the current page's number, not merely the property on the widget.
        press("helpButton");
        // back() on an empty list is undefined, so a missing request has to end the test here.
        ASSERT_FALSE(fake.help.requests().empty());
        EXPECT_EQ(fake.help.requests().back().context, contexts[index]);
    }
}

// Every control of the "&Setup" page with its caption, tool tip and help
// context, and whether it can be used before the first opening.
TEST_F(SetupDialogTest, SetupPageControlsHaveTheirCaptionsHintsAndStartStates)
{
    // One button as the user first sees it; `name` is the key pageButton() finds it by, and it
    // also labels a failed check.
    struct Row {
        const char* name;
        const char* caption;
        const char* tip;
        int help;
        bool enabled;
    };
    // The "Up" and "Down" captions occur twice, so the help context tells the pairs apart: 37
    // belongs to the group commands, 38 to those of the entry. Commands that need a current group
    // or entry start disabled.
    const Row rows[] = {
        {"groupUpButton", "Up", "Shift current group up", 37, false},
        {"groupDownButton", "Down", "Shift current group down", 37, false},
        {"addGroupButton", "Add Group", "Add a group", 37, true},
        {"importButton", "Import Apps...", "Import groups of installed applications", 57, true},
        {"removeGroupButton", "Remove Group", "Delete current group and all its contents", 37, false},
        {"editGroupButton", "Edit Group", "Edit name of group", 37, false},
        {"entryUpButton", "Up", "Shift current item up", 38, false},
        {"entryDownButton", "Down", "Shift current item down", 38, false},
        {"addEntryButton", "A&dd Item", "Add to list", 38, false},
        {"removeEntryButton", "&Remove Item", "Remove item from list", 38, false},
        {"browseCommandButton", "&B", "Browse command line", 38, false},
        {"browseDirectoryButton", "B", "Browse working directory", 38, true},
        {"okButton", "&OK", "Accept modifications", 67, true},
        {"cancelButton", "Cancel", "Cancel modifications", 67, true},
    };
    for (const Row& row : rows) {
        QPushButton* control = pageButton(row.name);
        EXPECT_EQ(control->text(), row.caption) << row.name;
        EXPECT_EQ(control->toolTip(), row.tip) << row.name;
        EXPECT_EQ(components::helpContext(control), row.help) << row.name;
        EXPECT_EQ(control->isEnabled(), row.enabled) << row.name;
    }
    EXPECT_EQ(usePassword()->text(), "Use Password");
    EXPECT_TRUE(usePassword()->toolTip().isEmpty()) << "the password box keeps its hint to itself";
    EXPECT_EQ(runMinimized()->toolTip(), "Run minimized");
    EXPECT_EQ(description()->toolTip(), "Enter description for item");
    EXPECT_EQ(commandLine()->toolTip(), "Enter command line for item");
    EXPECT_EQ(directory()->toolTip(), "Enter working directory for item");
    EXPECT_FALSE(description()->isEnabled());
    // ClickFocus keeps this button out of the Tab order, so Tab passes it by on the way through
    // the fields.
    EXPECT_EQ(pageButton("browseCommandButton")->focusPolicy(), Qt::ClickFocus);
    // A label's mnemonic moves the focus to its buddy; with no buddy, the key would reach neither
    // the directory field nor the group list.
    EXPECT_EQ(child<QLabel>(dialog, "workingDirectoryLabel")->buddy(), directory());
    EXPECT_EQ(child<QLabel>(dialog, "groupsLabel")->buddy(), groups());
}

TEST_F(SetupDialogTest, OpeningListsTheGroupsInUseAndShowsTheDesktopsFirstEntry)
{
    // The list shows groups 0 to 4, so a caption at index 7 belongs to a group that must not turn
    // up as a sixth line.
    model().setGroupCaption(7, "Stale");  // not in use
    open();
    ASSERT_EQ(groups()->count(), 5);
    EXPECT_EQ(line(groups(), 0), "Desktop");
    EXPECT_EQ(line(groups(), 1), "&StartUp");
    EXPECT_EQ(line(groups(), 4), "&Games");
    EXPECT_EQ(model().groupCaption(7), "") << "a hidden group's name is emptied";
    EXPECT_EQ(entryLines(), std::vector<QString>{"&Help"});
    EXPECT_EQ(entries()->currentRow(), 0);
    EXPECT_EQ(description()->text(), "&Help");
    EXPECT_EQ(commandLine()->text(), "/opt/nuvolar/nuvolar.hlp");
    // The whole log is compared, so opening must tell the bar one thing and no more: loading is
    // off while the dialog is open.
    EXPECT_EQ(barLog, std::vector<std::string>{"load off"});

    // Whatever was current when it closed, the next opening starts at the
    // Desktop group again.
    chooseGroup(3);
    // Entry 1 as well as group 3 is left current, so the reset of the group and the reset of the
    // entry are both put to the test.
    chooseEntry(1);
    close();
    open();
    EXPECT_EQ(page().currentGroup(), 0);
    EXPECT_EQ(groups()->currentRow(), 0);
    EXPECT_EQ(page().currentEntry(), 0);
    EXPECT_EQ(description()->text(), "&Help");
}

// Both lists show their captions as the Start menu does and a screen
// reader reads them without the "&"; the lines keep the stored captions.
TEST_F(SetupDialogTest, TheListsShowAndSpeakCaptionsWithoutTheirAmpersands)
{
    // In a caption "&&" stands for one visible ampersand and a single "&" marks the mnemonic.
    // "Sound && &Video" therefore reads "Sound & Video", which a plain removal of every "&" would
    // get wrong.
    model().setGroupCaption(2, "Sound && &Video");
    open();
    chooseGroup(2);
    for (components::ExtentListView* list : {groups(), entries()}) {
        // static_cast checks nothing at run time, so this line relies on both lists having an
        // ExtentItemDelegate installed. Giving a list another kind of delegate means changing this
        // test too.
        EXPECT_TRUE(static_cast<components::ExtentItemDelegate*>(list->itemDelegate())->showsCaptions())
            << list->objectName().toStdString();
    }
    // The line's own text stays as stored, ampersands included; just the painting and the
    // accessible name leave them out.
    EXPECT_EQ(line(groups(), 2), "Sound && &Video");
    QAccessibleInterface* groupList = QAccessible::queryAccessibleInterface(groups());
    ASSERT_NE(groupList, nullptr);
    std::vector<QString> spoken;
    for (int i = 0; i < groupList->childCount(); ++i) spoken.push_back(groupList->child(i)->text(QAccessible::Name));
    EXPECT_EQ(spoken, (std::vector<QString>{"Desktop", "StartUp", "Sound & Video", "Main", "Games"}));
    QAccessibleInterface* entryList = QAccessible::queryAccessibleInterface(entries());
    ASSERT_NE(entryList, nullptr);
    // Without a line there is no child 0 to ask for its name, so an empty list has to stop the
    // test first.
    ASSERT_GT(entryList->childCount(), 0);
    EXPECT_EQ(entryList->child(0)->text(QAccessible::Name), "Calculator");
}

TEST_F(SetupDialogTest, ClosingClearsThePasswordMarkAndLetsLoadSaveConfigDecideTheFileCommands)
{
    for (const bool allowed : {true, false}) {
        state.options.set(config::Option::LoadSaveConfig, allowed);
        // Emptied in each round, since the check below compares the complete log and the first
        // round's two lines would otherwise still be in it.
        barLog.clear();
        gate.passes();  // an answer left over from a protected action
        open();
        close();
        EXPECT_EQ(gate.answer(), components::GateAnswer::None);
        // Order matters here: opening logs "load off", then closing logs the line that follows the
        // option. With the option set that is "load and save on", without it "load and save off".
        EXPECT_EQ(barLog, (std::vector<std::string>{"load off", allowed ? "load and save on" : "load and save off"}));
    }
}

TEST_F(SetupDialogTest, OpeningEnablesThePasswordSwitchesExactlyWhileAPasswordIsSet)
{
    open();
    EXPECT_FALSE(state.options.enabled(config::Option::ApplyToRun));
    close();
    // The password is set between two openings, so the same dialog is seen first without one and
    // then with one. ASSERT stops the test if the password is not accepted, as the checks below
    // would then mean nothing.
    ASSERT_TRUE(state.setMasterPassword("secret"));
    open();
    EXPECT_TRUE(state.options.enabled(config::Option::ApplyToRun));
    EXPECT_TRUE(state.options.enabled(config::Option::LogonPassword));
}

// One key in a field starts editing: the lists and list commands are off
// until OK or Cancel; Esc acts as Cancel and brings the stored text back.
TEST_F(SetupDialogTest, TypingDisablesBothListsUntilCancelOrEscRestoresTheEntry)
{
    open();
    // Cancel goes first and Esc second on the same open dialog, so the second round also proves
    // that Cancel left the page ready for a new edit.
    for (const bool byEsc : {false, true}) {
        typeInto(description(), "x");
        EXPECT_TRUE(page().editing());
        for (QWidget* off :
             std::initializer_list<QWidget*>{groups(), entries(), pageButton("addGroupButton"),
                                             pageButton("addEntryButton"), pageButton("removeEntryButton")}) {
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
        }
        EXPECT_TRUE(pageButton("okButton")->isEnabled());
        if (byEsc) {
            pressKey(description(), Qt::Key_Escape);
        } else {
            press("cancelButton");
        }
        EXPECT_FALSE(page().editing());
        EXPECT_TRUE(groups()->isEnabled());
        EXPECT_TRUE(entries()->isEnabled());
        // Both sides are checked: the field must show the stored text again, and the model must
        // not have taken the typed "x" in the meantime.
        EXPECT_EQ(description()->text(), "&Help");
        EXPECT_EQ(model().entry(0, 0).description, "&Help");
    }
    EXPECT_TRUE(dialog.isVisible()) << "Esc never closes the dialog";
}

TEST_F(SetupDialogTest, OkStoresTheTypedEntryIntoTheModelAtOnce)
{
    open();
    chooseGroup(3);
    chooseEntry(0);
    // Typed text goes in at the cursor, so the old description has to be selected to be replaced
    // rather than extended.
    description()->selectAll();
    typeInto(description(), "Editor");
    commandLine()->selectAll();
    typeInto(commandLine(), "xedit -fg red");
    // A click toggles the box, so the check for `true` below relies on this entry starting with
    // the flag off.
    runMinimized()->click();
    press("okButton");
    EXPECT_FALSE(page().editing());
    EXPECT_EQ(model().entry(3, 0).description, "Editor");
    EXPECT_EQ(model().entry(3, 0).commandLine, "xedit -fg red");
    EXPECT_TRUE(model().entry(3, 0).runMinimized);
    EXPECT_TRUE(state.configChanged);
    // The list line has to follow the stored description, without the group being chosen again.
    EXPECT_EQ(line(entries(), 0), "Editor");
}

TEST_F(SetupDialogTest, AddThenCancelLeavesTheGroupAsItWasAndAddThenOkStoresNew)
{
    open();
    chooseGroup(4);
    // A copy taken by value, so it still holds the old entries when the group is compared after
    // Cancel.
    const std::vector<config::MenuEntry> before = groupEntries(4);
    const int count = model().entryCount(4);

    press("addEntryButton");
    EXPECT_TRUE(page().newEntryPending());
    EXPECT_EQ(description()->text(), "New");
    EXPECT_EQ(dialog.focusWidget(), description());
    EXPECT_EQ(model().entryCount(4), count) << "an added entry reaches the bar only with OK";
    typeText(description(), "Half");
    press("cancelButton");
    EXPECT_FALSE(page().newEntryPending());
    EXPECT_EQ(groupEntries(4), before);
    // The new line must leave the list too, not just stay out of the model.
    EXPECT_EQ(entries()->count(), count);

    // Confirmed without typing, so what is stored are the starting values of a new entry: the
    // description "New" and an empty command line. Its index is the old count, which puts it after
    // the entries already there.
    press("addEntryButton");
    press("okButton");
    EXPECT_EQ(model().entryCount(4), count + 1);
    EXPECT_EQ(model().entry(4, count).description, "New");
    EXPECT_EQ(model().entry(4, count).commandLine, "");
    EXPECT_FALSE(page().newEntryPending());
}

TEST_F(SetupDialogTest, ClosingWhileAddingDropsTheNewEntryAndLeavesNoEditPending)
{
    open();
    chooseGroup(2);
    const std::vector<config::MenuEntry> before = groupEntries(2);
    press("addEntryButton");
    typeText(description(), "Unconfirmed");
    // Closes in the middle of an edit with neither OK nor Cancel pressed; the effect on the group
    // must be that of Cancel.
    close();
    EXPECT_EQ(groupEntries(2), before);
    // The dialog object is reused, so an edit state left over from the last time would show up
    // now, with both lists still disabled.
    open();
    EXPECT_FALSE(page().editing());
    EXPECT_FALSE(page().newEntryPending());
    EXPECT_TRUE(groups()->isEnabled());
    EXPECT_TRUE(entries()->isEnabled());
}

// The separator question comes exactly when "-" has attributes; Yes stores
// a bare separator, No keeps editing and stores nothing.
TEST_F(SetupDialogTest, SeparatorRules)
{
    // One way of filling in a "-" entry. `stored` tells whether the entry reaches the model, which
    // without a question or after Yes it does.
    struct Case {
        const char* name;
        const char* commandLine;
        bool runMinimized;
        std::optional<Answer> answer;  // empty: no question expected
        bool stored;
    };
    const Case cases[] = {
        {"bare", "", false, std::nullopt, true},
        {"minimized, yes", "", true, Answer::Yes, true},
        {"command line, yes", "xterm", false, Answer::Yes, true},
        {"command line, no", "xterm", false, Answer::No, false},
    };
    open();
    chooseGroup(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record runs across the cases; emptied here, its size tells how many questions this
        // one case raised.
        prompts.messages.clear();
        // Read anew for each case, since each stored separator makes the group one entry longer
        // and `count` is the index where the next one lands.
        const int count = model().entryCount(4);
        press("addEntryButton");
        description()->selectAll();
        typeText(description(), "-");
        // setText() replaces the text without acting as user input. That is enough here, because
        // typing "-" has already started the edit.
        commandLine()->setText(c.commandLine);
        if (c.runMinimized) runMinimized()->click();
        // Queued before OK is pressed, as the question is asked and answered within that press.
        if (c.answer) prompts.messageAnswers.push_back(*c.answer);
        press("okButton");

        ASSERT_EQ(prompts.messages.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(prompts.messages[0].helpContext, 18);
            EXPECT_EQ(prompts.messages[0].buttons, components::kYes | components::kNo | components::kHelp);
        }
        if (c.stored) {
            ASSERT_EQ(model().entryCount(4), count + 1);
            const config::MenuEntry& stored = model().entry(4, count);
            EXPECT_EQ(stored.description, "-");
            // In the "command line, yes" case this shows that "xterm" was dropped: Yes agrees to
            // lose the attributes, not to keep them on the separator.
            EXPECT_EQ(stored.commandLine, "");
            EXPECT_FALSE(stored.runMinimized);
            EXPECT_FALSE(stored.usePassword);
        } else {
            EXPECT_TRUE(page().editing()) << "No keeps editing";
            EXPECT_EQ(model().entryCount(4), count);
            // No leaves the edit open, and while editing "A&dd Item" is off. Cancel ends the edit
            // so that a case added after this one could start.
            press("cancelButton");
        }
    }
}

TEST_F(SetupDialogTest, AWorkingDirectoryThatCannotBeEnteredAsksRetryOrIgnore)
{
    // The current directory belongs to the whole process. It is noted here and compared at the
    // end, since testing whether a folder can be entered must not leave the process in it.
    const std::filesystem::path cwd = std::filesystem::current_path();
    open();
    chooseEntry(0);
    // Retry has to come first: it stores nothing, so the model still holds an empty directory when
    // it is checked. Ignore then stores the same path.
    for (const Answer answer : {Answer::Retry, Answer::Ignore}) {
        prompts.messages.clear();
        directory()->setFocus();
        directory()->selectAll();
        typeText(directory(), "/no/such/folder");
        prompts.messageAnswers.push_back(answer);
        press("okButton");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, "\nThe Working directory is invalid.\nPress Retry to re-edit.\n");
        EXPECT_EQ(prompts.messages[0].helpContext, 14);
        if (answer == Answer::Retry) {
            EXPECT_TRUE(page().editing());
            EXPECT_EQ(dialog.focusWidget(), directory());
            // The whole path is selected again, so that the next key typed replaces it.
            EXPECT_EQ(directory()->selectedText(), "/no/such/folder");
            EXPECT_EQ(model().entry(0, 0).workingDirectory, "");
        } else {
            EXPECT_FALSE(page().editing());
            EXPECT_EQ(model().entry(0, 0).workingDirectory, "/no/such/folder");
        }
    }
    prompts.messages.clear();
    directory()->setFocus();
    directory()->selectAll();
    typeText(directory(), "/tmp");
    press("okButton");
    EXPECT_TRUE(prompts.messages.empty()) << "a folder that can be entered is not questioned";
    EXPECT_EQ(model().entry(0, 0).workingDirectory, "/tmp");
    EXPECT_EQ(std::filesystem::current_path(), cwd);
}

TEST_F(SetupDialogTest, RemovingTheFirstOfThreeMovesTheOthersUpWithAllTheirAttributes)
{
    fillGroup(5, 3);
    // The attributes are spread over two entries on purpose: the directory and password on 2, the
    // minimized flag on 1. After the removal they must be found at 1 and 0, so a move that forgets
    // one of them, or moves it to the wrong slot, is noticed.
    model().setWorkingDirectory(5, 2, "/srv");
    model().setUsePassword(5, 2, true);
    model().setRunMinimized(5, 1, true);
    open();
    chooseGroup(5);
    chooseEntry(0);
    prompts.messageAnswers.push_back(Answer::Yes);
    press("removeEntryButton");
    EXPECT_EQ(prompts.messages.at(0).text, "\nRemove item?\n");
    EXPECT_EQ(prompts.messages.at(0).helpContext, 13);

    EXPECT_EQ(entryLines(), (std::vector<QString>{"e1", "e2"}));
    EXPECT_EQ(model().entry(5, 0).description, "e1");
    EXPECT_EQ(model().entry(5, 0).commandLine, "c1");
    EXPECT_TRUE(model().entry(5, 0).runMinimized);
    EXPECT_EQ(model().entry(5, 1).commandLine, "c2");
    EXPECT_EQ(model().entry(5, 1).workingDirectory, "/srv");
    EXPECT_TRUE(model().entry(5, 1).usePassword);
    // Comparing with a default entry covers all attributes at once; "/srv" or the password flag
    // left behind in slot 2 would fail it.
    EXPECT_EQ(model().entry(5, 2), config::MenuEntry{}) << "the freed slot is empty";

    // Removing what remains leaves the fields empty and disabled.
    for (int left = 2; left > 0; --left) {
        // No entry is chosen between the presses, so after each removal an entry that remains has
        // to become the current one by itself.
        prompts.messageAnswers.push_back(Answer::Yes);
        press("removeEntryButton");
    }
    // -1 means that there is no current entry.
    EXPECT_EQ(page().currentEntry(), -1);
    EXPECT_FALSE(description()->isEnabled());
    EXPECT_TRUE(description()->text().isEmpty());
    EXPECT_FALSE(pageButton("okButton")->isEnabled());
    EXPECT_FALSE(pageButton("removeEntryButton")->isEnabled());
    EXPECT_TRUE(model().emptyItemVisible(5));
}

// The fields show the current entry: once a group's only entry is gone,
// every field is empty, the command line and directory too.
TEST_F(SetupDialogTest, RemovingTheOnlyEntryEmptiesEveryField)
{
    fillGroup(5, 1);
    // The directory and the password mark are filled in so that each field and the password box
    // have something to lose; a field that was empty before would prove nothing.
    model().setWorkingDirectory(5, 0, "/srv");
    model().setUsePassword(5, 0, true);
    open();
    chooseGroup(5);
    chooseEntry(0);
    // Makes sure that the entry was shown in the first place, as the empty fields below are only
    // telling if they were filled before.
    ASSERT_EQ(commandLine()->text(), "c0");
    prompts.messageAnswers.push_back(Answer::Yes);
    press("removeEntryButton");

    EXPECT_EQ(model().entryCount(5), 0);
    EXPECT_EQ(page().currentEntry(), -1);
    for (QLineEdit* field : {description(), commandLine(), directory()}) {
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    }
    EXPECT_FALSE(usePassword()->isChecked());
}

// Looking through the groups and entries reads the model and never writes
// it, not even where a slot or group not in use holds a leftover text.
TEST_F(SetupDialogTest, BrowsingTheGroupsAndEntriesChangesNothing)
{
    model().setDescription(2, 20, "leftover");
    model().setGroupCaption(8, "Leftover");
    // Reset after the preparations and before opening, so that the flag can only be raised by the
    // browsing itself.
    state.configChanged = false;
    std::vector<config::MenuChange> heard;
    // Subscribed after the preparing writes for the same reason: `heard` starts empty and collects
    // just the changes made from here on.
    const config::Subscription listening =
        model().subscribe([&heard](const config::MenuChange& change) { heard.push_back(change); });

    open();
    for (int row = 0; row < groups()->count(); ++row) {
        chooseGroup(row);
        // The last entry is chosen in each group that has one. An empty group such as StartUp
        // would give row -1, which is no line to choose.
        if (entries()->count() > 0) chooseEntry(entries()->count() - 1);
    }
    close();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(state.configChanged);
    EXPECT_EQ(model().entry(2, 20).description, "leftover");
}

// The Desktop group takes 15 entries, the others 30; "A&dd Item" and the
// group's "Copy to" item go off at the capacity.
TEST_F(SetupDialogTest, AddItemStopsAtTheGroupsCapacity)
{
    struct Case {
        int group;
        int capacity;
    };
    for (const Case c : {Case{0, 15}, Case{1, 30}, Case{5, 30}}) {
        SCOPED_TRACE(c.group);
        close();  // while open, the dialog's group list decides which groups are in use
        // Filled to one below the capacity, so that a single add reaches it: 14 entries and one
        // more make the Desktop's 15. The button has to be on before that add and off after it.
        fillGroup(c.group, c.capacity - 1);
        open();
        chooseGroup(c.group);
        ASSERT_TRUE(pageButton("addEntryButton")->isEnabled());
        press("addEntryButton");
        press("okButton");
        EXPECT_EQ(model().entryCount(c.group), c.capacity);
        EXPECT_FALSE(pageButton("addEntryButton")->isEnabled());
        // The same limit holds for copying: a full group must not be offered as a target.
        EXPECT_FALSE(page().entryMenu().copyTargetItem(c.group)->isEnabled());
    }
}

TEST_F(SetupDialogTest, MoveDownBeforeAnyLineIsHighlightedMovesTheFirstEntry)
{
    fillGroup(5, 3);
    model().setUsePassword(5, 0, true);
    open();
    chooseGroup(5);
    // The group has a current entry although no line is highlighted. The command has to go by the
    // page's current entry, as the list's selection is empty here.
    ASSERT_EQ(entries()->selectionModel()->selectedIndexes().size(), 0);
    ASSERT_TRUE(pageButton("entryDownButton")->isEnabled());
    press("entryDownButton");
    EXPECT_EQ(entryLines(), (std::vector<QString>{"e1", "e0", "e2"}));
    EXPECT_EQ(model().entry(5, 1).description, "e0");
    EXPECT_EQ(model().entry(5, 1).commandLine, "c0");
    EXPECT_TRUE(model().entry(5, 1).usePassword);
    EXPECT_FALSE(model().entry(5, 0).usePassword);
    // The current entry travels with the one that moved, so the next command acts on "e0" again
    // and not on the "e1" that took its place.
    EXPECT_EQ(page().currentEntry(), 1);

    // The menu's command undoes the button's, which shows that both work on the same current
    // entry. Back at index 0, "e0" has nothing above it and Up goes off.
    page().entryMenu().moveUpItem()->trigger();
    EXPECT_EQ(model().entry(5, 0).description, "e0");
    EXPECT_EQ(model().entry(5, 0).commandLine, "c0");
    EXPECT_FALSE(pageButton("entryUpButton")->isEnabled());
}

TEST_F(SetupDialogTest, CopyToStartUpKeepsBothFlagsAndTheSourceStaysCurrent)
{
    fillGroup(3, 2);
    model().setUsePassword(3, 1, true);
    model().setRunMinimized(3, 1, true);
    model().setWorkingDirectory(3, 1, "/srv");
    open();
    chooseGroup(3);
    chooseEntry(1);
    page().entryMenu().copyTargetItem(1)->trigger();

    // The copy is taken from slot 0 below, so the test stops here unless StartUp now holds exactly
    // one entry.
    ASSERT_EQ(model().entryCount(1), 1);
    const config::MenuEntry& copy = model().entry(1, 0);
    EXPECT_EQ(copy.description, "e1");
    EXPECT_EQ(copy.commandLine, "c1");
    EXPECT_EQ(copy.workingDirectory, "/srv");
    EXPECT_TRUE(copy.usePassword);
    EXPECT_TRUE(copy.runMinimized);
    // Copying must not lead the user to the target group: the group, the highlighted line and the
    // fields all stay with the source.
    EXPECT_EQ(page().currentGroup(), 3);
    EXPECT_EQ(groups()->currentRow(), 3);
    EXPECT_EQ(entries()->currentRow(), 1);
    EXPECT_EQ(description()->text(), "e1");

    model().setCommandLine(3, 1, "changed");
    EXPECT_EQ(model().entry(1, 0).commandLine, "c1") << "the copy is independent of its source";
}

TEST_F(SetupDialogTest, CopyToItemsFollowTheGroupList)
{
    open();
    EntryListMenu& menu = page().entryMenu();
    EXPECT_EQ(menu.copyTargetItem(0)->text(), "Desktop");
    EXPECT_EQ(menu.copyTargetItem(1)->text(), "StartUp");
    EXPECT_TRUE(menu.copyTargetItem(4)->isVisible());
    EXPECT_EQ(menu.copyTargetItem(4)->text(), "&Games");
    // Group 5 is not in the list, whose lines are groups 0 to 4, so its item is hidden rather than
    // disabled.
    EXPECT_FALSE(menu.copyTargetItem(5)->isVisible());
    // With an empty group current there is nothing to delete or copy, so both commands go off.
    chooseGroup(1);
    EXPECT_FALSE(menu.deleteItem()->isEnabled()) << "StartUp is empty";
    EXPECT_FALSE(menu.copyToItem()->isEnabled());
}

// The right button highlights the line under it and opens the menu on its
// release; below the last line it does nothing.
TEST_F(SetupDialogTest, RightButtonBelowTheLastLineOpensNothingAndChangesNothing)
{
    fillGroup(5, 2);
    open();
    chooseGroup(5);
    chooseEntry(0);
    QWidget* viewport = entries()->viewport();
    // Sends a press and a release straight to the viewport, as the menu waits for the release. For
    // the release the held buttons are given as none, since Qt no longer counts the button just
    // let go.
    const auto rightClick = [&](QPoint at) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::RightButton,
                              type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    };
    // Three pixels above the lower edge of the viewport, which with just two lines in the list is
    // below the last one.
    rightClick(QPoint(10, viewport->height() - 3));
    EXPECT_FALSE(page().entryMenu().isVisible());
    EXPECT_EQ(entries()->currentRow(), 0);
    EXPECT_EQ(page().currentEntry(), 0);

    // visualRect() answers in viewport coordinates, which is also what the events sent to the
    // viewport carry.
    const QRect second = entries()->visualRect(entries()->model()->index(1, 0));
    rightClick(second.center());
    EXPECT_EQ(entries()->currentRow(), 1);
    EXPECT_EQ(description()->text(), "e1");
    EXPECT_TRUE(page().entryMenu().isVisible());
    page().entryMenu().hide();
}

// The Menu key in the entry list opens its menu at the current line with
// the first item highlighted ("Copy to..." has no button, so this is its
// only way from the keyboard); not while an entry is being typed.
TEST_F(SetupDialogTest, TheMenuKeyOpensTheEntryListsMenu)
{
    fillGroup(5, 2);
    open();
    chooseGroup(5);
    chooseEntry(1);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1), entries()->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(entries(), &key);
    ASSERT_TRUE(page().entryMenu().isVisible());
    EXPECT_EQ(page().entryMenu().activeAction(), page().entryMenu().moveUpItem());
    const QRect line = entries()->visualRect(entries()->model()->index(1, 0));
    EXPECT_EQ(page().entryMenu().pos(), entries()->viewport()->mapToGlobal(line.bottomLeft()));
    page().entryMenu().hide();

    typeInto(description(), "x");
    // While editing, the lists are disabled and the focus is in a field, so this request goes to
    // the page instead of to the entry list.
    QContextMenuEvent again(QContextMenuEvent::Keyboard, QPoint(1, 1), description()->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&page(), &again);
    EXPECT_FALSE(page().entryMenu().isVisible()) << "no list commands while editing";
}

TEST_F(SetupDialogTest, EnterMovesThroughTheFieldsToOkWithoutStoringThenConfirms)
{
    open();
    description()->setFocus();
    pressKey(description(), Qt::Key_Return, "\r");
    EXPECT_EQ(dialog.focusWidget(), commandLine());
    pressKey(commandLine(), Qt::Key_Return, "\r");
    EXPECT_EQ(dialog.focusWidget(), directory());
    // The only text typed on the way; Return by itself just moves the focus, and this starts the
    // edit that OK confirms at the end.
    typeText(directory(), "/tmp");
    pressKey(directory(), Qt::Key_Return, "\r");
    EXPECT_EQ(dialog.focusWidget(), pageButton("okButton"));
    EXPECT_EQ(model().entry(0, 0).workingDirectory, "") << "Enter stores nothing";
    EXPECT_TRUE(page().editing());

    // With the focus on OK the same key now acts as a press of the button, and the directory is
    // stored.
    pressKey(pageButton("okButton"), Qt::Key_Return, "\r");
    EXPECT_EQ(model().entry(0, 0).workingDirectory, "/tmp");
    EXPECT_FALSE(page().editing());
}

TEST_F(SetupDialogTest, BrowsedCommandLineIsStoredAtOnceAndSurvivesCancel)
{
    open();
    // Starts an edit first, so that Cancel has something to take back and the browsed path is seen
    // to outlast it.
    typeInto(commandLine(), "x");
    prompts.openFileAnswers.push_back("/usr/bin/xcalc");
    press("browseCommandButton");
    ASSERT_EQ(prompts.openFileCalls.size(), 1u);
    const components::FileDialogSpec& request = prompts.openFileCalls[0];
    EXPECT_EQ(request.title, "Browse Command Line");
    EXPECT_EQ(request.helpContext, 26);
    EXPECT_EQ(request.initialDirectory, "/opt/nuvolar/");
    // The first 34 characters are the first filter's name, its pattern "*" and the bars after
    // each. What follows in the filter text is left open by this test.
    EXPECT_EQ(request.filter.substr(0, 34), "Programs (all executable files)|*|");
    EXPECT_EQ(request.executablesFilter, "Programs (all executable files)");
    EXPECT_EQ(commandLine()->text(), "/usr/bin/xcalc");
    EXPECT_EQ(model().entry(0, 0).commandLine, "/usr/bin/xcalc");

    press("cancelButton");
    // Cancel goes back to the stored entry, and that already holds the browsed path; neither the
    // typed "x" nor the older command line may return.
    EXPECT_EQ(commandLine()->text(), "/usr/bin/xcalc");
    EXPECT_EQ(model().entry(0, 0).commandLine, "/usr/bin/xcalc");

    prompts.directoryAnswers.push_back("/usr/share");
    press("browseDirectoryButton");
    // The directory field is still empty, and the picker starts in the folder of the command line:
    // "/usr/bin/xcalc" gives "/usr/bin/".
    EXPECT_EQ(prompts.directoryCalls.at(0), "/usr/bin/");
    EXPECT_EQ(directory()->text(), "/usr/share");
    EXPECT_EQ(model().entry(0, 0).workingDirectory, "/usr/share");
    EXPECT_FALSE(page().editing()) << "browsing is no edit";
}

TEST_F(SetupDialogTest, CheckBoxesStoreAtOnceButNotInAnEmptyGroup)
{
    open();
    usePassword()->click();
    EXPECT_TRUE(model().entry(0, 0).usePassword);
    EXPECT_FALSE(page().editing());
    chooseGroup(1);  // StartUp, empty
    // The click on the password box has just changed the entry, so the flag is reset to see what
    // the next click alone does.
    state.configChanged = false;
    runMinimized()->click();
    EXPECT_FALSE(state.configChanged);
    // Slot 0 of the empty group must still equal a default entry; a stored flag would leave an
    // entry with attributes but no description.
    EXPECT_EQ(model().entry(1, 0), config::MenuEntry{});
}

// Descriptions hold 255 characters, command lines and directories 254;
// a character beyond the Basic Multilingual Plane counts once.
TEST_F(SetupDialogTest, FieldsRefuseTextBeyondTheirLimits)
{
    struct Case {
        QLineEdit* field;
        qsizetype limit;
    };
    open();
    // This character takes two UTF-16 units in a QString, so length in units and length in
    // characters differ.
    const QString wide = QString::fromUcs4(U"\U0001F600");
    for (const Case c : {Case{description(), 255}, Case{commandLine(), 254}, Case{directory(), 254}}) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        c.field->clear();
        // One character short of the limit, then the wide one. For the description that is 254 + 1
        // = 255 characters but 256 units, so a limit counted in units would refuse or split the
        // last character.
        c.field->insert(QString(c.limit - 1, 'a') + wide);
        // Converting to UCS-4 gives one element for each character, where text().size() would
        // count the units.
        EXPECT_EQ(c.field->text().toUcs4().size(), c.limit);
        c.field->insert("b");
        EXPECT_EQ(c.field->text().toUcs4().size(), c.limit) << "one more is refused";
        // The refused "b" must not push out the wide character or cut it in half to make room.
        EXPECT_TRUE(c.field->text().endsWith(wide));
    }
}

}  // namespace
}  // namespace nuvolar::dialogs
