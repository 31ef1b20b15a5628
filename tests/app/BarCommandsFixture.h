#pragma once

// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigFile.h"
#include "config/ConfigState.h"
#include "config/ProgramSettings.h"

#include "FakeSessionQuestion.h"
#include "PromptingConfigHost.h"
#include "app/commands/ExitCommands.h"
#include "app/menus/QuickMenus.h"
#include "dialogs/password/PasswordDialog.h"
#include "dialogs/password/PasswordDialogGate.h"
#include "dialogs/WidgetTestSupport.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/FakeBarWindow.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/QtTestApplication.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace nuvolar::app::testing {

// Scripted prompts that can also act while a message box is open, as the
// window system may deliver a close or the session's question then.
// `whileOpen` runs once, during the next message box.
class ReentrantPrompts : public fakes::ScriptedPrompts {
public:
    std::function<void(const components::Message&)> whileOpen;
    components::Answer message(const components::Message& shown) override
    {
        if (const auto once = std::exchange(whileOpen, nullptr)) {
            once(shown);
        }
        return ScriptedPrompts::message(shown);
    }
};

// The exit commands and the quick menus with the real configuration
// loading and saving, the real password dialog and gate, and fakes for the
// platform, the prompts and the bar. The stand-in bar lies on a 640 x 480
// screen at its resting place.
class BarCommandsFixture : public ::testing::Test {
public:
    BarCommandsFixture()
    {
        state.currentConfigFile = configPath();
        bar.window.closeQuery = [this] { return exit.closeQuery(); };
        host.onGate = [this] { return gate.passes(); };
        exit.followExitShutdown(&shutdownMenu, &exitItem);
        bar.window.setGeometry(0, bar.top, 640, 27);
        bar.window.show();
    }

    std::string configPath() const { return (fake.home / "nuvolar.cfg").string(); }
    bool configSaved() const { return std::filesystem::exists(configPath()); }
    bool settingsWritten() const { return std::filesystem::exists(fake.files.settingsFile()); }
    bool nothingSaved() const { return !configSaved() && !settingsWritten(); }

    // A master password and the option that makes `option`'s actions ask.
    void protect(config::Option option)
    {
        ASSERT_TRUE(state.setMasterPassword("Secret"));
        state.options.set(option, true);
    }
    // The user's answer to the next password dialog: `text` and Enter.
    void userTypesPassword(const QString& text)
    {
        prompts.formScripts.push_back([text](QDialog& form) {
            auto* edit = dialogs::testing::child<QLineEdit>(form, "passwordEdit");
            dialogs::testing::typeText(edit, text);
            dialogs::testing::pressKey(edit, Qt::Key_Return);
            return form.result();
        });
    }
    bool passwordAsked() const { return !prompts.formsShown.empty(); }
    void confirmationOn() { state.options.set(config::Option::Confirmation, true); }

    fakes::FakePlatform fake;
    ReentrantPrompts prompts;
    fakes::FakeBarWindow bar;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{fake.files.helpFile(), passwordHashing};
    PromptingConfigHost host{prompts};
    config::ConfigFile file{state, host, fake.desktop, fake.files, "Nuvolar 1.10"};
    config::ProgramSettings settings{state, file, fake.desktop, fake.files};
    dialogs::PasswordDialog passwordDialog{state,          prompts,        fake.desktop,
                                           fake.help,            fake.files.helpFile(), "Nuvolar 1.10"};
    dialogs::PasswordDialogGate gate{passwordDialog, prompts};
    std::vector<int> quits;
    ExitCommands exit{bar,      prompts,       gate,           state,
                      settings, fake.platform, "Nuvolar 1.10", [this](int code) { quits.push_back(code); }};
    // A stand-in for the Start menu's "Sh&utdown..." submenu.
    QAction shutdownMenu;
    // What the title menu's commands were asked to do.
    std::vector<std::string> commandCalls;
    bool setupOnScreen = false;
    QuickMenus menus{bar,
                     prompts,
                     gate,
                     state,
                     file,
                     fake.platform,
                     exit,
                     QuickMenuCommands{
                         [this] { return setupOnScreen; },
                         [this] { commandCalls.push_back("showSetup"); },
                         [this] { commandCalls.push_back("hideSetup"); },
                         [this] { commandCalls.push_back("clearRunList"); },
                         [this] { commandCalls.push_back("openStopwatch"); },
                         [this] { commandCalls.push_back("editReminder"); },
                         [this] { commandCalls.push_back("editAlarm"); },
                         [this] { commandCalls.push_back("openAboutBox"); },
                     }};
    QAction& exitItem = *menus.exitItem();
};

}  // namespace nuvolar::app::testing
