#pragma once

#include "WidgetTestSupport.h"
#include "components/controls/ExtentListBox.h"  // the import dialog's lists
#include "components/controls/ExtentListView.h"
#include "config/ConfigState.h"
#include "dialogs/password/GeneralProtection.h"
#include "dialogs/setup/EntryListMenu.h"
#include "dialogs/setup/SetupDialog.h"
#include "dialogs/setup/SetupPage.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "fakes/widgets/RecordingGate.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/ClassicMenu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvolar::dialogs::testing {

// The setup dialog on a new bar's configuration with the classic menu put
// in (the Desktop group holds "&Help"; "&Accessories", "&Main" and "&Games"
// are groups 2 to 4, support/ClassicMenu.h), with
// scripted prompts and a record of what it did to the bar's file commands.
class SetupDialogFixture : public ::testing::Test {
protected:
    void open() { dialog.show(); }
    void close() { dialog.hide(); }

    SetupPage& page() const { return dialog.setupPage(); }
    config::MenuModel& model() { return state.menu; }
    components::ExtentListView* groups() const { return child<components::ExtentListView>(dialog, "groupList"); }
    components::ExtentListView* entries() const { return child<components::ExtentListView>(dialog, "entryList"); }
    // The text of line `row` of a list.
    static QString line(const components::ExtentListView* list, int row)
    {
        return list->model()->index(row, 0).data().toString();
    }
    QLineEdit* description() const { return child<QLineEdit>(dialog, "descriptionEdit"); }
    QLineEdit* commandLine() const { return child<QLineEdit>(dialog, "commandLineEdit"); }
    QLineEdit* directory() const { return child<QLineEdit>(dialog, "workingDirectoryEdit"); }
    QCheckBox* usePassword() const { return child<QCheckBox>(dialog, "usePasswordBox"); }
    QCheckBox* runMinimized() const { return child<QCheckBox>(dialog, "runMinimizedBox"); }
    QPushButton* pageButton(const char* name) const { return button(dialog, name); }
    void press(const char* name) const { pageButton(name)->click(); }

    // A click on line `row` of the group list, as the user makes it.
    void chooseGroup(int row) const { groups()->setCurrentRow(row); }
    void chooseEntry(int row) const { entries()->setCurrentRow(row); }

    // Fills group `group` (2 to 9, made in use) with `count` entries "e0",
    // "e1", ... whose command lines are "c0", "c1", ...
    void fillGroup(int group, int count)
    {
        if (group >= config::MenuModel::kFirstMenuGroup) {
            model().setGroupInUse(group, true);
            if (model().groupCaption(group).empty()) model().setGroupCaption(group, "G" + std::to_string(group));
        }
        for (int slot = 0; slot < count; ++slot) {
            config::MenuEntry entry;
            entry.description = "e" + std::to_string(slot);
            entry.exists = true;
            entry.commandLine = "c" + std::to_string(slot);
            model().setEntry(group, slot, entry);
        }
    }

    std::vector<config::MenuEntry> groupEntries(int group)
    {
        std::vector<config::MenuEntry> all;
        for (int slot = 0; slot < config::MenuModel::slotCount(group); ++slot)
            all.push_back(model().entry(group, slot));
        return all;
    }

    std::vector<QString> entryLines() const
    {
        std::vector<QString> lines;
        for (int row = 0; row < entries()->count(); ++row) lines.push_back(line(entries(), row));
        return lines;
    }

    // A key typed into a field, delivered as the window system delivers it.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        typeText(field, text);
    }

    WithApplication application;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    fakes::FakePlatform fake;
    fakes::FakeBarWindow bar;
    fakes::ScriptedPrompts prompts;
    std::vector<std::string> barLog;
    fakes::RecordingGate gate;
    SetupDialog dialog{{nuvolar::testing::withClassicMenu(state), bar, prompts, fake.help, fake.desktop, fake.files,
                        fake.programGroups},
                       {[this] { barLog.push_back("load off"); },
                        [this](bool on) { barLog.push_back(on ? "load and save on" : "load and save off"); },
                        [this] {
                            barLog.push_back("change password");
                            if (!newPassword.empty()) state.setMasterPassword(newPassword);
                        },
                        [this] { gate.forget(); }, [this] { return GeneralProtection(state, gate).passes(); }},
                       "Nuvolar 1.10"};
    std::string newPassword;  // what "Pass&word" sets
};

}  // namespace nuvolar::dialogs::testing
