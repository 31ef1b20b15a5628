#pragma once

#include "config/BarOptions.h"
#include "config/ColorValue.h"
#include "config/FontSpec.h"
#include "config/MasterPassword.h"
#include "config/MenuModel.h"
#include "config/Observers.h"
#include "config/RunHistory.h"
#include "config/TimeOfDay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nuvolar::config {

// The version line of the system information menu: its caption names the
// last loaded file's version; `current` is set exactly when that was "1.10".
struct VersionLine {
    std::string caption;  // empty before the first load
    bool current = false;
};

// Everything a configuration file covers, plus the few program-wide values
// around it. The bar owns one and hands it by reference to whoever needs it;
// the menu model and the options notify their views of every change.
//
// configChanged follows the covered state by itself: every edit of the menu,
// every click on an option and every setter below that really changes its
// value sets it; writing the value a setter already holds does not. Besides
// the bar's creation, which starts it clear, and the first start's menu,
// which puts the new bar's programs in and leaves it as it found it, only
// the configuration file (ConfigFile) writes it directly: it clears it after a load, a save and the
// Load command's "No", and sets it for an explicit save and after loading a
// password held in plain text.
class ConfigState {
public:
    static constexpr std::size_t kMaxTextChars = 255;  // reminder, alarm message, file names
    static constexpr std::size_t kMaxWallpaperChars = 79;
    static constexpr std::size_t kMaxDialogFileChars = 79;  // a file dialog's name field

    // A new bar; `helpFile` is the "&Help" entry's command line. The master
    // password is set and checked with `passwordHashing`.
    ConfigState(std::string helpFile, platform::PasswordHashing& passwordHashing);
    ConfigState(const ConfigState&) = delete;
    ConfigState& operator=(const ConfigState&) = delete;

    const std::string& helpFile() const { return helpFile_; }

    MenuModel menu;
    BarOptions options;

    const std::string& reminderText() const { return reminderText_; }
    void setReminderText(std::string text);
    std::uint32_t reminderColor() const { return reminderColor_; }
    void setReminderColor(std::uint32_t color);

    bool isAlarmSet() const { return alarmSet_; }
    void setAlarmSet(bool on);
    const TimeOfDay& alarmTime() const { return alarmTime_; }
    void setAlarmTime(const TimeOfDay& time);
    const std::string& alarmMessage() const { return alarmMessage_; }
    void setAlarmMessage(std::string message);

    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font);

    // The check marks of "&Screen Saver" (on at start) and "Swap Mouse Buttons".
    bool screenSaverMark() const { return screenSaverMark_; }
    void setScreenSaverMark(bool on);
    bool mouseSwapMark() const { return mouseSwapMark_; }
    void setMouseSwapMark(bool on);

    // At most 79 characters; empty = none.
    const std::string& wallpaperFile() const { return wallpaperFile_; }
    void setWallpaperFile(std::string file);

    // The Run history is part of the configuration only while "Save Run
    // list" is on: without it a save writes no Run key, so a change of the
    // list changes nothing the file holds.
    const RunHistory& runHistory() const { return runHistory_; }
    void addToRunHistory(std::string_view command);
    void clearRunHistory();
    void setRunHistory(RunHistory history);

    const MasterPassword& masterPassword() const { return masterPassword_; }
    // A new master password; an empty text removes it. The password the
    // user types again is no change: its check value is kept. False (and
    // nothing changed) when the check value could not be computed.
    bool setMasterPassword(std::string_view plain);
    // The value as a configuration file holds it (MasterPassword::setStored).
    void setStoredMasterPassword(std::string_view value);
    // MasterPassword::upgradeLegacyPlainText.
    bool upgradeLegacyMasterPassword();

    // The AutoLoad dialog's file name, at most 79 characters. It lives in
    // the program's settings file, not in a configuration; set() is the
    // program's own (start-up), choose() the user's choice in the setup
    // dialog, which counts as a change so that the Load command offers to
    // save and the exit save is not skipped.
    const std::string& autoLoadFile() const { return autoLoadFile_; }
    void setAutoLoadFile(std::string file) { autoLoadFile_ = std::move(file); }
    void chooseAutoLoadFile(std::string file);

    // Whether the mouse buttons were swapped when the last load began; put
    // back on exit. Empty until a configuration is loaded.
    std::optional<bool> recordedMouseSwap;
    // Whether the screen saver was active when the last load began; put back
    // on exit. Empty until a configuration is loaded.
    std::optional<bool> recordedScreenSaver;

    bool configChanged = false;
    std::string currentConfigFile;  // at most 255 characters
    bool runsAsShell = false;       // SYSTEM.INI named the bar as the shell at start-up
    VersionLine versionLine;

private:
    template <typename Value, typename New>
    void change(Value& value, New&& newValue)
    {
        if (value == newValue) return;
        value = std::forward<New>(newValue);
        configChanged = true;
    }
    void runHistoryEdited(bool changed);

    std::string helpFile_;
    std::string reminderText_;
    std::uint32_t reminderColor_ = colors::clYellow;
    bool alarmSet_ = false;
    TimeOfDay alarmTime_;
    std::string alarmMessage_;
    FontSpec font_;
    bool screenSaverMark_ = true;
    bool mouseSwapMark_ = false;
    std::string wallpaperFile_;
    RunHistory runHistory_;
    MasterPassword masterPassword_;
    std::string autoLoadFile_;
    Subscription menuEdits_;
    Subscription userClicks_;
};

}  // namespace nuvolar::config
