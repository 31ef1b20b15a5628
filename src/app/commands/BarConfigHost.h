#pragma once

#include "config/ConfigHost.h"

#include <functional>

namespace nuvolar::components {
class EntryLauncher;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::platform {
class Desktop;
}

namespace nuvolar::app {

class Bar;

// What configuration loads and saves do on the bar: the progress meter,
// the hourglass, message boxes, the reminder panel, the bar's font and
// place, the StartUp group's launches and the Load and Save file dialogs.
//
// Menu check marks and the logon password dialog belong to the quick menus
// and the password dialog; the composition root hands them in as hooks. An
// empty logon hook refuses the file (nobody can give its password).
class BarConfigHost : public config::ConfigHost {
public:
    struct Hooks {
        std::function<bool()> logonPasswordGate;
        std::function<void(bool)> alarmMark;
        std::function<void(bool, bool)> desktopMarks;  // screen saver, buttons swapped
    };

    BarConfigHost(Bar& bar, components::Prompts& prompts, platform::Desktop& desktop,
                  components::EntryLauncher& launcher);

    Hooks& hooks() { return hooks_; }

    // The display is gone: a save from now on shows no progress and no
    // cursor (painting would talk to an X server that is not there).
    void leaveDisplayAlone() { displayGone_ = true; }

    void showProgress(bool show, int percent) override;
    void setBusyCursor(bool busy) override;
    config::HostAnswer showMessage(const config::HostMessage& message) override;
    bool runLogonPasswordGate() override;
    void applyReminder(const std::string& text, std::uint32_t color) override;
    void applyAlarmMark(bool alarmSet) override;
    void applyFont(const config::FontSpec& font) override;
    void applyDesktopMarks(bool screenSaver, bool mouseButtonsSwapped) override;
    void layOutBar(int screenHeight) override;
    void setBarEnabled(bool enabled) override;
    void launchStartupEntry(const std::string& commandLine, const std::string& workingDirectory,
                            bool runMinimized) override;
    std::optional<std::string> chooseConfigFile(const config::ConfigFileDialog& dialog) override;
    void tellNotice(const std::string& notice) override;

private:
    Bar& bar_;
    components::Prompts& prompts_;
    platform::Desktop& desktop_;
    components::EntryLauncher& launcher_;
    Hooks hooks_;
    bool displayGone_ = false;
};

// The Load or Save command's file dialog, shown through the prompts.
std::optional<std::string> runConfigFileDialog(components::Prompts& prompts, const config::ConfigFileDialog& dialog);

}  // namespace nuvolar::app
