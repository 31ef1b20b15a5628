// Every edit of the Start menu in the setup dialog marks the configuration
// changed and is in the file the bar's exit saves: the edit is driven in
// the dialog, the bar exits through its own command, and the file is read
// back into a new configuration.
#include "BarCommandsFixture.h"
#include "support/ClassicMenu.h"
#include "components/controls/ExtentListView.h"
#include "dialogs/setup/EntryListMenu.h"
#include "dialogs/setup/SetupDialog.h"
#include "dialogs/setup/SetupPage.h"
#include "support/FindChild.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace nuvolar::app::testing {
namespace {

using components::Answer;
using config::MenuModel;
using widget_testing::child;

// The "&Setup" page as the user works it.
struct SetupUser {
    dialogs::SetupDialog& dialog;
    fakes::ScriptedPrompts& prompts;

    void chooseGroup(int row) const { child<components::ExtentListView>(dialog, "groupList")->setCurrentRow(row); }
    void chooseEntry(int row) const { child<components::ExtentListView>(dialog, "entryList")->setCurrentRow(row); }
    void press(const char* name) const { child<QPushButton>(dialog, name)->click(); }
    void click(const char* name) const { child<QCheckBox>(dialog, name)->click(); }
    void type(const char* field, const QString& text) const
    {
        auto* edit = child<QLineEdit>(dialog, field);
        edit->setFocus();
        edit->selectAll();
        dialogs::testing::typeText(edit, text);
    }
    dialogs::EntryListMenu& entryMenu() const { return dialog.setupPage().entryMenu(); }
};

// One group as a menu holds it: "caption: description (command line), ..."
// with " [password]" and " [minimized]" after an entry with that flag;
// "-" for a group not in use.
std::string layout(const MenuModel& menu, int group)
{
    if (!menu.groupInUse(group)) return menu.entryCount(group) == 0 ? "-" : "- with entries";
    std::string text = menu.groupCaption(group) + ":";
    for (int slot = 0; slot < menu.entryCount(group); ++slot) {
        const config::MenuEntry& entry = menu.entry(group, slot);
        text += (slot == 0 ? " " : ", ") + entry.description + " (" + entry.commandLine + ")";
        if (entry.usePassword) text += " [password]";
        if (entry.runMinimized) text += " [minimized]";
    }
    return text;
}

struct SavedGroup {
    int group;
    const char* layout;
};

struct MenuEdit {
    const char* name;  // the test's name
    int group;         // the line of the group list chosen first
    int entry;         // the line of the entry list chosen then; -1: none
    std::function<void(const SetupUser&)> edit;
    std::vector<SavedGroup> saved;  // as the file holds them afterwards
};

void PrintTo(const MenuEdit& edit, std::ostream* out) { *out << edit.name; }

constexpr const char* kGames = "&Games: Solitaire (SOL.EXE), Minesweeper (WINMINE.EXE)";
constexpr const char* kMain = "&Main: Print Manager (PRINTMAN.EXE), File Manager (WINFILE.EXE), MS-DOS Prompt (COMMAND.COM)";

// A new bar's menu: "&Help" on the Desktop, then "&Accessories" (group 2),
// "&Main" and "&Games".
const MenuEdit kEdits[] = {
    {"AddEntry", 4, -1,
     [](const SetupUser& user) {
         user.press("addEntryButton");
         user.type("descriptionEdit", "Chess");
         user.type("commandLineEdit", "xboard");
         user.press("okButton");
     },
     {{4, "&Games: Solitaire (SOL.EXE), Minesweeper (WINMINE.EXE), Chess (xboard)"}}},
    {"RemoveEntry", 3, 0,
     [](const SetupUser& user) {
         user.prompts.messageAnswers.push_back(Answer::Yes);
         user.press("removeEntryButton");
     },
     {{3, "&Main: File Manager (WINFILE.EXE), MS-DOS Prompt (COMMAND.COM)"}}},
    {"MoveEntry", 3, 0, [](const SetupUser& user) { user.press("entryDownButton"); },
     {{3, "&Main: File Manager (WINFILE.EXE), Print Manager (PRINTMAN.EXE), MS-DOS Prompt (COMMAND.COM)"}}},
    {"CopyEntry", 2, 0, [](const SetupUser& user) { user.entryMenu().copyTargetItem(4)->trigger(); },
     {{4, "&Games: Solitaire (SOL.EXE), Minesweeper (WINMINE.EXE), Calculator (CALC.EXE)"}}},
    {"AddGroup", 0, -1,
     [](const SetupUser& user) {
         user.prompts.inputAnswers.push_back("&Tools");
         user.press("addGroupButton");
     },
     {{5, "&Tools:"}}},
    {"RenameGroup", 4, -1,
     [](const SetupUser& user) {
         user.prompts.inputAnswers.push_back("&Play");
         user.press("editGroupButton");
     },
     {{4, "&Play: Solitaire (SOL.EXE), Minesweeper (WINMINE.EXE)"}}},
    {"RemoveGroup", 3, -1,
     [](const SetupUser& user) {
         user.prompts.messageAnswers.push_back(Answer::Yes);
         user.press("removeGroupButton");
     },
     {{3, kGames}, {4, "-"}}},
    {"MoveGroup", 4, -1, [](const SetupUser& user) { user.press("groupUpButton"); }, {{3, kGames}, {4, kMain}}},
    {"PasswordFlag", 4, 1, [](const SetupUser& user) { user.click("usePasswordBox"); },
     {{4, "&Games: Solitaire (SOL.EXE), Minesweeper (WINMINE.EXE) [password]"}}},
    {"RunMinimizedFlag", 4, 0, [](const SetupUser& user) { user.click("runMinimizedBox"); },
     {{4, "&Games: Solitaire (SOL.EXE) [minimized], Minesweeper (WINMINE.EXE)"}}},
};

// The bar starts from a saved and loaded file, so that an exit with no
// change leaves the file as it is (the skip rule): only an edit that marks
// the configuration changed reaches it.
class SetupMenuSavedTest : public BarCommandsFixture, public ::testing::WithParamInterface<MenuEdit> {
protected:
    void SetUp() override
    {
        nuvolar::testing::putClassicMenu(state.menu);
        ASSERT_FALSE(file.save(configPath()).failed());
        ASSERT_TRUE(file.load(configPath()).loaded());
        ASSERT_FALSE(state.configChanged);
    }

