#include "app/startup/BarApplication.h"

#include "app/startup/AfterFirstFrame.h"
#include "app/bar/Bar.h"
#include "app/bar/BarGlyphs.h"
#include "app/bar/BarKeyboard.h"
#include "app/commandline/CommandLineOptions.h"
#include "app/commands/BarConfigHost.h"
#include "app/commands/BarLauncher.h"
#include "components/menu/ColumnMenu.h"
#include "app/commands/EntryCommands.h"
#include "app/commands/ExitCommands.h"
#include "app/startup/FirstShowing.h"
#include "app/menus/FirstStartMenu.h"
#include "app/commands/GlobalKeyCommands.h"
#include "app/commands/LazyPasswordDialog.h"
#include "app/commands/PreparedLauncher.h"
#include "app/commands/OutsideChanges.h"
#include "app/commands/QuitEventFilter.h"
#include "app/commands/RecoveryOffer.h"
#include "app/splash/PreparedSplash.h"
#include "app/menus/QuickMenus.h"
#include "app/splash/SplashArtwork.h"
#include "app/splash/SplashArtworkCache.h"
#include "app/splash/SplashWindow.h"
#include "app/menus/StartMenu.h"
#include "app/startup/StartupTimeline.h"
#include "app/tray/TrayArea.h"
#include "app/menus/SystemInfoMenu.h"
#include "app/tasks/WindowListAndIcons.h"
#include "components/help/HelpKeyFilter.h"
#include "config/ConfigFile.h"
#include "config/ConfigState.h"
#include "config/ProgramSettings.h"
#include "config/ShellSetting.h"
#include "dialogs/desk/AboutCommand.h"
#include "dialogs/run/DesktopEntryCandidates.h"
#include "dialogs/run/MenuEntryCandidates.h"
#include "dialogs/password/PasswordDialog.h"
#include "dialogs/password/GeneralProtection.h"
#include "dialogs/password/PasswordDialogGate.h"
#include "dialogs/desk/ReminderAlarm.h"
#include "dialogs/run/RunCommands.h"
#include "dialogs/setup/SetupDialog.h"
#include "dialogs/desk/StopwatchCommand.h"
#include "dialogs/desk/StopwatchWindow.h"
#include "platform/FreeMemory.h"
#include "platform/linux/DockWindow.h"
#include "platform/linux/ImmediateUnmap.h"
#include "platform/linux/tray/LinuxNotificationArea.h"

#include <QApplication>
#include <QScreen>

#include <QTimer>
#include <cstdio>
#include <optional>

