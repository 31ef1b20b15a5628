#pragma once

#include "config/Observers.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace nuvolar::config {

// The option switches, in the order a configuration load sets them: the
// seventeen of the classic bar, then the ones a Linux desktop adds (the
// window list, icons, the tray, a bar that stays shown). Files written
// before those existed lack their keys and get the file defaults.
enum class Option {
    Confirmation,
    ShowTime,
    ShowPercentFree,
    Protect20,
    Animation,
    EnableRun,
    ExitShutdown,
    ApplyToRun,
    ApplyToShutdown,
    ApplyToExit,
    GeneralProtection,
    LogonPassword,
    LoadSaveConfig,
    RunParameters,
    SaveRunList,
    WindowsShell,
    UseDefaultWallpaper,
    ShowTaskList,
    ShowIcons,
    ShowTray,
    StayVisible,
};

inline constexpr std::size_t kOptionCount = 21;

// One row of the switch table. The caption is also the switch's key in the
// configuration file's [opt] section.
struct OptionInfo {
    Option option;
    const char* caption;
    bool newBar;          // state on a new bar
    bool fileDefault;     // value when a configuration file lacks the key
    bool storedInFile;    // false only for "Session Shell" (it lives in SYSTEM.INI)
    bool passwordSwitch;  // one of the five switches that need a master password
};

// All rows, in load order.
const std::array<OptionInfo, kOptionCount>& optionTable();
const OptionInfo& optionInfo(Option option);
const char* optionCaption(Option option);
// One of the switches a Linux desktop adds (after "&Use default wallpaper").
constexpr bool isAddedOption(Option option) { return option > Option::UseDefaultWallpaper; }
// Exact caption match (the keys are compared by the INI engine, not here).
std::optional<Option> optionByCaption(std::string_view caption);

struct OptionChange {
    enum class Kind { Checked, Enabled };
    Option option;
    Kind kind = Kind::Checked;
    bool value = false;
    bool byUser = false;  // a click of the user, not program code (a load)
};

// The option switches: checked state and, for the five password switches,
// whether the user may change them. Listeners carry each switch's click
// handling (show the clock, enable "&Run...", ...); they are told of every
// real change and of nothing else, so a load has the same effects as clicks.
class BarOptions {
public:
    BarOptions();  // the switches of a new bar, all enabled
    BarOptions(const BarOptions&) = delete;
    BarOptions& operator=(const BarOptions&) = delete;

    bool checked(Option option) const { return checked_[index(option)]; }
    bool operator[](Option option) const { return checked(option); }

    // Program code setting a switch (the configuration loader).
    void set(Option option, bool on);
    // The user clicking a check box: as set(), but the change is marked byUser
    // (which marks the configuration changed).
    void click(Option option, bool on);

    bool enabled(Option option) const { return enabled_[index(option)]; }
    // The setup dialog's rule: the five password switches are available
    // exactly while a master password is set. Other switches stay enabled.
    void setPasswordOptionsEnabled(bool enabled);

    [[nodiscard]] Subscription subscribe(Observers<OptionChange>::Listener listener)
    {
        return observers_.subscribe(std::move(listener));
    }

private:
    static std::size_t index(Option option) { return static_cast<std::size_t>(option); }
    void change(Option option, bool on, bool byUser);

    std::array<bool, kOptionCount> checked_{};
    std::array<bool, kOptionCount> enabled_{};
    Observers<OptionChange> observers_;
};

}  // namespace nuvolar::config
