#pragma once

#include "app/bar/BarFocusStop.h"
#include "app/commands/LazyHelpViewer.h"
#include "app/startup/FontDatabaseWarmUp.h"
#include "components/QtPrompts.h"
#include "config/Observers.h"
#include "platform/Platform.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/ExitHook.h"
#include "platform/linux/LinuxFileWatch.h"
#include "platform/linux/LinuxGlobalKeys.h"
#include "platform/linux/LinuxServices.h"
#include "platform/linux/TerminationSignals.h"
#include "platform/linux/XStartupFeedback.h"

#include <QStringList>

#include <memory>
#include <optional>

class QApplication;

namespace nuvolar::platform {
class LinuxNotificationArea;
}

namespace nuvolar::components {
class HelpKeyFilter;
}

namespace nuvolar::config {
class ConfigFile;
class ConfigState;
class ProgramSettings;
}  // namespace nuvolar::config

namespace nuvolar::dialogs {
class AboutCommand;
class DesktopEntryCandidates;
class MenuEntryCandidates;
class ReminderAlarm;
class RunCommands;
class SetupDialog;
class StopwatchCommand;
}  // namespace nuvolar::dialogs

namespace nuvolar::app {

class BarConfigHost;
class StartupTimeline;
class BarLauncher;
class EntryCommands;
class ExitCommands;
class FirstShowing;
class FirstStartMenu;
class GlobalKeyCommands;
class LazyPasswordDialog;
class PreparedLauncher;
class OutsideChanges;
class QuitEventFilter;
class QuickMenus;
class StartMenu;
class SystemInfoMenu;
class Splash;
class SplashArtworkCache;
class Bar;
class TrayArea;
class WindowListAndIcons;

// The running program: the Linux services, the prompts, the configuration
// state, the bar and the commands on it, put together in start-up order,
// and the message loop.
//
// Start-up: the state (with the Run history) first; the splash window,
// painted at once; the bar, whose single-copy guard may end this copy right
// there; the bar's creation with its commands; then the message loop, whose
// first showing of the bar loads the AutoLoad configuration. Each part of
// the bar is made and connected to the bar's signals by one function below
// (createStartMenu, createExitCommands, ...), so a new part is added in one
// place. The setup dialog is made at its first opening and kept from then
// on.
class BarApplication {
public:
    static constexpr const char* kApplicationTitle = "Nuvolar 1.10";

    // `parameters`: the programs and documents of the command line
    // (CommandLine::parameters). `command`: what the command line asks of
    // the running bar instead of starting one.
    // `timeline`: where the start-up notes its steps (NUVOLAR_TIMELINE).
    BarApplication(QApplication& application, QStringList parameters,
                   std::optional<platform::RemoteCommand> command, StartupTimeline& timeline);
    ~BarApplication();
    BarApplication(const BarApplication&) = delete;
    BarApplication& operator=(const BarApplication&) = delete;

    // Start-up and the message loop; the program's exit code.
    int run();

private:
    void showSplash();
    void keepSplashArtwork();
    void setSplashStatus(const char* status);
    void destroySplash();
    // False when another copy runs: this one ends.
    bool createBar();
    void createPasswordDialog();
    void createLauncher();
    void createStartMenu();
    void createConfiguration();
    void createExitCommands();
    void createDeskCommands();
    void createQuickMenus();
    void createWindowListAndIcons();
    void watchGlobalKeys();
    void createTray();
    void followTrayOption(TrayArea& tray);
    void openMenuByKeyboard(BarFocusPart part);
    void openSetupOnRequest();
    void attachFirstShowing();
    void takeRemoteCommands();
    int sendToRunningBar(platform::RemoteCommand command);
    dialogs::SetupDialog& setupDialog();
    bool configurationPasses();
    void showBar();
    void endOnSignal(int signalNumber);
    void closeAfterSignal();
    void guardAgainstUnplannedEnds();
    void saveAfterLostDisplay();
    void endWithoutQuestions();

    QApplication& application_;
    QStringList parameters_;
    std::optional<platform::RemoteCommand> command_;
    StartupTimeline& timeline_;
    FontDatabaseWarmUp fontDatabase_;
    platform::ProgramFiles files_;
    LazyHelpViewer help_;
    platform::LinuxServices services_;
    platform::Platform platform_;
    components::QtPrompts prompts_;
    std::unique_ptr<components::HelpKeyFilter> helpKeys_;
    platform::TerminationSignals terminationSignals_;
    bool terminationRequested_ = false;

    std::unique_ptr<config::ConfigState> state_;
    // Before the bar: its tray area gives the notification area up when the
    // bar goes.
    std::unique_ptr<platform::LinuxNotificationArea> notificationArea_;
    std::unique_ptr<Splash> splash_;
    std::unique_ptr<SplashArtworkCache> splashArtwork_;
    bool splashArtworkWanted_ = false;
    std::unique_ptr<Bar> bar_;
    config::Subscription trayOption_;
    std::unique_ptr<LazyPasswordDialog> passwordDialog_;
    platform::XStartupFeedback startupFeedback_;
    std::unique_ptr<BarLauncher> barLauncher_;
    std::unique_ptr<PreparedLauncher> launcher_;
    std::unique_ptr<EntryCommands> entryCommands_;
    std::unique_ptr<StartMenu> startMenu_;
    std::unique_ptr<BarConfigHost> configHost_;
    std::unique_ptr<config::ConfigFile> configFile_;
    std::unique_ptr<config::ProgramSettings> settings_;
    std::unique_ptr<ExitCommands> exit_;
    std::unique_ptr<dialogs::MenuEntryCandidates> menuCandidates_;
    std::unique_ptr<dialogs::DesktopEntryCandidates> desktopCandidates_;
    std::unique_ptr<dialogs::RunCommands> run_;
    std::unique_ptr<dialogs::AboutCommand> about_;
    std::unique_ptr<dialogs::StopwatchCommand> stopwatch_;
    std::unique_ptr<dialogs::ReminderAlarm> reminder_;
    std::unique_ptr<SystemInfoMenu> systemInfo_;
    std::unique_ptr<QuickMenus> quickMenus_;
    std::unique_ptr<dialogs::SetupDialog> setupDialog_;
    std::unique_ptr<FirstShowing> firstShowing_;
    std::unique_ptr<FirstStartMenu> firstStartMenu_;
    std::unique_ptr<GlobalKeyCommands> globalKeyCommands_;
    std::unique_ptr<platform::LinuxGlobalKeys> globalKeys_;
    // Another program's changes of the current configuration file.
    platform::LinuxFileWatch fileWatch_;
    std::unique_ptr<OutsideChanges> outsideChanges_;
    // Its window list is the bar's child, so it goes before the bar.
    std::unique_ptr<WindowListAndIcons> windowListAndIcons_;
    // The ends nobody is asked about: the session manager's "die", and the
    // display lost. Last, so they are gone before anything they save with.
    std::unique_ptr<QuitEventFilter> quitRequests_;
    std::unique_ptr<platform::ExitHook> displayLoss_;
};

}  // namespace nuvolar::app