namespace nuvolar::app {

namespace {

// How long after the bar appeared the start-up's leftover work runs.
constexpr int kDeferredWorkMs = 2000;

// WIN.INI's [programs] names the stand-ins for the classic programs.
// Finding them reads every directory of the search path, so the services
// leave it to the launcher: it runs before the first program starts, or
// soon after the bar appeared, whichever comes first.
platform::LinuxServices::Options servicesOptions()
{
    platform::LinuxServices::Options options;
    options.addDefaultPrograms = false;
    return options;
}

}  // namespace

BarApplication::BarApplication(QApplication& application, QStringList parameters,
                               std::optional<platform::RemoteCommand> command, StartupTimeline& timeline)
    : application_(application),
      parameters_(std::move(parameters)),
      command_(command),
      timeline_(timeline),
      files_(platform::ProgramFiles::fromEnvironment()),
      services_(files_, help_, servicesOptions()),
      platform_(services_.platform()),
      prompts_(help_, files_.helpFile(), kApplicationTitle),
      helpKeys_(std::make_unique<components::HelpKeyFilter>(help_, files_.helpFile()))
{
    application_.installEventFilter(helpKeys_.get());
    QObject::connect(&terminationSignals_, &platform::TerminationSignals::received, &terminationSignals_,
                     [this](int signalNumber) { endOnSignal(signalNumber); });
}

// Members go in the reverse of their order: the commands and forms before
// the state they show, the services last.
BarApplication::~BarApplication() = default;

int BarApplication::run()
{
    if (command_) return sendToRunningBar(*command_);
    fontDatabase_.start();
    state_ = std::make_unique<config::ConfigState>(files_.helpFile(), services_.passwordHashing());
    timeline_.mark("services and state made");
    showSplash();
    timeline_.mark("splash shown");
    if (!createBar()) {
        QCoreApplication::processEvents();
        return bar_->endingExitCode();
    }
    timeline_.mark("bar and its commands made");
    QCoreApplication::processEvents();
    showBar();
    timeline_.mark("bar shown");
    timeline_.report();
    // A signal taken before the loop runs (during the first showing's
    // questions, say) must not be forgotten: exec() starts afresh.
    int exitCode = 0;
    if (!terminationRequested_) exitCode = application_.exec();
    if (terminationRequested_) {
        closeAfterSignal();
        exitCode = exit_ ? exit_->exitCode() : 0;
    }
    return exitCode;
}

// Every open dialog, message box and menu loop ends at once (and any
// opened after this returns at once), so whatever handler was running
// finishes as if its window had been closed; the state is saved only once
// the loop has let go of all of them (closeAfterSignal).
void BarApplication::endOnSignal(int signalNumber)
{
    if (!terminationRequested_) {
        qInfo("Nuvolar: ending on signal %d", signalNumber);
    }
    terminationRequested_ = true;
    QCoreApplication::exit(0);
}

void BarApplication::closeAfterSignal()
{
    if (exit_) exit_->closeWithoutQuestions();
}

// Once the start-up configuration is in, an end that nobody can be asked
// about saves what changed: the session manager's "die" ends the loop with
// the exit's own code, and a lost display (Qt ends the process with
// exit(1) then) saves only files, on the way out.
void BarApplication::guardAgainstUnplannedEnds()
{
    quitRequests_ = std::make_unique<QuitEventFilter>([this] { endWithoutQuestions(); });
    application_.installEventFilter(quitRequests_.get());
    displayLoss_ = std::make_unique<platform::ExitHook>([this] { saveAfterLostDisplay(); });
}

// After a session end the bar asked for itself its state is saved and the
// session is ending: the loop just ends.
void BarApplication::endWithoutQuestions()
{
    if (!exit_->sessionEndUnderWay()) exit_->closeWithoutQuestions();
    QCoreApplication::exit(exit_->exitCode());
}

void BarApplication::saveAfterLostDisplay()
{
    configHost_->leaveDisplayAlone();
    if (!exit_->saveWithoutDisplay().failed()) qInfo("Nuvolar: the display is gone; the configuration is saved");
}

// The splash is drawn from the artwork an earlier start kept, when it is
// still right for this one: that shows it without loading its fonts or
// laying out its labels. Otherwise it is laid out as always, and its
// artwork kept once the bar is up.
void BarApplication::showSplash()
{
    const QString contactLines = SplashWindow::makerContactLines();
    const QScreen* screen = QGuiApplication::primaryScreen();
    splashArtwork_ =
        std::make_unique<SplashArtworkCache>(files_, contactLines, screen ? screen->devicePixelRatio() : 1.0);
    if (std::optional<SplashArtwork> artwork = splashArtwork_->load()) {
        splash_ = std::make_unique<PreparedSplash>(std::move(*artwork));
        timeline_.mark("splash artwork read");
    } else {
        auto window = std::make_unique<SplashWindow>();
        window->setContactLines(contactLines);
        splash_ = std::move(window);
        splashArtworkWanted_ = true;
        timeline_.mark("splash laid out");
    }
    splash_->showNow();
}

void BarApplication::keepSplashArtwork()
{
    SplashWindow window;
    window.setContactLines(SplashWindow::makerContactLines());
    const SplashArtwork artwork = SplashArtwork::drawnFrom(window, splashArtwork_->devicePixelRatio());
    if (!splashArtwork_->store(artwork)) {
        qInfo("Nuvolar: the splash window's picture could not be kept in %s", splashArtwork_->file().c_str());
    }
}

void BarApplication::setSplashStatus(const char* status)
{
    if (splash_) splash_->setStatus(QString::fromLatin1(status));
}

// The splash leaves the screen at this step of the first showing. Its
// window, with its backing store and picture, is destroyed once the bar's
// first frame is out: letting them go takes the window system's answer
// and returns the picture's memory, which that frame need not wait for.
void BarApplication::destroySplash()
{
    if (!splash_) return;
    splash_->hideNow();
    runAfterFirstFrame(*bar_, bar_.get(), [this] { splash_.reset(); });
}

bool BarApplication::createBar()
{
    bar_ = std::make_unique<Bar>(platform_, prompts_, *state_, kApplicationTitle);
    if (bar_->anotherCopyRuns()) return false;

    bar_->setBusyCursor(true);
    setSplashStatus(SplashWindow::kGenerating);
    bar_->initialize();
    // The password dialog serves the whole run; the Start menu's protected
    // entries and the bar's own protected commands ask through it.
    createPasswordDialog();
    createLauncher();
    createStartMenu();
    createConfiguration();
    state_->runsAsShell = config::ShellSetting(files_).sync(false, false);
    createExitCommands();
    createDeskCommands();
    createQuickMenus();
    createWindowListAndIcons();
    watchGlobalKeys();
    createTray();
    takeRemoteCommands();
    attachFirstShowing();
    bar_->setBusyCursor(false);
    return true;
}

void BarApplication::createPasswordDialog()
{
    passwordDialog_ = std::make_unique<LazyPasswordDialog>(
        [this] {
            return std::make_unique<dialogs::PasswordDialog>(*state_, prompts_, platform_.desktop, help_,
                                                             files_.helpFile(), kApplicationTitle);
        },
        [this](dialogs::PasswordDialog& dialog) {
            return std::make_unique<dialogs::PasswordDialogGate>(dialog, prompts_);
        });
    bar_->setPasswordGate(passwordDialog_.get());
}

void BarApplication::createLauncher()
{
    barLauncher_ =
        std::make_unique<BarLauncher>(*bar_, platform_.launcher, platform_.desktop, prompts_, startupFeedback_);
    launcher_ = std::make_unique<PreparedLauncher>(*barLauncher_,
                                                   [this] { platform::LinuxServices::addDefaultPrograms(files_); });
}

void BarApplication::createStartMenu()
{
    entryCommands_ = std::make_unique<EntryCommands>(*state_, *passwordDialog_, *launcher_);
    startMenu_ = std::make_unique<StartMenu>(platform_, *state_, *bar_, *entryCommands_);
    startMenu_->menu().setImmediateHide(platform::unmapWindowsNow);
    startMenu_->buildItemsAfterFirstFrame(*bar_);
    bar_->setStartMenu(startMenu_->menu());
    QObject::connect(bar_.get(), &Bar::startClicked, bar_.get(), [this] { startMenu_->open(bar_->startButtonLeft()); });
    QObject::connect(bar_.get(), &Bar::startChosenByKeyboard, bar_.get(),
                     [this] { startMenu_->openByKeyboard(bar_->startButtonLeft()); });
}

void BarApplication::createConfiguration()
{
    configHost_ = std::make_unique<BarConfigHost>(*bar_, prompts_, platform_.desktop, *launcher_);
    configHost_->hooks().logonPasswordGate = [this] { return passwordDialog_->passes(); };
    configFile_ =
        std::make_unique<config::ConfigFile>(*state_, *configHost_, platform_.desktop, files_, kApplicationTitle);
    settings_ = std::make_unique<config::ProgramSettings>(*state_, *configFile_, platform_.desktop, files_);
    outsideChanges_ = std::make_unique<OutsideChanges>(fileWatch_, prompts_, *state_, *configFile_,
                                                       [this] { return configurationPasses(); });
}

void BarApplication::attachFirstShowing()
{
    FirstShowing::Splash splash{[this](const char* status) { setSplashStatus(status); }, [this] { destroySplash(); }};
    firstShowing_ = std::make_unique<FirstShowing>(*bar_, prompts_, *state_, *settings_, files_, *launcher_,
                                                   std::move(splash), parameters_);
    // Without a configuration the new bar's groups are made of the installed
    // applications, read once the first frame is out.
    firstStartMenu_ = std::make_unique<FirstStartMenu>(*state_, platform_.programGroups, platform_.desktopPrograms);
    firstShowing_->whenNothingLoaded(
        [this] { runAfterFirstFrame(*bar_, firstStartMenu_.get(), [this] { firstStartMenu_->fill(); }); });
    QObject::connect(bar_.get(), &Bar::firstShown, bar_.get(), [this] {
        timeline_.mark("bar's first showing");
        firstShowing_->run();
        timeline_.mark("start-up configuration loaded, splash gone");
        RecoveryOffer(prompts_, *state_, *configFile_, settings_->recoveryFile()).run();
        outsideChanges_->followCurrentFile();
        guardAgainstUnplannedEnds();
    });
}

// Shutdown, restart, reboot and the exit of the bar, with the session's
// question whether it may end.
void BarApplication::createExitCommands()
{
    exit_ = std::make_unique<ExitCommands>(*bar_, prompts_, *passwordDialog_, *state_, *settings_, platform_,
                                           kApplicationTitle);
    exit_->answerSessionQuestionsOf(application_);
    bar_->setCloseQuery([this] { return exit_->closeQuery(); });
    QObject::connect(bar_.get(), &Bar::shutdownClicked, bar_.get(), [this] { exit_->shutDown(); });
}

// The desk utilities behind the Start menu's and the label menu's items.
void BarApplication::createDeskCommands()
{
    run_ = std::make_unique<dialogs::RunCommands>(platform_, prompts_, *passwordDialog_, *launcher_, *state_);
    about_ = std::make_unique<dialogs::AboutCommand>(platform_.desktop, prompts_);
    stopwatch_ = std::make_unique<dialogs::StopwatchCommand>(platform_.clock, platform_.desktop, kApplicationTitle);
    // The Run dialog's matches: the Start menu's entries, the desktop's
    // installed applications, then the history. The index of the
    // applications starts reading once the bar's first frame is out (its
    // cache, or the desktop entries, on a thread of its own); a dialog
    // opened before it is done shows what it has and fills in.
    menuCandidates_ = std::make_unique<dialogs::MenuEntryCandidates>(
        state_->menu, [this](int entryNumber) { entryCommands_->launchEntry(entryNumber); });
    run_->addCandidateSource(*menuCandidates_);
    desktopCandidates_ = std::make_unique<dialogs::DesktopEntryCandidates>(platform_.applications, *launcher_);
    runAfterFirstFrame(*bar_, bar_.get(), [this] { services_.applications().start(); });
    run_->addCandidateSource(*desktopCandidates_);
    startMenu_->setCommands({[this] { run_->openRunDialog(bar_->barTop()); }, [this] { exit_->shutDown(); },
                             [this] { exit_->restart(); }, [this] { exit_->reboot(); }});
    startMenu_->setHandOff({[this] { bar_->takeKeyboard(); }, [this] { globalKeyCommands_->search(); }});
    startMenu_->setEntryStarted([this](int entryNumber) {
        run_->recordStart(state_->menu.entry(config::EntryNumber::fromValue(entryNumber)).commandLine);
    });

    // The alarm's check mark is the label menu's; it sets it after "A&larm...".
    reminder_ = std::make_unique<dialogs::ReminderAlarm>(platform_, prompts_, *passwordDialog_, *bar_, *state_,
                                                         kApplicationTitle);
    QObject::connect(bar_.get(), &Bar::reminderDoubleClicked, bar_.get(), [this] { reminder_->chooseReminderColor(); });
    QObject::connect(bar_.get(), &Bar::alarmCheckDue, bar_.get(), [this] { reminder_->checkAlarm(); });

    SystemInfoMenu::Sources sources{platform_.figures,
                                    platform_.desktop,
                                    platform_.clock,
                                    *state_,
                                    [this] { return barLauncher_->launchCount(); },
                                    [this] { bar_->holdShown(); }};
    systemInfo_ = std::make_unique<SystemInfoMenu>(sources, bar_.get());
    QObject::connect(bar_.get(), &Bar::titleClicked, bar_.get(),
                     [this] { systemInfo_->openIfControlHeld(bar_->systemInfoMenuPlace()); });
}

// The Start button's, the shutdown button's and the title label's menus.
void BarApplication::createQuickMenus()
{
    QuickMenuCommands commands;
    commands.setupShown = [this] { return setupDialog_ && setupDialog_->isVisible(); };
    commands.showSetup = [this] {
        dialogs::SetupDialog& setup = setupDialog();
        setup.show();
        setup.raise();
        setup.activateWindow();
    };
    commands.hideSetup = [this] {
        if (setupDialog_) setupDialog_->hide();
    };
    commands.clearRunList = [this] { run_->clearRunList(); };
    commands.openStopwatch = [this] { stopwatch_->open(); };
    commands.editReminder = [this] { reminder_->editReminder(); };
    commands.editAlarm = [this] { reminder_->editAlarm(); };
    commands.openAboutBox = [this] { about_->open(); };
    quickMenus_ = std::make_unique<QuickMenus>(*bar_, prompts_, *passwordDialog_, *state_, *configFile_, platform_,
                                               *exit_, std::move(commands));
    exit_->followExitShutdown(nullptr, quickMenus_->exitItem());

    Bar* bar = bar_.get();
    QObject::connect(bar, &Bar::startButtonReleased, bar,
                     [this](Qt::MouseButton button, QPoint) { quickMenus_->startButtonReleased(button); });
    QObject::connect(bar, &Bar::shutdownButtonReleased, bar,
                     [this](Qt::MouseButton button, QPoint) { quickMenus_->shutdownButtonReleased(button); });
    QObject::connect(bar, &Bar::titlePressed, bar,
                     [this](Qt::MouseButton button, QPoint at) { quickMenus_->titlePressed(button, at); });
    bar->setControlMenus(*quickMenus_->startButtonMenu(), *quickMenus_->titleMenu(), *quickMenus_->shutdownMenu());
    QObject::connect(bar, &Bar::menuKeyPressed, bar, [this](BarFocusPart part) { openMenuByKeyboard(part); });
    configHost_->hooks().alarmMark = [this](bool on) { quickMenus_->applyAlarmMark(on); };
    configHost_->hooks().desktopMarks = [this](bool saver, bool swapped) {
        quickMenus_->applyDesktopMarks(saver, swapped);
    };
}

// The Menu key (or Shift+F10) on a control of the bar that has a menu.
void BarApplication::openMenuByKeyboard(BarFocusPart part)
{
    using By = QuickMenus::OpenedBy;
    switch (part) {
    case BarFocusPart::Start: quickMenus_->openStartButtonMenu(By::Keyboard); break;
    case BarFocusPart::Title: quickMenus_->openTitleMenu(bar_->titleMenuPlace(), By::Keyboard); break;
    case BarFocusPart::Shutdown: quickMenus_->openShutdownMenu(By::Keyboard); break;
    default: break;
    }
}

// Another program's `nuvolar --setup` is "Se&tup...": it asks for the master
// password whenever one is set (unless the dialog is on show already), which
// covers what "General Protection" asks for, so it asks once, not twice.
void BarApplication::openSetupOnRequest() { quickMenus_->openSetup(); }

// The window list and the icons of the Start menu and the Run dialog's
// matches, made once the bar's first frame is out.
void BarApplication::createWindowListAndIcons()
{
    windowListAndIcons_ = std::make_unique<WindowListAndIcons>(WindowListAndIcons::Parts{
        *bar_, *startMenu_, *run_, *state_, platform_.applications, files_, [this] { launcher_->prepareNow(); }});
    windowListAndIcons_->makeAfterFirstFrame();
}

// Super alone and Super+R, from whichever program has the focus.
void BarApplication::watchGlobalKeys()
{
    BarRequests requests{[this] { openSetupOnRequest(); }, [this] { bar_->takeKeyboard(); },
                         [this] { run_->openRunDialog(bar_->barTop()); }};
    globalKeyCommands_ = std::make_unique<GlobalKeyCommands>(
        *startMenu_, *bar_, [this] { run_->openRunDialog(bar_->barTop()); }, std::move(requests));
    // The watch opens a connection of its own to the X server, which the
    // bar's first frame need not wait for.
    runAfterFirstFrame(*bar_, bar_.get(), [this] {
        globalKeys_ = std::make_unique<platform::LinuxGlobalKeys>(QApplication::doubleClickInterval());
        globalKeys_->watch([this](const platform::GlobalKeyPress& press) { globalKeyCommands_->take(press); });
    });
}

// The notification area, left of the title label while "Show tray" is on.
// It takes the desktop's tray (a selection on the X server, names on the
// session bus) only once the bar's first frame is out.
void BarApplication::createTray()
{
    notificationArea_ = std::make_unique<platform::LinuxNotificationArea>();
    auto* tray = new TrayArea(*notificationArea_);
    bar_->setTrayArea(tray);
    tray->setWidthChanged([this] { bar_->layOut(); });
    tray->setMenuOpening([this] { bar_->holdShown(); });
    // The icons come first: they set the user's icon theme, which the
    // icons the tray's programs name are drawn from.
    runAfterFirstFrame(*bar_, bar_.get(), [this, tray] {
        windowListAndIcons_->make();
        followTrayOption(*tray);
    });
}

void BarApplication::followTrayOption(TrayArea& tray)
{
    tray.setRunning(state_->options[config::Option::ShowTray]);
    trayOption_ = state_->options.subscribe([&tray](const config::OptionChange& change) {
        if (change.kind == config::OptionChange::Kind::Checked && change.option == config::Option::ShowTray) {
            tray.setRunning(change.value);
        }
    });
}

// The setup dialog edits the live configuration; the bar's "&Load..." waits
// while it is open, and both file commands follow "Load/Save Config" once it
// closes.
dialogs::SetupDialog& BarApplication::setupDialog()
{
    if (!setupDialog_) {
        dialogs::SetupBarCommands barCommands{[this] { quickMenus_->item("load")->setEnabled(false); },
                                              [this](bool enabled) {
                                                  quickMenus_->item("load")->setEnabled(enabled);
                                                  quickMenus_->item("save")->setEnabled(enabled);
                                              },
                                              [this] { passwordDialog_->gate().changePassword(); },
                                              [this] { passwordDialog_->forget(); },
                                              [this] { return configurationPasses(); }};
        dialogs::SetupServices services{
            *state_, *bar_, prompts_, help_, platform_.desktop, files_, platform_.programGroups};
        setupDialog_ = std::make_unique<dialogs::SetupDialog>(services, std::move(barCommands), kApplicationTitle);
    }
    return *setupDialog_;
}

// "General Protection": what replaces or exports the whole configuration
// asks for the master password first (the import, a load another
// program's change asks for).
bool BarApplication::configurationPasses() { return dialogs::GeneralProtection(*state_, *passwordDialog_).passes(); }

namespace {

// What a remote command would have done, for the message without a bar.

}  // namespace

// The running bar of this user on this display carries the command out;
// without one there is nothing to open.
int BarApplication::sendToRunningBar(platform::RemoteCommand command)
{
    if (platform_.instance.sendCommand(command)) return 0;
    std::fprintf(stderr, "nuvolar: no bar runs on this display to %s\n", optionSending(command).purpose);
    return 1;
}

// What `nuvolar --menu`, `--run`, `--setup` and `--focus` ask of this bar:
// what the global keys and the label menu do.
void BarApplication::takeRemoteCommands()
{
    platform_.instance.onCommand([this](platform::RemoteCommand command) {
        switch (command) {
        case platform::RemoteCommand::OpenStartMenu: globalKeyCommands_->openStartMenu(); break;
        case platform::RemoteCommand::OpenRunDialog: globalKeyCommands_->openRunDialog(); break;
        case platform::RemoteCommand::OpenSetup: globalKeyCommands_->openSetup(); break;
        case platform::RemoteCommand::FocusBar: globalKeyCommands_->focusBar(); break;
        }
    });
}

// The bar is a dock on X11: its native window gets the EWMH hints before
// it is first mapped, and each step of a slide reaches the screen at once.
void BarApplication::showBar()
{
    bar_->setMoveFlush([] { platform::flushWindowSystem(); });
    // The window's icon is drawn at every size the window system is given
    // (_NET_WM_ICON) when it is set on a native window: a dock shows none,
    // and the icon waits for the first frame.
    runAfterFirstFrame(*bar_, bar_.get(), [this] { bar_->setWindowIcon(BarGlyphs::formIcon()); });
    platform::prepareDockWindow(bar_->winId());
    bar_->keyboard().setKeyboardRequest([](std::uint64_t window) { return platform::focusDockWindow(window); });
    bar_->setEdgeReservation([this](const QRect& place, double scale, bool reserve) {
        if (reserve) {
            platform::reserveBottomEdge(bar_->winId(), place.x(), place.y(), place.width(), scale);
        } else {
            platform::releaseBottomEdge(bar_->winId());
        }
    });
    bar_->show();
    // The classic desktop made the shown main form the active window; its
    // deactivation later is what lets the bar slide away.
    bar_->activateWindow();
    QTimer::singleShot(kDeferredWorkMs, bar_.get(), [this] {
        timeline_.mark("later work begins");
        launcher_->prepareNow();
        timeline_.mark("WIN.INI [programs] stand-ins looked up");
        if (splashArtworkWanted_) {
            keepSplashArtwork();
            timeline_.mark("splash artwork kept");
        }
        // Start-up is over: what it freed goes back to the system.
        platform::returnFreeMemory();
        timeline_.mark("free memory returned");
        timeline_.report();
    });
}

}  // namespace nuvolar::app
