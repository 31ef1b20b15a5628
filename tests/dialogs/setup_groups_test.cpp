/*
 * Drives the group list of the setup dialog and the buttons that move, remove, rename and add
 * groups, then compares what the list shows with what the menu model holds. A test may change the
 * model first, opens the dialog, chooses a line and presses a button by its object name. Answers
 * to prompts are queued before the press that asks for them, because the press runs the whole
 * command. While groups 0 to 4 are in use a line and its group have the same number; the test with
 * a gap keeps the two apart.
 */
#include "SetupDialogFixture.h"

namespace nuvolar::dialogs {
namespace {

using components::Answer;

class SetupGroupsTest : public testing::SetupDialogFixture {
protected:
    // Groups 0 to 4 in use; group 3 ("&Main") gets distinctive flags and an
    // entry with an empty description, group 4 ("&Games") a directory.
    void markGroups()
    {
        model().setUsePassword(3, 0, true);
        model().setRunMinimized(3, 1, true);
        // Group 3 holds three entries, so slot 3 is its first free one and this becomes a fourth
        // entry.
        model().setEntry(3, 3, {"", true, "blank", "", false, true});
        model().setWorkingDirectory(4, 1, "/srv/games");
        // Entry 1 is marked in both groups but in different fields, so that an exchange which
        // mixed up the two groups would show when their entries are compared.
        model().setUsePassword(4, 1, true);
    }

    std::vector<QString> groupLines() const
    {
        std::vector<QString> lines;
        for (int row = 0; row < groups()->count(); ++row) lines.push_back(line(groups(), row));
        return lines;
    }
};

// The arrow keys, Home and End choose each group on the way (its entries
// show) and leave the keyboard in the group list; Enter, and a click, move
// on to the entry list.
TEST_F(SetupGroupsTest, TheKeysWalkTheGroupListAndEnterMovesOnToTheEntries)
{
    open();
    dialog.activateWindow();
    groups()->setFocus();
    // For a window, focusWidget() names the child that has its focus or will have it on
    // activation, so the check does not depend on the platform making the window active.
    ASSERT_EQ(dialog.focusWidget(), groups());
    // Each step starts where the one before ended, beginning at group 0. The five entry counts all
    // differ, so an entry list left over from the previous group would be noticed.
    const struct {
        int key;
        int group;
        int entries;
    } steps[]{{Qt::Key_Down, 1, 0}, {Qt::Key_Down, 2, 5}, {Qt::Key_End, 4, 2}, {Qt::Key_Up, 3, 3}, {Qt::Key_Home, 0, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.group);
        testing::pressKey(groups(), step.key);
        EXPECT_EQ(page().currentGroup(), step.group);
        EXPECT_EQ(entries()->count(), step.entries);
        EXPECT_EQ(dialog.focusWidget(), groups()) << "the keyboard stays in the group list";
    }

    testing::pressKey(groups(), Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), entries());

