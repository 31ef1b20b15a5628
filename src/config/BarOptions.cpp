#include "config/BarOptions.h"

#include <string_view>

namespace nuvolar::config {

namespace {

// The switches in the order a load sets them. "General Protection" is off on
// a new bar but on when a file lacks its key; "Session Shell" lives in
// SYSTEM.INI, never in the file.
// clang-format off
constexpr std::array<OptionInfo, kOptionCount> kOptions{{
    // option                     caption (= key)           new    file   stored password
    {Option::Confirmation,        "Confirmation",           false, false, true,  false},
    {Option::ShowTime,            "Show Time",              true,  true,  true,  false},
    {Option::ShowPercentFree,     "Show % Free",            true,  true,  true,  false},
    {Option::Protect20,           "Protect 20%",            true,  true,  true,  false},
    {Option::Animation,           "Animation",              false, false, true,  false},
    {Option::EnableRun,           "Enable Run",             true,  true,  true,  false},
    {Option::ExitShutdown,        "Exit/Shutdown",          true,  true,  true,  false},
    {Option::ApplyToRun,          "Apply to Run",           false, false, true,  true},
    {Option::ApplyToShutdown,     "Apply to Shutdown",      false, false, true,  true},
    {Option::ApplyToExit,         "Apply to Exit Nuvolar",  false, false, true,  true},
    {Option::GeneralProtection,   "General Protection",     false, true,  true,  true},
    {Option::LogonPassword,       "Logon password",         false, false, true,  true},
    {Option::LoadSaveConfig,      "Load/Save Config",       true,  true,  true,  false},
    {Option::RunParameters,       "Run parameters",         true,  true,  true,  false},
    {Option::SaveRunList,         "Save Run list",          true,  true,  true,  false},
    {Option::WindowsShell,        "Session Shell",          false, false, false, false},
    {Option::UseDefaultWallpaper, "&Use default wallpaper", true,  true,  true,  false},
    {Option::ShowTaskList,        "Show task list",         true,  true,  true,  false},
    {Option::ShowIcons,           "Show icons",             true,  true,  true,  false},
    {Option::ShowTray,            "Show tray",              true,  true,  true,  false},
    {Option::StayVisible,         "Stay visible",           false, false, true,  false},
}};
// clang-format on

static_assert(
    [] {
        // Rows are fetched by position, so a row out of place would hand back another option's
        // data; Apply to Run, for example, has to sit at index 7. Checking at compile time turns
        // such a slip into a build error.
        for (std::size_t i = 0; i < kOptions.size(); ++i)
            if (static_cast<std::size_t>(kOptions[i].option) != i) return false;
        return true;
    }(),
    "the option table must be in enum order");

}  // namespace

const std::array<OptionInfo, kOptionCount>& optionTable() { return kOptions; }

// Direct indexing without a range check: the argument has to be one of the table's options.
const OptionInfo& optionInfo(Option option) { return kOptions[static_cast<std::size_t>(option)]; }

const char* optionCaption(Option option) { return optionInfo(option).caption; }

// The match is exact, including case and the ampersand, so "Use default wallpaper" without its "&"
// finds nothing and gives nullopt.
std::optional<Option> optionByCaption(std::string_view caption)
{
    for (const auto& row : kOptions)
        if (caption == row.caption) return row.option;
    return std::nullopt;
}

// Fills the arrays directly instead of going through set(), so construction notifies nobody.
BarOptions::BarOptions()
{
    enabled_.fill(true);
    for (const auto& row : kOptions) checked_[index(row.option)] = row.newBar;
}

void BarOptions::set(Option option, bool on) { change(option, on, false); }

void BarOptions::click(Option option, bool on) { change(option, on, true); }

// The new value is stored before the notification, so an observer that reads the option back sees
// it. Setting the value already held is silent.
void BarOptions::change(Option option, bool on, bool byUser)
{
    bool& current = checked_[index(option)];
    if (current == on) return;
    current = on;
    observers_.notify(OptionChange{option, OptionChange::Kind::Checked, on, byUser});
}

// Touches just the rows flagged as password switches and leaves their checked state alone.
void BarOptions::setPasswordOptionsEnabled(bool enabled)
{
    for (const auto& row : kOptions) {
        if (!row.passwordSwitch) continue;
        bool& current = enabled_[index(row.option)];
        if (current == enabled) continue;
        current = enabled;
        observers_.notify(OptionChange{row.option, OptionChange::Kind::Enabled, enabled, false});
    }
}

}  // namespace nuvolar::config
