#pragma once

#include "platform/Launcher.h"
#include "platform/linux/CachedProfile.h"
#include "platform/linux/ProgramLocator.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::platform {

class GioLibrary;
class ProgramSpawner;
class HelpViewer;
class MinimizeWatcher;
class ProfileFile;
class ProgramFiles;

// The shell-execute service. A request's program is looked up as
// ProgramLocator says; what it finds is either run (a program) or opened
// (a document), and every failure becomes a classic loader code, with
// strerror's text for the errno behind it as its reason:
//
//   2 the program or document is not there   3 its directory, or the
//   working directory, is not there          5 no permission
//   8 out of memory or processes             11 not a program the kernel runs
//   31 a document nothing opens
//
// A found file is a program when its name ends in .EXE .COM .BAT or .PIF,
// when it starts as an ELF file or a "#!" script does, or when it carries an
// execute bit and no association claims its extension; anything else (a
// directory too) is a document. A document opens with WIN.INI [extensions],
// else the desktop's default application; a help file (".hlp", any case)
// opens in the program's own help viewer. Programs run detached, in a
// session of their own, with the parameters as words (ShellWords), never
// through a shell; a success returns the new process id, or 32 when that is
// lower (a young PID namespace), or 33 for the help viewer.
//
// A launch costs little more than the start itself: WIN.INI is read again
// only when it changed on disk (CachedProfile), the search places only when
// $PATH changed, and a found file's first bytes only when the file's kind
// and name leave open whether it is a program.
class LinuxLauncher : public Launcher {
public:
    LinuxLauncher(const ProgramFiles& files, HelpViewer& help, ProgramSpawner& spawner, MinimizeWatcher& minimizer,
                  GioLibrary& gio);

    LaunchResult shellExecute(const LaunchRequest& request) override;

private:
    struct Command {
        std::string executable;
        std::vector<std::string> argv;
    };

    LaunchResult openHelp(const std::string& program, const std::filesystem::path& directory);
    const ProgramLocator& locator();
    bool isProgram(const std::string& file, const ProfileFile& winIni) const;
    std::optional<std::vector<std::string>> association(const std::string& document, const ProfileFile& winIni) const;
    // Nothing when `command` is ready to run, else why not.
    std::optional<LaunchResult> commandFor(const Location& target, const std::vector<std::string>& parameters,
                                           const std::filesystem::path& directory, const ProfileFile& winIni,
                                           const ProgramLocator& locator, Command& command) const;
    LaunchResult run(const Command& command, const std::filesystem::path& directory, const LaunchRequest& request);

    const ProgramFiles& files_;
    HelpViewer& help_;
    ProgramSpawner& spawner_;
    MinimizeWatcher& minimizer_;
    GioLibrary& gio_;
    CachedProfile winIni_;
    std::string searchPath_;  // the $PATH that locator_ was made from
    std::optional<ProgramLocator> locator_;
};

}  // namespace nuvolar::platform
