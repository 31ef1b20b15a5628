#include "platform/linux/LinuxServices.h"

#include "platform/ProfileFile.h"
#include "platform/linux/ProgramDefaults.h"
#include "platform/linux/ProgramLocator.h"

#include <cstdlib>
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
      launcher_(files, help, spawner_, minimizer_),
      closingRound_(desktop_.ewmh()),
      session_(files, spawner_, options.systemBusAddress, &closingRound_, LinuxSession::sessionScriptOfThisProcess()),
      instance_(LinuxSingleInstance::nameForDisplay(options.instanceName, displayName(options.display)),
                options.instanceDirectory)
{
    if (options.addDefaultPrograms) addDefaultPrograms(files);
}

Platform LinuxServices::platform()
{
    return Platform{files_, launcher_, session_, desktop_, figures_, clock_, instance_, help_, programGroups_};
}

std::optional<std::string> LinuxServices::findInstalledProgram(std::string_view name)
{
    const char* path = std::getenv("PATH");
    std::string searchPath = path != nullptr ? path : "";
    searchPath += std::string(":") + kGamesDirectory;
    const ProgramLocator locator({}, searchPath);
    const Location found = locator.locate(name, {}, nullptr);
    if (!found.found() || ::access(found.file.c_str(), X_OK) != 0) return std::nullopt;
    return found.file;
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
