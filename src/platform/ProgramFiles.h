#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nuvolar::platform {

// Where the program's own files and the classic settings files live.
//
// The "Windows directory" (WIN.INI, SYSTEM.INI, the program's settings and
// default configuration) is $NUVOLAR_HOME, else $XDG_CONFIG_HOME/nuvolar,
// else ~/.config/nuvolar. The program's own files are named after the
// program: programPath() is "<Windows directory>/nuvolar", so the settings
// file is nuvolar.ini and the default configuration nuvolar.cfg beside it.
// The help file ships with the executable: beside it in a build, in the
// data folder (share/nuvolar, found from the executable's own folder, never
// by an absolute path) once installed.
//
// What the program keeps only to start faster (the splash window's
// prepared picture) lives in its cache folder: $NUVOLAR_HOME/cache when
// NUVOLAR_HOME is set, else $XDG_CACHE_HOME/nuvolar, else ~/.cache/nuvolar.
// Losing it loses nothing.
//
// What the program keeps for the user between runs without being asked
// (the changes a save could not write) lives in its state folder
// (XDG Base Directory Specification): $NUVOLAR_HOME/state when
// NUVOLAR_HOME is set, else $XDG_STATE_HOME/nuvolar, else
// ~/.local/state/nuvolar.
//
// An administrator's site-wide configuration, which a user's first start
// takes as the user's own, is nuvolar/nuvolar.cfg in the first folder of
// $XDG_CONFIG_DIRS (default /etc/xdg) that holds one.
class ProgramFiles {
public:
    // Reads the environment and the executable's location once.
    static ProgramFiles fromEnvironment();
    // `siteConfigDirectories`: the $XDG_CONFIG_DIRS folders, most important
    // first; none means no site-wide configuration. No `cacheDirectory`
    // means the program keeps no cache; no `stateDirectory`, no state.
    ProgramFiles(std::filesystem::path windowsDirectory, std::filesystem::path executable,
                 std::vector<std::filesystem::path> siteConfigDirectories = {},
                 std::filesystem::path cacheDirectory = {}, std::filesystem::path stateDirectory = {});

    const std::filesystem::path& windowsDirectory() const { return windowsDirectory_; }
    const std::filesystem::path& executable() const { return executable_; }

    // The program's full path as the configuration code names its own files
    // after it (extension replaced): "<Windows directory>/nuvolar".
    std::string programPath() const;
    std::string settingsFile() const;       // nuvolar.ini
    std::string defaultConfigFile() const;  // nuvolar.cfg
    const std::string& helpFile() const { return helpFile_; }
    // The site-wide configuration file, or empty when no folder holds one.
    std::string siteConfigFile() const;
    // Found without regard to case; lower case when they do not exist yet.
    std::string winIni() const;
    std::string systemIni() const;

    // Creates the Windows directory (0700) when it is missing.
    bool ensureWindowsDirectory() const;

    // Empty when the program keeps no cache.
    const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }
    // Creates the cache folder (0700) when it is missing; false without one.
    bool ensureCacheDirectory() const;

    // Empty when the program keeps no state.
    const std::filesystem::path& stateDirectory() const { return stateDirectory_; }
    bool ensureStateDirectory() const;
    // The changes a failed save kept (recovery.cfg in the state folder);
    // empty without a state folder.
    std::filesystem::path recoveryFile() const;

private:
    std::filesystem::path windowsDirectory_;
    std::filesystem::path executable_;
    std::vector<std::filesystem::path> siteConfigDirectories_;
    std::filesystem::path cacheDirectory_;
    std::filesystem::path stateDirectory_;
    std::string helpFile_;
};

}  // namespace nuvolar::platform
