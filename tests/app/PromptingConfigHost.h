#pragma once

#include "app/commands/BarConfigHost.h"

#include "components/Prompts.h"
#include "config/ConfigHost.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::app::testing {

// The bar's configuration host as far as the bar's commands need it: the
// file dialogs go to the prompts field by field, as the bar's own host
// hands them on; the logon password goes to `onGate` (refused without
// one); messages are answered Yes (or OK); the rest is recorded.
class PromptingConfigHost : public config::ConfigHost {
public:
    explicit PromptingConfigHost(components::Prompts& prompts) : prompts_(prompts) {}

    std::function<bool()> onGate;
    std::vector<config::HostMessage> messages;
    std::vector<config::ConfigFileDialog> dialogs;
    std::string reminderText;
    std::optional<bool> alarmMark;
    std::optional<bool> screenSaverMark;
    std::optional<bool> mouseSwapMark;
    int progressShown = 0;              // how often the meter was shown
    std::vector<std::string> launches;  // the StartUp entries' command lines

    void showProgress(bool show, int) override { progressShown += show ? 1 : 0; }
    void setBusyCursor(bool) override {}
    config::HostAnswer showMessage(const config::HostMessage& message) override
    {
        messages.push_back(message);
        return (message.buttons & config::kHostYes) ? config::HostAnswer::Yes : config::HostAnswer::Ok;
    }
    bool runLogonPasswordGate() override { return onGate && onGate(); }
    void applyReminder(const std::string& text, std::uint32_t) override { reminderText = text; }
    void applyAlarmMark(bool alarmSet) override { alarmMark = alarmSet; }
    void applyFont(const config::FontSpec&) override {}
    void applyDesktopMarks(bool screenSaver, bool swapped) override
    {
        screenSaverMark = screenSaver;
        mouseSwapMark = swapped;
    }
    void layOutBar(int) override {}
    void setBarEnabled(bool) override {}
    void launchStartupEntry(const std::string& commandLine, const std::string&, bool) override
    {
        launches.push_back(commandLine);
    }
    std::optional<std::string> chooseConfigFile(const config::ConfigFileDialog& dialog) override
    {
        dialogs.push_back(dialog);
        return runConfigFileDialog(prompts_, dialog);
    }

private:
    components::Prompts& prompts_;
};

}  // namespace nuvolar::app::testing
