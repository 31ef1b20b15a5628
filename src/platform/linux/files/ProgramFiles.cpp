#include "platform/ProgramFiles.h"

#include "platform/FileNames.h"

#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace nuvolar::platform {

namespace {

std::filesystem::path fromVariable(const char* name)
{
    const char* value = std::getenv(name);
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path{};
}

std::filesystem::path defaultWindowsDirectory()
{
    if (auto home = fromVariable("NUVOLAR_HOME"); !home.empty()) {
        return home;
    }
    if (auto config = fromVariable("XDG_CONFIG_HOME"); !config.empty()) {
        return config / "nuvolar";
    }
    if (auto home = fromVariable("HOME"); !home.empty()) {
        return home / ".config" / "nuvolar";
    }
    return std::filesystem::path(".config") / "nuvolar";
}

std::filesystem::path runningExecutable()
{
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("nuvolar") : self;
}

}  // namespace

ProgramFiles ProgramFiles::fromEnvironment() { return ProgramFiles(defaultWindowsDirectory(), runningExecutable()); }

ProgramFiles::ProgramFiles(std::filesystem::path windowsDirectory, std::filesystem::path executable)
    : windowsDirectory_(std::move(windowsDirectory)), executable_(std::move(executable))
{}

std::string ProgramFiles::programPath() const { return (windowsDirectory_ / "nuvolar").string(); }
std::string ProgramFiles::settingsFile() const { return programPath() + ".ini"; }
std::string ProgramFiles::defaultConfigFile() const { return programPath() + ".cfg"; }
std::string ProgramFiles::helpFile() const { return (executable_.parent_path() / "nuvolar.hlp").string(); }
// A WIN.INI or SYSTEM.INI the user put there in capitals is the same file.
std::string ProgramFiles::winIni() const { return resolveIgnoringCase(windowsDirectory_ / "win.ini").string(); }
std::string ProgramFiles::systemIni() const { return resolveIgnoringCase(windowsDirectory_ / "system.ini").string(); }

bool ProgramFiles::ensureWindowsDirectory() const
{
    std::error_code error;
    if (std::filesystem::is_directory(windowsDirectory_, error)) {
        return true;
    }
    std::filesystem::create_directories(windowsDirectory_, error);
    if (error) {
        return false;
    }
    ::chmod(windowsDirectory_.c_str(), 0700);
    return true;
}

}  // namespace nuvolar::platform
