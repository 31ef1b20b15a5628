#pragma once

#include "platform/Platform.h"
#include "platform/linux/ChildReaper.h"
#include "platform/linux/DesktopProgramGroups.h"
#include "platform/linux/DetachedSpawner.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/LinuxDesktopPrograms.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/LinuxSingleInstance.h"
#include "platform/linux/LinuxSystemFigures.h"
#include "platform/linux/MinimizeWatcher.h"
#include "platform/linux/SessionManagerRound.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/WindowClosingRound.h"
#include "platform/linux/XConnection.h"
#include "platform/linux/applications/ApplicationIndex.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"

namespace nuvolar::platform {

// The operating system for the running bar: one of each Linux service,
// built once by main() (after the application object, since some of them
// use its event loop) and handed out as a Platform. The help viewer comes
// from outside, as the launch service opens help files with it.
//
// Construction prepares WIN.INI for a new bar: each classic Start-menu
// program without a [programs] entry gets one naming the best stand-in
// installed here (ProgramDefaults); nothing the user wrote is changed.
class LinuxServices {
public:
    struct Options {
        std::string display;  // empty: $DISPLAY
        std::string instanceName = "nuvolar";
        std::filesystem::path instanceDirectory;  // empty: the private default
        QString systemBusAddress;                 // empty: the system bus
        bool addDefaultPrograms = true;
    };

    LinuxServices(const ProgramFiles& files, HelpViewer& help);
    LinuxServices(const ProgramFiles& files, HelpViewer& help, Options options);
    LinuxServices(const LinuxServices&) = delete;
    LinuxServices& operator=(const LinuxServices&) = delete;

    Platform platform();

    // Where to find programs for WIN.INI's defaults: $PATH, then Debian's
    // games directory (the card and mine games live there).
    static std::optional<std::string> findInstalledProgram(std::string_view name);
    // Adds the missing [programs] entries to WIN.INI; false when WIN.INI
    // needed them but could not be written.
    static bool addDefaultPrograms(const ProgramFiles& files);

    LinuxLauncher& launcher() { return launcher_; }
    LinuxSession& session() { return session_; }
    LinuxDesktop& desktop() { return desktop_; }
    LinuxSystemFigures& figures() { return figures_; }
    LinuxSingleInstance& instance() { return instance_; }
    ChildReaper& reaper() { return reaper_; }
    MinimizeWatcher& minimizer() { return minimizer_; }
    GioLibrary& gio() { return gio_; }
    // The installed applications, read on the index's own thread from its
    // first use (or start()) on.
    ApplicationIndex& applications() { return applications_; }
    PasswordHashing& passwordHashing() { return passwordHashing_; }

private:
    const ProgramFiles& files_;
    HelpViewer& help_;
    // Opened at its first use, from any thread.
    GioLibrary gio_;
    SodiumPasswordHashing passwordHashing_;
    XConnection x_;
    ChildReaper reaper_;
    DetachedSpawner spawner_;
    LinuxDesktop desktop_;
    MinimizeWatcher minimizer_;
    LinuxLauncher launcher_;
    WindowClosingRound closingRound_;
    SessionManagerRound managerRound_;
    LinuxSession session_;
    LinuxSystemFigures figures_;
    SystemClock clock_;
    LinuxSingleInstance instance_;
    ApplicationIndex applications_{ApplicationIndex::Settings::fromEnvironment(files_)};
    DesktopProgramGroups programGroups_{applications_};
    LinuxDesktopPrograms desktopPrograms_{gio_, &LinuxServices::findInstalledProgram};
};

}  // namespace nuvolar::platform
