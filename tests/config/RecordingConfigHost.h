#pragma once

#include "config/ConfigHost.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::testing {

struct StartupLaunch {
    std::string commandLine;
    std::string workingDirectory;
    bool runMinimized = false;
    bool operator==(const StartupLaunch&) const = default;
};

// A ConfigHost that records every call, in order, and answers from a
// script. Unscripted questions answer Yes (message boxes), grant the
// password gate and cancel file dialogs.
class RecordingConfigHost : public config::ConfigHost {
public:
    // Call log, one line per call, e.g. "progress 1 85", "cursor busy",
    // "message 4", "gate", "font", "bar off", "launch CALC.EXE".
    std::vector<std::string> calls;
    std::vector<int> progress;  // the percentages shown, in order (hides not included)
    std::vector<config::HostMessage> messages;
    std::vector<config::ConfigFileDialog> dialogs;
    std::vector<StartupLaunch> launches;
    std::vector<std::string> notices;  // told on standard error, apart from the call log
    int gateRuns = 0;

    std::deque<config::HostAnswer> answers;
    std::deque<bool> gateAnswers;
    std::deque<std::optional<std::string>> files;

    // Applied values, as last shown.
    std::string reminderText;
    std::uint32_t reminderColor = 0;
    std::optional<bool> alarmMark;
    std::optional<config::FontSpec> font;
    std::optional<bool> screenSaverMark;
    std::optional<bool> mouseSwapMark;
    std::optional<int> referenceHeight;
    bool barEnabled = true;
    bool busy = false;
    bool progressShown = false;

    // When set, answers the password gate (and may look at the state).
    std::function<bool()> onGate;
    // Called in the middle of a launch, e.g. to check the bar is disabled.
    std::function<void(const StartupLaunch&)> onLaunch;

    void showProgress(bool show, int percent) override
    {
        progressShown = show;
        if (show) progress.push_back(percent);
        calls.push_back(show ? "progress " + std::to_string(percent) : "progress hide");
    }
    void setBusyCursor(bool value) override
    {
        busy = value;
        calls.push_back(value ? "cursor busy" : "cursor normal");
    }
    config::HostAnswer showMessage(const config::HostMessage& message) override
    {
        messages.push_back(message);
        calls.push_back("message " + std::to_string(message.helpContext));
        if (answers.empty())
            return (message.buttons & config::kHostYes) ? config::HostAnswer::Yes : config::HostAnswer::Ok;
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool runLogonPasswordGate() override
    {
        ++gateRuns;
        calls.push_back("gate");
        if (onGate) return onGate();
        if (gateAnswers.empty()) return true;
        const bool answer = gateAnswers.front();
        gateAnswers.pop_front();
        return answer;
    }
    void applyReminder(const std::string& text, std::uint32_t color) override
    {
        reminderText = text;
        reminderColor = color;
        calls.push_back("reminder");
    }
    void applyAlarmMark(bool alarmSet) override
    {
        alarmMark = alarmSet;
        calls.push_back("alarm mark");
    }
    void applyFont(const config::FontSpec& value) override
    {
        font = value;
        calls.push_back("font");
    }
    void applyDesktopMarks(bool screenSaver, bool swapped) override
    {
        screenSaverMark = screenSaver;
        mouseSwapMark = swapped;
        calls.push_back("desktop marks");
    }
    void layOutBar(int screenHeight) override
    {
        referenceHeight = screenHeight;
        calls.push_back("layout");
    }
    void setBarEnabled(bool enabled) override
    {
        barEnabled = enabled;
        calls.push_back(enabled ? "bar on" : "bar off");
    }
    void launchStartupEntry(const std::string& commandLine, const std::string& workingDirectory,
                            bool runMinimized) override
    {
        launches.push_back({commandLine, workingDirectory, runMinimized});
        calls.push_back("launch " + commandLine);
        if (onLaunch) onLaunch(launches.back());
    }
    void tellNotice(const std::string& notice) override { notices.push_back(notice); }
    std::optional<std::string> chooseConfigFile(const config::ConfigFileDialog& dialog) override
    {
        dialogs.push_back(dialog);
        calls.push_back(dialog.save ? "save dialog" : "load dialog");
        if (files.empty()) return std::nullopt;
        auto answer = files.front();
        files.pop_front();
        return answer;
    }

    void clear()
    {
        calls.clear();
        progress.clear();
        messages.clear();
        dialogs.clear();
        launches.clear();
        gateRuns = 0;
    }
};

}  // namespace nuvolar::testing
