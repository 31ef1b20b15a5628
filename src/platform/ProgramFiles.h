#pragma once

#include <filesystem>
#include <string>

namespace nuvolar::platform {

// Where the program's own files and the classic settings files live.
//
// The "Windows directory" (WIN.INI, SYSTEM.INI, the program's settings and
// default configuration) is $NUVOLAR_HOME, else $XDG_CONFIG_HOME/nuvolar,
// else ~/.config/nuvolar. The program's own files are named after the
// program: programPath() is "<Windows directory>/nuvolar", so the settings
// file is nuvolar.ini and the default configuration nuvolar.cfg beside it.
// The help file ships with the executable: "<executable directory>/nuvolar.hlp".
class ProgramFiles {
public:
    // Reads the environment and the executable's location once.
    static ProgramFiles fromEnvironment();
    ProgramFiles(std::filesystem::path windowsDirectory, std::filesystem::path executable);

    const std::filesystem::path& windowsDirectory() const { return windowsDirectory_; }
    const std::filesystem::path& executable() const { return executable_; }

    // The program's full path as the configuration code names its own files
    // after it (extension replaced): "<Windows directory>/nuvolar".
    std::string programPath() const;
    std::string settingsFile() const;       // nuvolar.ini
    std::string defaultConfigFile() const;  // nuvolar.cfg
    std::string helpFile() const;           // beside the executable
    // Found without regard to case; lower case when they do not exist yet.
    std::string winIni() const;
    std::string systemIni() const;

    // Creates the Windows directory (0700) when it is missing.
    bool ensureWindowsDirectory() const;

private:
    std::filesystem::path windowsDirectory_;
    std::filesystem::path executable_;
};

}  // namespace nuvolar::platform
