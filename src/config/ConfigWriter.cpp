/*
 * Turns the state into texts set under a section and key of the one profile the writer refers to,
 * which is all its steps share. A key that is not set keeps what the file held, so an unused
 * group, an unset alarm or the end of the Run list is written as an empty text instead of being
 * left out. The steps only read the state, so clearing configChanged stays with the caller.
 */
#include "config/ConfigWriter.h"

#include "config/ConfigKeys.h"
#include "config/ProfileValues.h"

namespace nuvolar::config {

using namespace keys;

void ConfigWriter::writeVersion()
{
    profile_.set(kInfo, kVersion, kCurrentVersion);
    profile_.set(kInfo, kV100, "1");
}

void ConfigWriter::writeGroupCaptions(const MenuModel& menu)
{
    for (int g = MenuModel::kFirstMenuGroup; g <= MenuModel::kLastGroup; ++g)
        profile_.set(kMenus, groupKey(g), menu.groupInUse(g) ? menu.groupCaption(g) : std::string());
}

void ConfigWriter::writeEntry(const MenuModel& menu, int group, int slot)
{
    const std::string key = entryKey(group, slot);
    const MenuEntry& entry = menu.entry(group, slot);
    if (!entry.exists) {
        profile_.set(kMI, key, "");
        return;
    }
    profile_.set(kMI, key, entry.description);
    profile_.set(kCL, key, entry.commandLine);
    profile_.set(kWD, key, entry.workingDirectory);
    profile_.set(kPS, key, boolText(entry.usePassword));
    profile_.set(kRM, key, boolText(entry.runMinimized));
}

void ConfigWriter::writeReminderAlarmAndDesktop(const ConfigState& state)
{
    profile_.set(kOpt, kColor, colorToString(state.reminderColor()));
    profile_.set(kOpt, kRem, state.reminderText());
    // No separate key tells whether the alarm is set: an empty text stands for off, and the time
    // is then not stored.
    profile_.set(kOpt, kAlarm, state.isAlarmSet() ? state.alarmTime().toLongTimeString() : std::string());
    profile_.set(kOpt, kAlarmMsg, state.alarmMessage());
    profile_.set(kOpt, kScreenSaver, boolText(state.screenSaverMark()));
    profile_.set(kOpt, kSwapMouse, boolText(state.mouseSwapMark()));
    profile_.set(kOpt, kWallpaper, state.wallpaperFile());
}

void ConfigWriter::writeFont(const FontSpec& font)
{
    // Only the three plain styles are stored; underline or strike-out, like
    // a regular font, writes all three off.
    const bool decorated = font.underline || font.strikeOut;
    profile_.set(kOpt, kFontName, font.name);
    profile_.set(kOpt, kFontSize, std::to_string(font.pointSize));
    profile_.set(kOpt, kFontBold, boolText(!decorated && font.bold && !font.italic));
    profile_.set(kOpt, kFontItalic, boolText(!decorated && font.italic && !font.bold));
    profile_.set(kOpt, kFontBoth, boolText(!decorated && font.bold && font.italic));
}

void ConfigWriter::writeRunHistory(const RunHistory& history)
{
    const auto& entries = history.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) profile_.set(kOpt, runKey(i), entries[i]);
    // With three entries this is Run3. Keys further on, from a longer earlier list, keep their
    // text.
    profile_.set(kOpt, runKey(entries.size()), "");
}

void ConfigWriter::writeOption(Option option, bool on) { profile_.set(kOpt, optionCaption(option), boolText(on)); }

void ConfigWriter::writeAddedOption(Option option, bool on)
{
    // With a default of off, a switch that is off adds no key; once on has been written, switching
    // back must write too, or the file would still say on.
    if (on != optionInfo(option).fileDefault || profile_.contains(kOpt, optionCaption(option))) writeOption(option, on);
}

void ConfigWriter::writePass(const MasterPassword& password) { profile_.set(kPass, kPass, password.stored()); }

}  // namespace nuvolar::config
