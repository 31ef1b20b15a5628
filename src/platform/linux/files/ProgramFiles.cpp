#include "platform/ProgramFiles.h"

#include "platform/FileNames.h"
#include "platform/linux/files/EnvironmentPath.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <system_error>

// The data folder as seen from the folder of the installed executable
// (share/nuvolar from bin), set by the build from the install layout.
#ifndef NUVOLAR_DATA_FROM_BINDIR
#define NUVOLAR_DATA_FROM_BINDIR "../share/nuvolar"
#endif

namespace nuvolar::platform {

namespace {

std::filesystem::path defaultWindowsDirectory()
{
    if (auto home = pathFromEnvironment("NUVOLAR_HOME"); !home.empty()) {
        return home;
    }
    if (auto config = pathFromEnvironment("XDG_CONFIG_HOME"); !config.empty()) {
        return config / "nuvolar";
    }
    if (auto home = pathFromEnvironment("HOME"); !home.empty()) {
        return home / ".config" / "nuvolar";
    }
    return std::filesystem::path(".config") / "nuvolar";
}

// A folder for what the program keeps beside its settings: `homeFolder`
// under NUVOLAR_HOME when that is set, else nuvolar under the XDG Base
// Directory variable, else under its default below HOME; empty without HOME.
std::filesystem::path baseDirectory(const char* homeFolder, const char* variable, const std::filesystem::path& fromHome)
{
    if (auto home = pathFromEnvironment("NUVOLAR_HOME"); !home.empty()) {
        return home / homeFolder;
    }
    if (auto base = pathFromEnvironment(variable); !base.empty()) {
        return base / "nuvolar";
    }
    if (auto home = pathFromEnvironment("HOME"); !home.empty()) {
        return home / fromHome / "nuvolar";
    }
    return {};
}

std::filesystem::path defaultCacheDirectory() { return baseDirectory("cache", "XDG_CACHE_HOME", ".cache"); }

std::filesystem::path defaultStateDirectory()
{
    return baseDirectory("state", "XDG_STATE_HOME", std::filesystem::path(".local") / "state");
}

// A folder of the program's own, private to the user, with its parents.
bool ensurePrivateDirectory(const std::filesystem::path& directory)
{
    std::error_code error;
    if (std::filesystem::is_directory(directory, error)) {
        return true;
    }
    std::filesystem::create_directories(directory, error);
    if (error) {
        return false;
    }
    ::chmod(directory.c_str(), 0700);
    return true;
}

// $XDG_CONFIG_DIRS: folders separated by colons, most important first;
// unset or empty means /etc/xdg (XDG Base Directory Specification). Names
// that are not absolute are ignored, as the specification asks.
std::vector<std::filesystem::path> siteConfigDirectories()
{
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    const std::string_view list = (value && *value) ? value : "/etc/xdg";
    std::vector<std::filesystem::path> directories;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        const std::filesystem::path directory(list.substr(start, colon - start));
        if (directory.is_absolute()) directories.push_back(directory);
        start = colon + 1;
    }
    return directories;
}

bool isFile(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// Beside the executable (a build), else in the data folder of the install
// the executable belongs to. When neither holds it, the name beside the
// executable, which the help viewer reports as missing.
std::string findHelpFile(const std::filesystem::path& executable)
{
    const std::filesystem::path beside = executable.parent_path() / "nuvolar.hlp";
    if (isFile(beside)) return beside.string();
    const std::filesystem::path installed =
        (executable.parent_path() / NUVOLAR_DATA_FROM_BINDIR / "nuvolar.hlp").lexically_normal();
    return isFile(installed) ? installed.string() : beside.string();
}

std::filesystem::path runningExecutable()
{
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("nuvolar") : self;
}

}  // namespace

ProgramFiles ProgramFiles::fromEnvironment()
{
    return ProgramFiles(defaultWindowsDirectory(), runningExecutable(), siteConfigDirectories(),
                        defaultCacheDirectory(), defaultStateDirectory());
}

ProgramFiles::ProgramFiles(std::filesystem::path windowsDirectory, std::filesystem::path executable,
                           std::vector<std::filesystem::path> siteConfigDirectories,
                           std::filesystem::path cacheDirectory, std::filesystem::path stateDirectory)
    : windowsDirectory_(std::move(windowsDirectory)),
      executable_(std::move(executable)),
      siteConfigDirectories_(std::move(siteConfigDirectories)),
      cacheDirectory_(std::move(cacheDirectory)),
      stateDirectory_(std::move(stateDirectory)),
      helpFile_(findHelpFile(executable_))
{}

std::string ProgramFiles::programPath() const { return (windowsDirectory_ / "nuvolar").string(); }
std::string ProgramFiles::settingsFile() const { return programPath() + ".ini"; }
std::string ProgramFiles::defaultConfigFile() const { return programPath() + ".cfg"; }

std::string ProgramFiles::siteConfigFile() const
{
    for (const std::filesystem::path& directory : siteConfigDirectories_) {
        const std::filesystem::path file = directory / "nuvolar" / "nuvolar.cfg";
        if (isFile(file)) return file.string();
    }
    return {};
}
// A WIN.INI or SYSTEM.INI the user put there in capitals is the same file.
std::string ProgramFiles::winIni() const { return resolveIgnoringCase(windowsDirectory_ / "win.ini").string(); }
std::string ProgramFiles::systemIni() const { return resolveIgnoringCase(windowsDirectory_ / "system.ini").string(); }

bool ProgramFiles::ensureWindowsDirectory() const { return ensurePrivateDirectory(windowsDirectory_); }

bool ProgramFiles::ensureCacheDirectory() const
{
    return !cacheDirectory_.empty() && ensurePrivateDirectory(cacheDirectory_);
}

bool ProgramFiles::ensureStateDirectory() const
{
    return !stateDirectory_.empty() && ensurePrivateDirectory(stateDirectory_);
}

std::filesystem::path ProgramFiles::recoveryFile() const
{
    return stateDirectory_.empty() ? std::filesystem::path() : stateDirectory_ / "recovery.cfg";
}

}  // namespace nuvolar::platform
