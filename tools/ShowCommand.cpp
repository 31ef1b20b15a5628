#include "ShowCommand.h"

#include "config/ConfigReader.h"
#include "config/ConfigState.h"
#include "config/Scrambler.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace nuvolar::tools {

namespace {

using config::ConfigReader;
using config::ConfigState;
using config::FontSpec;
using config::MenuEntry;
using config::MenuModel;
using config::RunHistory;

const char* onOff(bool on) { return on ? "on" : "off"; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The caption is asked for only when the group is in use; otherwise it stays empty, which the last
// line turns into "(not in use)".
std::string groupTitle(const MenuModel& menu, int group)
{
    if (group == MenuModel::kDesktop) return "Desktop";
    if (group == MenuModel::kStartUp) return "StartUp";
    const std::string caption = menu.groupInUse(group) ? menu.groupCaption(group) : "";
    return "Group " + std::to_string(group) + (caption.empty() ? " (not in use)" : ": " + quoted(caption));
}

// `slot` is the stored position, so unused slots leave gaps in the numbering. A description of "-"
// marks a separator, for which neither command nor flags are printed.
void showEntry(std::ostream& out, int slot, const MenuEntry& entry)
{
    out << "    " << slot << ". ";
    if (entry.description == "-") {
        out << "---- separator ----\n";
        return;
    }
    out << quoted(entry.description) << "\n";
    out << "       command: " << (entry.commandLine.empty() ? "(none)" : entry.commandLine) << "\n";
    if (!entry.workingDirectory.empty()) out << "       directory: " << entry.workingDirectory << "\n";
    // The flags share one line, which is left out when neither is set; the space goes in only
    // between the two.
    if (entry.usePassword || entry.runMinimized) {
        out << "       ";
        if (entry.usePassword) out << "[password]";
        if (entry.usePassword && entry.runMinimized) out << " ";
        if (entry.runMinimized) out << "[minimized]";
        out << "\n";
    }
}

void showGroups(std::ostream& out, const ConfigState& state)
{
    out << "Start menu:\n";
    for (int g = 0; g < MenuModel::kGroupCount; ++g) {
        out << "  " << groupTitle(state.menu, g) << "\n";
        // An unused menu group gets its title only. The groups before kFirstMenuGroup are listed
        // regardless, if need be as "(empty)".
        if (g >= MenuModel::kFirstMenuGroup && !state.menu.groupInUse(g)) continue;
        bool any = false;
        for (int e = 0; e < MenuModel::slotCount(g); ++e) {
            const MenuEntry& entry = state.menu.entry(g, e);
            if (!entry.exists) continue;
            showEntry(out, e, entry);
            any = true;
        }
        if (!any) out << "    (empty)\n";
    }
}

void showOptions(std::ostream& out, const ConfigReader& reader)
{
    out << "Options:\n";
    // A row whose setting is not stored in the file gets a fixed text; the reader is not asked for
    // it.
    for (const auto& row : config::optionTable()) {
        std::string caption = row.caption;
        // Pads to 24 columns. Taking the larger size keeps a longer caption whole, since resize()
        // would cut it. "Show Time" has 9 characters and gets 15 spaces.
        caption.resize(std::max<std::size_t>(caption.size(), 24), ' ');
        out << "  " << caption << " "
            << (row.storedInFile ? onOff(reader.readOption(row.option)) : "(not stored: SYSTEM.INI decides)") << "\n";
    }
}

std::string fontText(const config::FontSpec& font)
{
    std::string text = font.name + ", " + std::to_string(font.pointSize) + " pt";
    if (font.bold) text += ", bold";
    if (font.italic) text += ", italic";
    return text;
}

void showDesk(std::ostream& out, const ConfigState& state, const ConfigReader& reader,
              const std::optional<std::string>& colorError, const platform::ProfileFile& profile)
{
    out << "Reminder: " << (state.reminderText().empty() ? "(none)" : quoted(state.reminderText())) << ", colour "
        << (colorError ? *colorError : config::colorToString(state.reminderColor())) << "\n";
    if (state.isAlarmSet()) {
        out << "Alarm: " << state.alarmTime().toLongTimeString();
        const std::string stored = profile.get("opt", "alarm");
        if (!config::TimeOfDay::parse(stored)) out << " (stored as " << quoted(stored) << ", not a time)";
        out << (state.alarmMessage().empty() ? "" : ", message " + quoted(state.alarmMessage())) << "\n";
    } else {
        out << "Alarm: (none)\n";
    }
    out << "Font: " << fontText(state.font()) << "\n";
    out << "Screen saver: "
        << (profile.contains("opt", "&Screen Saver") ? onOff(reader.readScreenSaverMark(true)) : "(not stored)")
        << "\n";
    out << "Swap mouse buttons: " << onOff(reader.readMouseSwapMark()) << "\n";
    out << "Wallpaper: " << (state.wallpaperFile().empty() ? "(none)" : state.wallpaperFile()) << "\n";
    out << "Run list: "
        << (state.runHistory().empty() ? "(empty)" : std::to_string(state.runHistory().size()) + " entries") << "\n";
    for (const auto& command : state.runHistory().entries()) out << "  " << command << "\n";
    // Never the value: it is a secret's check value, or an old file's password itself.
    const std::string pass = reader.passValue();
    out << "Master password: "
        << (pass.empty()                                 ? "none"
            : config::MasterPassword::isCheckValue(pass) ? "set"
                                                         : "set (old plain-text form)")
        << (reader.logonPasswordRequired() ? ", asked when the file is loaded" : "") << "\n";
}

}  // namespace

int runShowCommand(const std::filesystem::path& file, bool plain, std::ostream& out, std::ostream& err)
{
    std::string text;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        err << "nuvolar-cfg: cannot read " << file.string() << ": No such file\n";
        return 1;
    }
    if (platform::IoResult read = platform::readWholeFile(file, text); !read) {
        err << "nuvolar-cfg: " << read.message() << "\n";
        return 1;
    }
    if (!plain) config::scrambleBuffer(text, config::ScrambleDirection::Unscramble);

    platform::ProfileFile profile = platform::ProfileFile::parse(text, file);
    const ConfigReader reader(profile);
    // Shown, never set nor checked: the hashing library is not opened.
    platform::SodiumPasswordHashing passwordHashing;
    ConfigState state("", passwordHashing);
    reader.readGroupCaptions(state.menu);
    for (int g = 0; g < MenuModel::kGroupCount; ++g)
        for (int e = 0; e < MenuModel::slotCount(g); ++e) reader.readEntry(state.menu, g, e);

    // A colour that does not convert would end a load; here it is reported
    // and the rest is shown all the same.
    const std::optional<std::string> colorError = reader.conversionError();
    reader.readReminderAndAlarm(state);
    FontSpec font = state.font();
    reader.readFont(font);
    state.setFont(font);
    state.setWallpaperFile(reader.readWallpaper());
    RunHistory history;
    reader.readRunHistory(history);
    state.setRunHistory(std::move(history));

    const std::string version = reader.version();
    out << "Configuration: " << file.string() << "\n";
    out << "Version: " << (version.empty() ? "unknown (not a configuration file, or not scrambled?)" : version) << "\n";
    showGroups(out, state);
    showOptions(out, reader);
    showDesk(out, state, reader, colorError, profile);
    return 0;
}

}  // namespace nuvolar::tools
