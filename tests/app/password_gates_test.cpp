// Every protected action of the bar that exists so far, driven through its
// real command with the real password dialog and gate: with a master
// password it asks, and a wrong password stops it; the right one lets it
// happen; with no master password it never asks, whatever the options say.
#include "BarCommandsFixture.h"

#include "app/bar/Bar.h"
#include "app/commands/EntryCommands.h"
#include "config/MasterPassword.h"
#include "config/Scrambler.h"
#include "dialogs/RecordingLauncher.h"
#include "dialogs/desk/ReminderAlarm.h"
#include "dialogs/run/RunCommands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace nuvolar::app {
namespace {

using config::Option;

class PasswordGatesTest;

struct GateRow {
    const char* action;
    // Sets up the action's own guard condition; `withPassword` says whether
    // the master password (for a logon, the file's password) is set.
    std::function<void(PasswordGatesTest&, bool withPassword)> arrange;
    std::function<void(PasswordGatesTest&)> act;
    std::function<bool(PasswordGatesTest&)> happened;
    // Turns the action's own switch off again after `arrange`; empty for an
    // action that always asks while a master password is set.
    std::function<void(PasswordGatesTest&)> switchOff = {};
};

std::ostream& operator<<(std::ostream& out, const GateRow& row) { return out << row.action; }

class PasswordGatesTest : public testing::BarCommandsFixture, public ::testing::WithParamInterface<GateRow> {
public:
    void setMasterPassword() { ASSERT_TRUE(state.setMasterPassword("Secret")); }
    std::string logonFile() const { return (fake.home / "logon.cfg").string(); }
    void writeLogonFile(bool withPassword)
    {
        config::MasterPassword filePassword(passwordHashing);
        ASSERT_TRUE(filePassword.set("Secret"));
        std::string plain = "[info]\nversion=1.10\n[opt]\nrem=Loaded\nLogon password=1\n";
        if (withPassword) {
            plain += "[Pass]\nPass=" + filePassword.stored() + "\n";
        }
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        std::ofstream(logonFile(), std::ios::binary) << plain;
    }

    std::string plainFile() const { return (fake.home / "other.cfg").string(); }
    // A configuration without a password of its own.
    void writePlainFile()
    {
        std::string plain = "[info]\nversion=1.10\n[opt]\nrem=Loaded\n";
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        std::ofstream(plainFile(), std::ios::binary) << plain;
    }