    groups()->setFocus();
    chooseGroup(3);  // as a click chooses
    EXPECT_EQ(page().currentGroup(), 3);
    EXPECT_EQ(dialog.focusWidget(), entries());
}

TEST_F(SetupGroupsTest, RemovingGroupThreeOfFiveMovesGroupFourDownWithEverything)
{
    markGroups();
    // Taken after the marks and before the removal, which empties group 4.
    const std::vector<config::MenuEntry> games = groupEntries(4);
    open();
    chooseGroup(3);
    prompts.messageAnswers.push_back(Answer::Yes);
    press("removeGroupButton");
    EXPECT_EQ(prompts.messages.at(0).text, "\nRemove group?\n");
    EXPECT_EQ(prompts.messages.at(0).helpContext, 15);

    EXPECT_EQ(groupLines(), (std::vector<QString>{"Desktop", "&StartUp", "&Accessories", "&Games"}));
    EXPECT_EQ(groupEntries(3), games);
    EXPECT_EQ(model().groupCaption(3), "&Games");
    EXPECT_FALSE(model().groupInUse(4));
    for (const config::MenuEntry& freed : groupEntries(4)) EXPECT_EQ(freed, config::MenuEntry{});
    EXPECT_EQ(page().currentGroup(), 3) << "the last remaining group is current";
    EXPECT_FALSE(page().entryMenu().copyTargetItem(4)->isVisible());
    EXPECT_TRUE(state.configChanged);
}

TEST_F(SetupGroupsTest, RemovingSelectsTheLastRemainingGroupAndNoKeepsEverything)
{
    open();
    chooseGroup(4);
    prompts.messageAnswers.push_back(Answer::No);
    press("removeGroupButton");
    EXPECT_EQ(groups()->count(), 5);
    EXPECT_TRUE(model().groupInUse(4));

    prompts.messageAnswers.push_back(Answer::Yes);
    press("removeGroupButton");
    EXPECT_EQ(page().currentGroup(), 3) << "removing the last group selects the one before";
    // Groups 0 to 3 are left. Removing 2 moves &Main down from 3 to 2, which is then the last.
    chooseGroup(2);
    prompts.messageAnswers.push_back(Answer::Yes);
    press("removeGroupButton");
    EXPECT_EQ(page().currentGroup(), 2) << "removing another selects the last";
    EXPECT_EQ(model().groupCaption(2), "&Main");
}

TEST_F(SetupGroupsTest, DownThenUpRestoresEveryEntryExactly)
{
    markGroups();
    std::vector<std::vector<config::MenuEntry>> before;
    // All groups are kept, also those not in use, so that a change to a group outside the exchange
    // is noticed too.
    for (int group = 0; group < config::MenuModel::kGroupCount; ++group) before.push_back(groupEntries(group));
    open();
    chooseGroup(3);
    press("groupDownButton");
    // The moved group stays the current one, so the Up press below acts on it without choosing a
    // line again.
    EXPECT_EQ(page().currentGroup(), 4);
    EXPECT_EQ(groupLines().at(4), "&Main");
    EXPECT_EQ(model().groupCaption(4), "&Main");
    EXPECT_EQ(groupEntries(4), before[3]) << "group 4 holds the moved group";
    EXPECT_EQ(groupEntries(3), before[4]);

    press("groupUpButton");
    EXPECT_EQ(page().currentGroup(), 3);
    for (int group = 0; group < config::MenuModel::kGroupCount; ++group) {
        EXPECT_EQ(groupEntries(group), before[static_cast<std::size_t>(group)]) << "group " << group;
    }
    EXPECT_EQ(model().groupCaption(3), "&Main");
}

// A file may leave a group out of use between others: each line of the
// list acts on the group it shows.
TEST_F(SetupGroupsTest, WithAGapInTheGroupsEachLineActsOnItsOwnGroup)
{
    model().setGroupInUse(4, false);
    fillGroup(5, 2);
    open();
    ASSERT_EQ(groupLines(), (std::vector<QString>{"Desktop", "&StartUp", "&Accessories", "&Main", "G5"}));
    chooseGroup(4);
    EXPECT_EQ(page().currentGroup(), 5);
    EXPECT_EQ(entryLines(), (std::vector<QString>{"e0", "e1"}));
    EXPECT_FALSE(pageButton("groupDownButton")->isEnabled()) << "the last line";

    prompts.inputAnswers.push_back("&Five");
    press("editGroupButton");
    EXPECT_EQ(model().groupCaption(5), "&Five");

    press("groupUpButton");  // exchanges with group 3, the line above
    EXPECT_EQ(model().groupCaption(3), "&Five");
    EXPECT_EQ(model().entry(3, 1).commandLine, "c1");
    EXPECT_EQ(model().groupCaption(5), "&Main");
    EXPECT_EQ(page().currentGroup(), 3);
    EXPECT_EQ(groups()->currentRow(), 3);

    chooseGroup(4);
    press("addEntryButton");
    press("okButton");
    EXPECT_EQ(model().entry(5, 3).description, "New") << "added to the group the line shows";
    EXPECT_FALSE(model().groupInUse(4));

    prompts.messageAnswers.push_back(Answer::Yes);
    press("removeGroupButton");
    EXPECT_FALSE(model().groupInUse(5));
    EXPECT_EQ(groupLines(), (std::vector<QString>{"Desktop", "&StartUp", "&Accessories", "&Five"}));
    EXPECT_EQ(page().currentGroup(), 3);
}

// Which group commands a highlighted group allows, with groups 0 to 4 in use.
TEST_F(SetupGroupsTest, TheFixedGroupsAndTheEndsCannotMove)
{
    struct Case {
        int group;
        bool up, down, remove;
    };
    open();
    // Groups 0 and 1 are fixed. Group 2 cannot go up, as that would exchange it with a fixed one,
    // and group 4 is the last, so it cannot go down.
    for (const Case c : {Case{0, false, false, false}, Case{1, false, false, false}, Case{2, false, true, true},
                         Case{3, true, true, true}, Case{4, true, false, true}}) {
        SCOPED_TRACE(c.group);
        chooseGroup(c.group);
        EXPECT_EQ(pageButton("groupUpButton")->isEnabled(), c.up);
        EXPECT_EQ(pageButton("groupDownButton")->isEnabled(), c.down);
        EXPECT_EQ(pageButton("removeGroupButton")->isEnabled(), c.remove);
        // Renaming is allowed for the same groups as removing, hence the shared column.
        EXPECT_EQ(pageButton("editGroupButton")->isEnabled(), c.remove);
    }
}

TEST_F(SetupGroupsTest, AddingGroupsUpToTenThenAddAndImportAreOff)
{
    open();
    // The two presses take these answers in turn; neither adds a group.
    prompts.inputAnswers.push_back(std::nullopt);   // Cancel
    prompts.inputAnswers.push_back(std::string());  // blank
    press("addGroupButton");
    press("addGroupButton");
    EXPECT_EQ(groups()->count(), 5);
    ASSERT_EQ(prompts.inputs.size(), 2u);
    EXPECT_EQ(prompts.inputs[0].caption, "New Group");
    EXPECT_EQ(prompts.inputs[0].prompt, "Enter Name of new group:\n(Enter blank to cancel)");
    EXPECT_EQ(prompts.inputs[0].initial, "New Group");

    for (int added = 5; added < 10; ++added) {
        prompts.inputAnswers.push_back("Group " + std::to_string(added));
        press("addGroupButton");
        EXPECT_EQ(page().currentGroup(), added);
        EXPECT_TRUE(model().groupInUse(added));
        EXPECT_TRUE(model().emptyItemVisible(added)) << "a new group shows its (Empty) line";
        EXPECT_TRUE(pageButton("addEntryButton")->isEnabled());
    }
    EXPECT_EQ(model().groupCaption(9), "Group 9");
    // Groups 0 to 9 are now all in use, which leaves no place for another.
    EXPECT_FALSE(pageButton("addGroupButton")->isEnabled());
    EXPECT_FALSE(pageButton("importButton")->isEnabled());
}

TEST_F(SetupGroupsTest, EditGroupRenamesTheSubmenuAndItsCopyToItem)
{
    open();
    chooseGroup(2);
    prompts.inputAnswers.push_back("&Tools");
    press("editGroupButton");
    // The prompt offers the caption with its &, so accepting it unchanged keeps the accelerator.
    EXPECT_EQ(prompts.inputs.at(0).initial, "&Accessories");
    EXPECT_EQ(prompts.inputs.at(0).prompt, "\nEnter new name of group:\n(Enter blank to cancel)");
    EXPECT_EQ(line(groups(), 2), "&Tools");
    EXPECT_EQ(model().groupCaption(2), "&Tools");
    EXPECT_EQ(page().entryMenu().copyTargetItem(2)->text(), "&Tools");
}

}  // namespace
}  // namespace nuvolar::dialogs
