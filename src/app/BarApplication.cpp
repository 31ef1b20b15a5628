#include "app/BarApplication.h"

#include "app/BarConfigHost.h"
#include "app/BarLauncher.h"
#include "app/EntryCommands.h"
#include "app/FirstShowing.h"
#include "app/LazyPasswordDialog.h"
#include "app/PreparedLauncher.h"
#include "app/StartMenu.h"
#include "app/TSplash.h"
#include "app/TfrmMain.h"
#include "components/HelpKeyFilter.h"
#include "config/ConfigFile.h"
#include "config/ConfigState.h"
#include "config/ProgramSettings.h"
#include "config/ShellSetting.h"
#include "dialogs/FormPasswordGate.h"
#include "dialogs/TfrmPass.h"
#include "platform/linux/DockWindow.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

namespace nuvolar::app {

namespace {

constexpr int kSaveFailureHelp = 5;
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

BarApplication::BarApplication(QApplication& application, QStringList parameters)
    : application_(application),
      parameters_(std::move(parameters)),
      files_(platform::ProgramFiles::fromEnvironment()),
      services_(files_, help_, servicesOptions()),
      platform_(services_.platform()),
      prompts_(help_, files_.helpFile(), kApplicationTitle),
      helpKeys_(std::make_unique<components::HelpKeyFilter>(help_, files_.helpFile()))
{
    application_.installEventFilter(helpKeys_.get());
}

// Members go in the reverse of their order: the commands and forms before
// the state they show, the services last.
BarApplication::~BarApplication() = default;

int BarApplication::run()
{
    state_ = std::make_unique<config::ConfigState>(files_.helpFile());
    showSplash();
    if (!createBarForm()) {
        QCoreApplication::processEvents();
        return 0;
    }
    QCoreApplication::processEvents();
    showBar();
    application_.exec();
    return 0;
}

void BarApplication::showSplash()
{
    splash_ = std::make_unique<TSplash>();
    splash_->SetContactLines(TSplash::MakerContactLines());
    splash_->ShowNow();
}

void BarApplication::setSplashStatus(const char* status)
{
    if (splash_) splash_->SetStatus(QString::fromLatin1(status));
}

void BarApplication::destroySplash() { splash_.reset(); }

bool BarApplication::createBarForm()
{
    frmMain_ = std::make_unique<TfrmMain>(platform_, prompts_, *state_, kApplicationTitle);
    if (frmMain_->Once.Check([this] { frmMain_->comeForward(); })) return false;

    frmMain_->setBusyCursor(true);
    setSplashStatus(TSplash::kGenerating);
    frmMain_->FormCreate();
    // The password dialog serves the whole run; the Start menu's protected
    // entries and the bar's own protected commands ask through it.
    createPasswordDialog();
    createLauncher();
    createStartMenu();
    createConfiguration();
    state_->RunsAsShell = config::ShellSetting(files_).SyncShellSetting(false, false);
    attachFirstShowing();
    attachExit();
    frmMain_->setBusyCursor(false);
    return true;
}

void BarApplication::createPasswordDialog()
{
    frmPass_ = std::make_unique<LazyPasswordDialog>(
        [this] {
            return std::make_unique<dialogs::TfrmPass>(state_->masterPassword, *frmMain_, prompts_,
                                                       platform_.desktop, help_, files_.helpFile(),
                                                       kApplicationTitle);
        },
        [this](dialogs::TfrmPass& dialog) {
            return std::make_unique<dialogs::FormPasswordGate>(dialog, *frmMain_, prompts_);
        });
    frmMain_->setPasswordGate(frmPass_.get());
}

void BarApplication::createLauncher()
{
    barLauncher_ = std::make_unique<BarLauncher>(*frmMain_, platform_.launcher, platform_.desktop, prompts_);
    launcher_ = std::make_unique<PreparedLauncher>(
        *barLauncher_, [this] { platform::LinuxServices::addDefaultPrograms(files_); });
}

void BarApplication::createStartMenu()
{
    entryCommands_ = std::make_unique<EntryCommands>(*state_, *frmMain_, *frmPass_, *launcher_);
    startMenu_ = std::make_unique<StartMenu>(platform_, *state_, *frmMain_, *entryCommands_);
    frmMain_->hooks().StartClick = [this] { startMenu_->StartClick(frmMain_->Start->mapToGlobal(QPoint(0, 0)).x()); };
}

void BarApplication::createConfiguration()
{
    configHost_ = std::make_unique<BarConfigHost>(*frmMain_, prompts_, platform_.desktop, *launcher_);
    configHost_->hooks().logonPasswordGate = [this] { return frmPass_->passes(); };
    configFile_ =
        std::make_unique<config::ConfigFile>(*state_, *configHost_, platform_.desktop, files_, kApplicationTitle);
    settings_ = std::make_unique<config::ProgramSettings>(*state_, *configFile_, platform_.desktop, files_);
}

void BarApplication::attachFirstShowing()
{
    FirstShowing::Splash splash{[this](const char* status) { setSplashStatus(status); },
                                [this] { destroySplash(); }};
    firstShowing_ = std::make_unique<FirstShowing>(*frmMain_, *state_, *settings_, files_, *launcher_,
                                                   std::move(splash), parameters_);
    frmMain_->hooks().FormShow = [this] { firstShowing_->FormShow(); };
}

void BarApplication::attachExit()
{
    frmMain_->hooks().FormCloseQuery = [this] { return closeQuery(); };
}

// Closing the bar saves its state; a save that failed is said, and the bar
// closes all the same, as the user asked.
bool BarApplication::closeQuery()
{
    const config::SaveResult saved = settings_->SaveStateOnExit();
    if (saved.failed()) {
        prompts_.message({components::MessageKind::Error, "\n" + saved.message + "\n",
                          components::kOk | components::kHelp, kSaveFailureHelp, {}});
    }
    QCoreApplication::exit(0);
    return true;
}

// The bar is a dock on X11: its native window gets the EWMH hints before
// it is first mapped, and each step of a slide reaches the screen at once.
void BarApplication::showBar()
{
    frmMain_->setMoveFlush([] { platform::flushWindowSystem(); });
    platform::prepareDockWindow(frmMain_->winId());
    frmMain_->show();
    // The classic desktop made the shown main form the active window; its
    // deactivation later is what lets the bar slide away.
    frmMain_->activateWindow();
    QTimer::singleShot(kDeferredWorkMs, frmMain_.get(), [this] { launcher_->prepareNow(); });
}

}  // namespace nuvolar::app
