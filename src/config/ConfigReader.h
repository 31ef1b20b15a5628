#pragma once

#include "config/ConfigState.h"
#include "platform/ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuvolar::config {

// Reads the parts of a configuration file's plain INI text into the state,
// one step of the load at a time, each with the documented default and read
// rules. No screen, no desktop: the load (ConfigFile) calls these between its
// progress figures, and the command-line tool uses them to show a file.
class ConfigReader {
public:
    explicit ConfigReader(const platform::ProfileFile& profile) : profile_(profile) {}

    // info/version, or "1.00" when only the v1.00 marker is set, or empty.
    std::string version() const;
    bool logonPasswordRequired() const;  // opt/"Logon password" on and a Pass value present
    std::string passValue() const;

    void readGroupCaptions(MenuModel& menu) const;
    void readEntry(MenuModel& menu, int group, int slot) const;

    // The error text of a value that stops a load: a `color` that is
    // neither a colour name nor a number. Empty when the file has none.
    std::optional<std::string> conversionError() const;

    // Reminder colour, reminder text, alarm and its message. A colour that
    // does not convert (see conversionError) leaves the colour as it was.
    void readReminderAndAlarm(ConfigState& state) const;

    void readFont(FontSpec& font) const;
    bool readOption(Option option) const;  // the file's value or the option's file default
    bool readScreenSaverMark(bool activeNow) const;
    bool readMouseSwapMark() const;
    std::string readWallpaper() const;  // cut to 79 characters
    void readRunHistory(RunHistory& history) const;

    // A stored working directory without its trailing separator: "/dir/"
    // gives "/dir" while "/" stays; old files' "C:\DOS\" gives "C:\DOS"
    // while a drive root "C:\" stays.
    static std::string workingDirectoryFromFile(std::string_view stored);

private:
    const platform::ProfileFile& profile_;
};

}  // namespace nuvolar::config
