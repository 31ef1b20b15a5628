#include "config/ConfigReader.h"

#include "config/ConfigKeys.h"
#include "config/ProfileValues.h"
#include "platform/FileNames.h"

namespace nuvolar::config {

using namespace keys;

std::string ConfigReader::version() const
{
    std::string v = profile_.get(kInfo, kVersion);
    // The marker counts only when no version text is present: a file with version "1.10" and the
    // marker also set still reads as "1.10".
    if (v.empty() && readBool(profile_, kInfo, kV100, false)) v = kOldVersion;
    return v;
}

bool ConfigReader::logonPasswordRequired() const
{
    // The option alone is not enough: with an empty Pass value there is nothing to compare a typed
    // password with, so none is required.
    return readBool(profile_, kOpt, optionCaption(Option::LogonPassword), false) && !passValue().empty();
}

std::string ConfigReader::passValue() const { return profile_.get(kPass, kPass); }

void ConfigReader::readGroupCaptions(MenuModel& menu) const
{
    for (int g = MenuModel::kFirstMenuGroup; g <= MenuModel::kLastGroup; ++g) {
        const std::string caption = profile_.get(kMenus, groupKey(g));
        menu.setGroupCaption(g, caption);
        // An empty caption is how the file says that a group is unused, matching
        // writeGroupCaptions().
        menu.setGroupInUse(g, !caption.empty());
    }
}

void ConfigReader::readEntry(MenuModel& menu, int group, int slot) const
{
    const std::string key = entryKey(group, slot);
    MenuEntry entry;
    entry.description = profile_.get(kMI, key);
    entry.exists = !entry.description.empty();
    // Every slot takes its texts and flags from the file, used or not, so a
    // later save of an unused slot keeps what the file held.
    entry.commandLine = profile_.get(kCL, key);
    entry.workingDirectory = workingDirectoryFromFile(profile_.get(kWD, key));
    entry.usePassword = readBool(profile_, kPS, key, false);
    entry.runMinimized = readBool(profile_, kRM, key, false);
    menu.setEntry(group, slot, entry);
}

std::optional<std::string> ConfigReader::conversionError() const
{
    if (!profile_.contains(kOpt, kColor)) return std::nullopt;
    const std::string text = profile_.get(kOpt, kColor);
    if (stringToColor(text)) return std::nullopt;
    return colorConversionError(text);
}

void ConfigReader::readReminderAndAlarm(ConfigState& state) const
{
    if (profile_.contains(kOpt, kColor)) {
        if (const auto color = stringToColor(profile_.get(kOpt, kColor))) state.setReminderColor(*color);
    }
    state.setReminderText(profile_.get(kOpt, kRem, state.reminderText()));
    const std::string alarm = profile_.get(kOpt, kAlarm);
    state.setAlarmSet(!alarm.empty());
    state.setAlarmMessage(profile_.get(kOpt, kAlarmMsg));
    if (state.isAlarmSet()) {
        // A time that does not convert keeps the previous time, silently.
        if (const auto time = TimeOfDay::parse(alarm)) state.setAlarmTime(*time);
    }
}

void ConfigReader::readFont(FontSpec& font) const
{
    font.name = profile_.get(kOpt, kFontName, font.name);
    font.pointSize = readInt(profile_, kOpt, kFontSize, font.pointSize);
    auto setStyle = [&font](bool bold, bool italic) {
        font.bold = bold;
        font.italic = italic;
        font.underline = false;
        font.strikeOut = false;
    };
    // The combined key is tested first, then bold before italic, so a file with several of these
    // keys on gets one definite style.
    if (readBool(profile_, kOpt, kFontBoth, false))
        setStyle(true, true);
    else if (readBool(profile_, kOpt, kFontBold, false))
        setStyle(true, false);
    else if (readBool(profile_, kOpt, kFontItalic, false))
        setStyle(false, true);
    // No style key set: the style stays as it is.
}

bool ConfigReader::readOption(Option option) const
{
    const OptionInfo& info = optionInfo(option);
    return readBool(profile_, kOpt, info.caption, info.fileDefault);
}

bool ConfigReader::readScreenSaverMark(bool activeNow) const
{
    return readBool(profile_, kOpt, kScreenSaver, activeNow);
}

bool ConfigReader::readMouseSwapMark() const { return readBool(profile_, kOpt, kSwapMouse, false); }

std::string ConfigReader::readWallpaper() const
{
    return platform::cutToChars(profile_.get(kOpt, kWallpaper), ConfigState::kMaxWallpaperChars);
}

void ConfigReader::readRunHistory(RunHistory& history) const
{
    // Cleared first, so that the loaded list replaces the old one instead of adding to it.
    history.clear();
    for (std::size_t i = 0;; ++i) {
        const std::string command = profile_.get(kOpt, runKey(i));
        // The list ends at the first empty key. With Run0 and Run1 filled and Run2 empty, a
        // leftover Run3 is never reached.
        if (command.empty()) break;
        history.add(command);
    }
}

std::string ConfigReader::workingDirectoryFromFile(std::string_view stored)
{
    std::string dir(stored);
    // The size limits protect the roots: "/" has one character and "C:\" three. One separator is
    // removed at most, so "/a//" becomes "/a/".
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    else if (dir.size() > 3 && dir.back() == '\\')
        dir.pop_back();
    return dir;
}

}  // namespace nuvolar::config
