/*
 * Finds the program that stands for a desktop role and tells whether a command line can be run.
 * The browser and the terminal are fixed command names that only need to be installed, while the
 * folder opener is read from its desktop entry through GIO. Both routes end in the same check of
 * the first word, so a role yields an item only if its program is there. Without GIO only the
 * folder opener is lost.
 */
#include "platform/linux/LinuxDesktopPrograms.h"

#include "platform/linux/DesktopApplications.h"
#include "platform/linux/GioFunctions.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/ShellWords.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace nuvolar::platform {

namespace {

constexpr const char* kFolderType = "inode/directory";

std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};

}  // namespace

LinuxDesktopPrograms::LinuxDesktopPrograms(GioLibrary& gio, ProgramFinder find) : gio_(gio), find_(std::move(find)) {}

std::optional<ProgramItem> LinuxDesktopPrograms::defaultFor(Role role)
{
    switch (role) {
    case Role::WebBrowser: return alternative("x-www-browser", "Web Browser");
    case Role::FileManager: return folderOpener();
    case Role::Terminal: return alternative("x-terminal-emulator", "Terminal");
    }
    return std::nullopt;
}

// A program named with its folder is that file; a bare name is looked for.
bool LinuxDesktopPrograms::installed(const std::string& program) const
{
    if (program.find('/') == std::string::npos) return find_(program).has_value();
    struct stat info {};
    // stat() follows links, so a link to a program passes. The regular-file test is needed because
    // access() with X_OK also succeeds on a folder that may be entered.
    return ::stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(program.c_str(), X_OK) == 0;
}

bool LinuxDesktopPrograms::isInstalled(const std::string& commandLine)
{
    const std::vector<std::string> words = splitShellWords(commandLine);
    // An empty command line splits into no words, so front() is reached only when there is one.
    return !words.empty() && installed(words.front());
}

// The alternative's own name is the command: it follows the system's
// choice when that changes later.
std::optional<ProgramItem> LinuxDesktopPrograms::alternative(const char* name, const char* title)
{
    if (!installed(name)) return std::nullopt;
    return ProgramItem{title, name, {}, {}};
}

std::optional<ProgramItem> LinuxDesktopPrograms::folderOpener()
{
    const GioFunctions* gio = gio_.functions();
    if (gio == nullptr) return std::nullopt;
    const GioObject<GAppInfo> app(*gio, gio->g_app_info_get_default_for_type(kFolderType, FALSE));
    GDesktopAppInfo* entry = app ? gio->desktopEntryOf(app.get()) : nullptr;
    if (entry == nullptr) return std::nullopt;
    const bool terminal = gio->g_desktop_app_info_get_boolean(entry, "Terminal") != FALSE;
    const std::string commandLine = commandLineForExec(textOf(gio->g_app_info_get_commandline(app.get())), terminal);
    if (!isInstalled(commandLine)) return std::nullopt;
    // These two strings are allocated for the caller and freed here, whereas the name and command
    // line belong to `app` and are copied before it is released.
    const std::unique_ptr<gchar, GFreeDeleter> path(gio->g_desktop_app_info_get_string(entry, "Path"));
    const std::unique_ptr<gchar, GFreeDeleter> icon(gio->g_desktop_app_info_get_string(entry, "Icon"));
    return ProgramItem{textOf(gio->g_app_info_get_name(app.get())), commandLine, textOf(path.get()),
                       textOf(icon.get())};
}

}  // namespace nuvolar::platform