    dialogs::testing::RecordingLauncher launcher;
    dialogs::RunCommands run{fake.platform, prompts, gate, launcher, state};
    EntryCommands entries{state, gate, launcher};
    dialogs::ReminderAlarm reminder{fake.platform, prompts, gate, bar, state, "Nuvolar 1.10"};
    // The real bar for the clock's font double click; the gate keeps its
    // answer in the stand-in bar, as it does for every command.
    std::unique_ptr<Bar> realBar;
};

void optionOn(PasswordGatesTest& test, Option option) { test.state.options.set(option, true); }

std::function<void(PasswordGatesTest&)> switchOff(Option option)
{
    return [option](PasswordGatesTest& test) { test.state.options.set(option, false); };
}

// The desk settings ask while the password switches are available, which
// the setup dialog makes them exactly while it saw a master password.
void passwordSwitchesDisabled(PasswordGatesTest& test) { test.state.options.setPasswordOptionsEnabled(false); }

const GateRow kRows[] = {
    {"Run", [](PasswordGatesTest& t, bool) { optionOn(t, Option::ApplyToRun); },
     [](PasswordGatesTest& t) { t.run.openRunDialog(t.bar.top); },
     [](PasswordGatesTest& t) {
         return std::find(t.prompts.formsShown.begin(), t.prompts.formsShown.end(), "runDialog") !=
                t.prompts.formsShown.end();
     },
     switchOff(Option::ApplyToRun)},
    {"ClearRunList",
     [](PasswordGatesTest& t, bool) {
         optionOn(t, Option::ApplyToRun);
         t.state.addToRunHistory("CALC");
         t.prompts.messageAnswers.push_back(components::Answer::Yes);
     },
     [](PasswordGatesTest& t) { t.run.clearRunList(); },
     [](PasswordGatesTest& t) { return t.state.runHistory().empty(); }, switchOff(Option::ApplyToRun)},
    {"Shutdown", [](PasswordGatesTest& t, bool) { optionOn(t, Option::ApplyToShutdown); },
     [](PasswordGatesTest& t) { t.menus.item("shutDown")->trigger(); },
     [](PasswordGatesTest& t) { return !t.fake.session.requests().empty(); }, switchOff(Option::ApplyToShutdown)},
    {"RestartWindows", [](PasswordGatesTest& t, bool) { optionOn(t, Option::ApplyToShutdown); },
     [](PasswordGatesTest& t) { t.menus.item("restart")->trigger(); },
     [](PasswordGatesTest& t) { return !t.fake.session.requests().empty(); }, switchOff(Option::ApplyToShutdown)},
    {"RebootSystem", [](PasswordGatesTest& t, bool) { optionOn(t, Option::ApplyToShutdown); },
     [](PasswordGatesTest& t) { t.menus.item("reboot")->trigger(); },
     [](PasswordGatesTest& t) { return !t.fake.session.requests().empty(); }, switchOff(Option::ApplyToShutdown)},
    {"ExitOfTheBar", [](PasswordGatesTest& t, bool) { optionOn(t, Option::ApplyToExit); },
     [](PasswordGatesTest& t) { t.menus.item("exit")->trigger(); },
     [](PasswordGatesTest& t) { return !t.quits.empty(); }, switchOff(Option::ApplyToExit)},
    {"Setup", [](PasswordGatesTest&, bool) {}, [](PasswordGatesTest& t) { t.menus.item("setup")->trigger(); },
     [](PasswordGatesTest& t) { return t.commandCalls == std::vector<std::string>{"showSetup"}; }},
    {"StartMenuEntry",
     [](PasswordGatesTest& t, bool) {
         t.state.menu.setEntry(2, 0, config::MenuEntry{"&Editor", true, "gedit", "", true, false});
     },
     [](PasswordGatesTest& t) { t.entries.launchEntry(config::EntryNumber(2, 0).value()); },
     [](PasswordGatesTest& t) { return !t.launcher.calls.empty(); },
     [](PasswordGatesTest& t) {
         t.state.menu.setEntry(2, 0, config::MenuEntry{"&Editor", true, "gedit", "", false, false});
     }},
    {"ReminderText", [](PasswordGatesTest& t, bool) { t.prompts.inputAnswers.push_back("Call home"); },
     [](PasswordGatesTest& t) { t.reminder.editReminder(); },
     [](PasswordGatesTest& t) { return t.bar.caption == "Call home"; }, passwordSwitchesDisabled},
    {"ReminderColour", [](PasswordGatesTest& t, bool) { t.prompts.colorAnswers.push_back(0x00FF00u); },
     [](PasswordGatesTest& t) { t.reminder.chooseReminderColor(); },
     [](PasswordGatesTest& t) { return !t.prompts.colorCalls.empty(); }, passwordSwitchesDisabled},
    {"BarFont",
     [](PasswordGatesTest& t, bool) {
         t.realBar = std::make_unique<Bar>(t.fake.platform, t.prompts, t.state, "Nuvolar 1.10");
         t.realBar->setPasswordGate(&t.gate);
     },
     [](PasswordGatesTest& t) { t.realBar->chooseFont(); },
     [](PasswordGatesTest& t) { return !t.prompts.fontCalls.empty(); }, passwordSwitchesDisabled},
    {"LoadWithLogonPassword",
     [](PasswordGatesTest& t, bool withPassword) {
         // The file's own password is asked, not the current one.
         t.state.setMasterPassword("");
         t.writeLogonFile(withPassword);
         t.prompts.openFileAnswers.push_back(t.logonFile());
     },
     [](PasswordGatesTest& t) { t.menus.item("load")->trigger(); },
     [](PasswordGatesTest& t) { return t.host.reminderText == "Loaded"; }},
    // "General Protection" guards the configuration as a whole: a file
    // without a password of its own is not loaded past it, nor is the
    // configuration written out.
    {"LoadWithGeneralProtection",
     [](PasswordGatesTest& t, bool) {
         optionOn(t, Option::GeneralProtection);
         t.state.configChanged = false;
         t.writePlainFile();
         t.prompts.openFileAnswers.push_back(t.plainFile());
     },
     [](PasswordGatesTest& t) { t.menus.item("load")->trigger(); },
     [](PasswordGatesTest& t) { return t.host.reminderText == "Loaded"; }, switchOff(Option::GeneralProtection)},
    {"SaveWithGeneralProtection",
     [](PasswordGatesTest& t, bool) {
         optionOn(t, Option::GeneralProtection);
         t.prompts.saveFileAnswers.push_back(t.plainFile());
     },
     [](PasswordGatesTest& t) { t.menus.item("save")->trigger(); },
     [](PasswordGatesTest& t) { return std::filesystem::exists(t.plainFile()); }, switchOff(Option::GeneralProtection)},
};

TEST_P(PasswordGatesTest, AWrongPasswordStopsTheAction)
{
    setMasterPassword();
    GetParam().arrange(*this, true);
    userTypesPassword("secret");
    GetParam().act(*this);

    EXPECT_THAT(prompts.formsShown, ::testing::Contains("passwordDialog"));
    EXPECT_THAT(prompts.messageTexts(), ::testing::Contains("\nPermission denied\n"));
    EXPECT_FALSE(GetParam().happened(*this));
}

TEST_P(PasswordGatesTest, TheRightPasswordLetsItHappen)
{
    setMasterPassword();
    GetParam().arrange(*this, true);
    userTypesPassword("Secret");
    GetParam().act(*this);

    EXPECT_THAT(prompts.formsShown, ::testing::Contains("passwordDialog"));
    EXPECT_TRUE(GetParam().happened(*this));
}

TEST_P(PasswordGatesTest, WithoutAPasswordNothingIsAsked)
{
    for (Option option : {Option::ApplyToRun, Option::ApplyToShutdown, Option::ApplyToExit, Option::GeneralProtection,
                          Option::LogonPassword}) {
        state.options.set(option, true);
    }
    GetParam().arrange(*this, false);
    GetParam().act(*this);

    EXPECT_THAT(prompts.formsShown, ::testing::Not(::testing::Contains("passwordDialog")));
    EXPECT_TRUE(GetParam().happened(*this));
}

// The rows of the rules where a master password is set but this action's
// own switch is off: nothing is asked and the action happens. (Setup and a
// file's logon password have no such switch.)
class PasswordSwitchOffTest : public PasswordGatesTest {};

TEST_P(PasswordSwitchOffTest, WithThePasswordSetButTheSwitchOffNothingIsAsked)
{
    setMasterPassword();
    GetParam().arrange(*this, true);
    GetParam().switchOff(*this);
    GetParam().act(*this);

    EXPECT_THAT(prompts.formsShown, ::testing::Not(::testing::Contains("passwordDialog")));
    EXPECT_TRUE(GetParam().happened(*this));
}

std::vector<GateRow> rowsWithASwitch()
{
    std::vector<GateRow> rows;
    std::copy_if(std::begin(kRows), std::end(kRows), std::back_inserter(rows),
                 [](const GateRow& row) { return static_cast<bool>(row.switchOff); });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(ProtectedActions, PasswordSwitchOffTest, ::testing::ValuesIn(rowsWithASwitch()),
                         [](const ::testing::TestParamInfo<GateRow>& row) { return row.param.action; });

INSTANTIATE_TEST_SUITE_P(ProtectedActions, PasswordGatesTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<GateRow>& row) { return row.param.action; });

}  // namespace
}  // namespace nuvolar::app
