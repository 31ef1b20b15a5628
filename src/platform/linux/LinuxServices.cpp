#include "platform/linux/LinuxServices.h"

#include "platform/ProfileFile.h"
#include "platform/linux/ProgramDefaults.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvolar::platform {
namespace {

constexpr char kGamesDirectory[] = "/usr/games";

// The display the bar runs on: bars on different displays are separate
// single copies.
std::string displayName(const std::string& given)
{
    if (!given.empty()) return given;
    const char* display = std::getenv("DISPLAY");
    return display != nullptr ? display : "";
}

}  // namespace

LinuxServices::LinuxServices(const ProgramFiles& files, HelpViewer& help) : LinuxServices(files, help, Options{}) {}

LinuxServices::LinuxServices(const ProgramFiles& files, HelpViewer& help, Options options)
    : files_(files),
      help_(help),
      x_(options.display),
      spawner_(reaper_),
      desktop_(x_, files),
      minimizer_(desktop_.ewmh()),
      launcher_(files, help, spawner_, minimizer_, gio_),
      closingRound_(desktop_.ewmh()),
      managerRound_(closingRound_,
                    [] {
                        // Queued: it is handled once the shutdown command is done.
                        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
                    }),
      session_(files, spawner_, options.systemBusAddress, &managerRound_, LinuxSession::sessionScriptOfThisProcess()),
      instance_(LinuxSingleInstance::nameForDisplay(options.instanceName, displayName(options.display)),
                options.instanceDirectory, std::nullopt, files.windowsDirectory())
{
    // The start-up's first use of the connection (the mouse buttons, read as
    // the settings are made) finds it open.
    x_.openInBackground();
    if (options.addDefaultPrograms) addDefaultPrograms(files);
}

Platform LinuxServices::platform()
{
    return Platform{files_,  launcher_, session_, desktop_,       figures_,      clock_,
                    instance_, help_,   programGroups_, applications_, desktopPrograms_};
}

// The stand-ins are Linux command names, spelt as they are installed, so
// each search-path directory is asked for the name itself: no directory is
// listed, as the case-insensitive look-up of a user's command would.
std::optional<std::string> LinuxServices::findInstalledProgram(std::string_view name)
{
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string searchPath = path != nullptr ? path : "";
    searchPath += std::string(":") + kGamesDirectory;
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string_view directory(searchPath.data() + start, end - start);
        if (!directory.empty() && directory.front() == '/') {
            const std::string file = std::string(directory) + "/" + std::string(name);
            struct stat info {};
            if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0) {
                return file;
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool LinuxServices::addDefaultPrograms(const ProgramFiles& files)
{
    IoResult status = IoResult::success();
    ProfileFile winIni = ProfileFile::load(files.winIni(), &status);
    // A WIN.INI that exists but cannot be read must not be replaced by one
    // holding only our entries.
    if (!status.ok()) return false;
    if (!addMissingProgramEntries(winIni, &LinuxServices::findInstalledProgram)) return true;
    files.ensureWindowsDirectory();
    return winIni.flush().ok();
}

}  // namespace nuvolar::platform
