#include "platform/linux/ProgramDefaults.h"

#include "platform/ProfileFile.h"
#include "platform/linux/ShellWords.h"

namespace nuvolar::platform {
namespace {

// Lists of this kind exist in every desktop-neutral launcher; these are the
// programs Debian packages under those roles.
const std::vector<std::string_view> kEditors = {"gedit", "gnome-text-editor", "kate", "mousepad", "leafpad", "pluma",
                                                "xedit"};

std::vector<std::string_view> join(std::vector<std::string_view> first, const std::vector<std::string_view>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

const std::vector<ProgramStandIn>& defaultProgramStandIns()
{
    // Built once, at the first call; its string views point at literals, so they stay valid for
    // the whole run.
    static const std::vector<ProgramStandIn> standIns = {
        {"CALC.EXE", {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "xcalc"}},
        {"NOTEPAD.EXE", kEditors},
        {"WRITE.EXE", join({"libreoffice --writer", "abiword"}, kEditors)},
        {"CHARMAP.EXE", {"gucharmap", "kcharselect", "gnome-characters"}},
        {"PBRUSH.EXE", {"pinta", "kolourpaint", "drawing", "gimp"}},
        {"PRINTMAN.EXE", {"system-config-printer"}},
        {"WINFILE.EXE", {"nautilus", "dolphin", "thunar", "pcmanfm", "caja", "nemo"}},
        {"COMMAND.COM", {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"}},
        {"SOL.EXE", {"sol", "aisleriot"}},
        {"WINMINE.EXE", {"gnome-mines", "kmines"}},
    };
    return standIns;
}

bool addMissingProgramEntries(ProfileFile& winIni,
                              const std::function<std::optional<std::string>(std::string_view)>& find)
{
    bool added = false;
    for (const auto& standIn : defaultProgramStandIns()) {
        if (winIni.contains("programs", standIn.classicName)) continue;
        for (std::string_view candidate : standIn.candidates) {
            // Only the first word is looked up: for "libreoffice --writer" find gets
            // "libreoffice", and "--writer" is appended below. Each candidate in the table must
            // hold at least one word, since front() needs one.
            std::vector<std::string> words = splitShellWords(candidate);
            const auto path = find(words.front());
            if (!path) continue;
            // Quoted so that a path with a space in it is still one word when the entry is split
            // again.
            std::string command = quoteShellWord(*path);
            for (std::size_t i = 1; i < words.size(); ++i) command += " " + quoteShellWord(words[i]);
            winIni.set("programs", standIn.classicName, command);
            added = true;
            break;
        }
    }
    return added;
}

}  // namespace nuvolar::platform