    // The groups as a new configuration that loads the file holds them.
    void checkSavedGroups(const std::vector<SavedGroup>& saved)
    {
        config::ConfigState reread{fake.files.helpFile(), passwordHashing};
        PromptingConfigHost rereadHost{prompts};
        config::ConfigFile rereadFile{reread, rereadHost, fake.desktop, fake.files, "Nuvolar 1.10"};
        ASSERT_TRUE(rereadFile.load(configPath()).loaded());
        for (const SavedGroup& group : saved) {
            EXPECT_EQ(layout(reread.menu, group.group), group.layout) << "group " << group.group;
        }
    }

    dialogs::SetupDialog setup{
        {state, bar, prompts, fake.help, fake.desktop, fake.files, fake.programGroups}, {}, "Nuvolar 1.10"};
};

TEST_P(SetupMenuSavedTest, TheEditMarksTheConfigurationChangedAndTheExitSavesIt)
{
    const MenuEdit& edit = GetParam();
    const SetupUser user{setup, prompts};
    setup.show();
    user.chooseGroup(edit.group);
    if (edit.entry >= 0) user.chooseEntry(edit.entry);
    ASSERT_FALSE(state.configChanged) << "choosing is no change";
    edit.edit(user);
    EXPECT_TRUE(state.configChanged);
    setup.hide();

    exit.exitBar();
    ASSERT_EQ(quits, std::vector<int>{0}) << "the bar did not exit";
    EXPECT_FALSE(state.configChanged) << "the save clears the mark";
    checkSavedGroups(edit.saved);
}

INSTANTIATE_TEST_SUITE_P(Edits, SetupMenuSavedTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<MenuEdit>& edit) { return edit.param.name; });

}  // namespace
}  // namespace nuvolar::app::testing
