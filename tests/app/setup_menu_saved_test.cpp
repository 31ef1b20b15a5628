// Every edit of the Start menu in the setup dialog marks the configuration
// changed and is in the file the bar's exit saves: the edit is driven in
// the dialog, the bar exits through its own command, and the file is read
// back into a new configuration.
#include "BarCommandsFixture.h"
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

struct MenuEdit {
    const char* name;  // the test's name
    std::function<void(const SetupUser&)> edit;
    // Checks the menu as the saved file holds it.
    std::function<void(const MenuModel&)> saved;
};

void PrintTo(const MenuEdit& edit, std::ostream* out) { *out << edit.name; }

// A new bar's menu: "&Help" on the Desktop; "&Accessories" (Calculator,
// Notepad, Write, Character Map, Paintbrush), "&Main" (Print Manager, File
// Manager, MS-DOS Prompt) and "&Games" (Solitaire, Minesweeper).
const MenuEdit kEdits[] = {
    {"AddEntry",
     [](const SetupUser& user) {
         user.chooseGroup(4);
         user.press("addEntryButton");
         user.type("descriptionEdit", "Chess");
         user.type("commandLineEdit", "xboard");
         user.press("okButton");
     },
     [](const MenuModel& menu) {
         EXPECT_EQ(menu.entryCount(4), 3);
         EXPECT_EQ(menu.entry(4, 2).description, "Chess");
         EXPECT_EQ(menu.entry(4, 2).commandLine, "xboard");
     }},
    {"RemoveEntry",
     [](const SetupUser& user) {
         user.chooseGroup(2);
         user.chooseEntry(0);
         user.prompts.messageAnswers.push_back(Answer::Yes);
         user.press("removeEntryButton");
     },
     [](const MenuModel& menu) {
         EXPECT_EQ(menu.entryCount(2), 4);
         EXPECT_EQ(menu.entry(2, 0).description, "Notepad");
         EXPECT_EQ(menu.entry(2, 0).commandLine, "NOTEPAD.EXE");
     }},
    {"MoveEntry",
     [](const SetupUser& user) {
         user.chooseGroup(3);
         user.chooseEntry(0);
         user.press("entryDownButton");
     },
     [](const MenuModel& menu) {
         EXPECT_EQ(menu.entry(3, 0).description, "File Manager");
         EXPECT_EQ(menu.entry(3, 1).description, "Print Manager");
         EXPECT_EQ(menu.entry(3, 1).commandLine, "PRINTMAN.EXE");
     }},
    {"CopyEntry",
     [](const SetupUser& user) {
         user.chooseGroup(2);
         user.chooseEntry(0);
         user.entryMenu().copyTargetItem(0)->trigger();
     },
     [](const MenuModel& menu) {
         EXPECT_EQ(menu.entryCount(0), 2);
         EXPECT_EQ(menu.entry(0, 1).description, "Calculator");
         EXPECT_EQ(menu.entry(0, 1).commandLine, "CALC.EXE");
         EXPECT_EQ(menu.entry(2, 0).description, "Calculator");
     }},
    {"AddGroup",
     [](const SetupUser& user) {
         user.prompts.inputAnswers.push_back("&Tools");
         user.press("addGroupButton");
     },
     [](const MenuModel& menu) {
         EXPECT_TRUE(menu.groupInUse(5));
         EXPECT_EQ(menu.groupCaption(5), "&Tools");
         EXPECT_EQ(menu.entryCount(5), 0);
     }},
    {"RenameGroup",
     [](const SetupUser& user) {
         user.chooseGroup(2);
         user.prompts.inputAnswers.push_back("&Tools");
         user.press("editGroupButton");
     },
     [](const MenuModel& menu) {
         EXPECT_EQ(menu.groupCaption(2), "&Tools");
         EXPECT_EQ(menu.entry(2, 0).description, "Calculator");
     }},
    {"RemoveGroup",
     [](const SetupUser& user) {
         user.chooseGroup(3);
         user.prompts.messageAnswers.push_back(Answer::Yes);
         user.press("removeGroupButton");
     },
     [](const MenuModel& menu) {
         EXPECT_EQ(menu.groupCaption(3), "&Games");
         EXPECT_EQ(menu.entry(3, 0).description, "Solitaire");
         EXPECT_FALSE(menu.groupInUse(4));
         EXPECT_EQ(menu.entryCount(4), 0);
     }},
    {"MoveGroup",
     [](const SetupUser& user) {
         user.chooseGroup(3);
         user.press("groupUpButton");
     },
     [](const MenuModel& menu) {
         EXPECT_EQ(menu.groupCaption(2), "&Main");
         EXPECT_EQ(menu.entry(2, 0).description, "Print Manager");
         EXPECT_EQ(menu.groupCaption(3), "&Accessories");
         EXPECT_EQ(menu.entry(3, 0).description, "Calculator");
     }},
    {"PasswordFlag",
     [](const SetupUser& user) {
         user.chooseGroup(2);
         user.chooseEntry(1);
         user.click("usePasswordBox");
     },
     [](const MenuModel& menu) {
         EXPECT_TRUE(menu.entry(2, 1).usePassword);
         EXPECT_FALSE(menu.entry(2, 0).usePassword);
     }},
    {"RunMinimizedFlag",
     [](const SetupUser& user) {
         user.chooseGroup(4);
         user.chooseEntry(1);
         user.click("runMinimizedBox");
     },
     [](const MenuModel& menu) {
         EXPECT_TRUE(menu.entry(4, 1).runMinimized);
         EXPECT_FALSE(menu.entry(4, 0).runMinimized);
     }},
};

// The bar starts from a saved and loaded file, so that an exit with no
// change leaves the file as it is (the skip rule): only an edit that marks
// the configuration changed reaches it.
class SetupMenuSavedTest : public BarCommandsFixture, public ::testing::WithParamInterface<MenuEdit> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(file.save(configPath()).failed());
        ASSERT_TRUE(file.load(configPath()).loaded());
        ASSERT_FALSE(state.configChanged);
    }

    // The menu of a new configuration that loads the file.
    void checkSavedMenu(const std::function<void(const MenuModel&)>& check)
    {
        config::ConfigState reread{fake.files.helpFile(), passwordHashing};
        PromptingConfigHost rereadHost{prompts};
        config::ConfigFile rereadFile{reread, rereadHost, fake.desktop, fake.files, "Nuvolar 1.10"};
        ASSERT_TRUE(rereadFile.load(configPath()).loaded());
        check(reread.menu);
    }

    dialogs::SetupDialog setup{
        {state, bar, prompts, fake.help, fake.desktop, fake.files, fake.programGroups}, {}, "Nuvolar 1.10"};
};

TEST_P(SetupMenuSavedTest, TheEditMarksTheConfigurationChangedAndTheExitSavesIt)
{
    setup.show();
    GetParam().edit(SetupUser{setup, prompts});
    EXPECT_TRUE(state.configChanged);
    setup.hide();

    exit.exitBar();
    ASSERT_EQ(quits, std::vector<int>{0}) << "the bar did not exit";
    EXPECT_FALSE(state.configChanged) << "the save clears the mark";
    checkSavedMenu(GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Edits, SetupMenuSavedTest, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<MenuEdit>& edit) { return edit.param.name; });

}  // namespace
}  // namespace nuvolar::app::testing
