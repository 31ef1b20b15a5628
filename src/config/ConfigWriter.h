#pragma once

#include "config/ConfigState.h"
#include "platform/ProfileFile.h"

namespace nuvolar::config {

// Writes the parts of the state into a configuration file's plain INI text,
// one step of the save at a time, in the documented key order. Keys already
// in the file change in place; new ones go to the end of their section.
class ConfigWriter {
public:
    explicit ConfigWriter(platform::ProfileFile& profile) : profile_(profile) {}

    void writeVersion();
    void writeGroupCaptions(const MenuModel& menu);
    // A used slot writes all five keys; an unused one only an empty MI, so
    // its other keys keep what the file had.
    void writeEntry(const MenuModel& menu, int group, int slot);
    void writeReminderAlarmAndDesktop(const ConfigState& state);  // color ... Wallpaper
    void writeFont(const FontSpec& font);
    void writeRunHistory(const RunHistory& history);  // Run0 ... RunN, then an empty one
    void writeOption(Option option, bool on);
    // A switch that files written before it existed lack: its key is written
    // only when the file has it already or the value is not the one a file
    // without the key gets, so that a save of such a file by a bar that
    // kept the defaults writes the bytes it wrote before.
    void writeAddedOption(Option option, bool on);
    void writePass(const MasterPassword& password);  // the check value (must not be legacy)

private:
    platform::ProfileFile& profile_;
};

}  // namespace nuvolar::config
