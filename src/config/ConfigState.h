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
// configChanged follows the menu model and the user's clicks on options by
// itself; the code that changes the other covered values (the bar, the
// dialogs) still sets it. Loading and saving clear it.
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

    std::string reminderText;
    std::uint32_t reminderColor = colors::clYellow;
    bool alarmSet = false;
    TimeOfDay alarmTime;
    std::string alarmMessage;
    FontSpec font;
    bool screenSaverMark = true;  // "&Screen Saver" (on at start)
    bool mouseSwapMark = false;   // "Swap Mouse Buttons"
    // Whether the mouse buttons were swapped when the last load began; put
    // back on exit. Empty until a configuration is loaded.
    std::optional<bool> recordedMouseSwap;
    // Whether the screen saver was active when the last load began; put back
    // on exit. Empty until a configuration is loaded.
    std::optional<bool> recordedScreenSaver;
    std::string wallpaperFile;  // at most 79 characters; empty = none
    RunHistory runHistory;
    MasterPassword masterPassword;

    bool configChanged = false;
    std::string currentConfigFile;  // at most 255 characters
    std::string autoLoadFile;       // the AutoLoad dialog's file name, at most 79 characters
    bool runsAsShell = false;       // SYSTEM.INI named the bar as the shell at start-up
    VersionLine versionLine;

private:
    std::string helpFile_;
    Subscription menuEdits_;
    Subscription userClicks_;
};

}  // namespace nuvolar::config
