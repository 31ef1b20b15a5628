#include "app/commands/ExitCommands.h"

// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigState.h"
#include "config/DesktopSettings.h"
#include "config/ProgramSettings.h"

#include "app/commands/SessionQuestion.h"
#include "app/commands/SessionWords.h"
#include "components/BarWindow.h"
#include "components/PasswordGate.h"
#include "components/Prompts.h"
#include "platform/Platform.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGlobal>
#include <QtGui/qtguiglobal.h>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <utility>

namespace nuvolar::app {

namespace {

using config::Option;
using platform::SessionEnd;

constexpr const char* kRebootQuestion = "Reboot System?";
constexpr const char* kExitCaption = "E&xit Nuvolar";

// Set for the time of one handler, so that a close or a session question
// arriving while that handler's questions are open is not answered twice.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

#if QT_CONFIG(sessionmanager)
class QtSessionQuestion : public SessionQuestion {
public:
    explicit QtSessionQuestion(QSessionManager& manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void release() override { manager_.release(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager& manager_;
};
#endif

}  // namespace

ExitCommands::ExitCommands(components::BarWindow& bar, components::Prompts& prompts, components::PasswordGate& gate,
                           config::ConfigState& state, config::ProgramSettings& settings,
                           const platform::Platform& platform, std::string applicationTitle, PostQuit postQuit)
    : bar_(bar),
      prompts_(prompts),
      gate_(gate),
      state_(state),
      settings_(settings),
      platform_(platform),
      applicationTitle_(std::move(applicationTitle)),
      postQuit_(postQuit ? std::move(postQuit) : PostQuit([](int code) { QCoreApplication::exit(code); })),
      rules_(state),
      screenSaverAtStart_(platform.desktop.screenSaverActive())
{}

ExitCommands::~ExitCommands() { QObject::disconnect(sessionQuestions_); }

bool ExitCommands::confirmAction(const std::string& question, ActionKind kind)
{
    return confirm(question, kind, Asking::User);
}

// With nobody to ask (the session manager allows no questions), an action
// that would need the password or the Yes/No question does not happen, as
// if the user had closed the box.
bool ExitCommands::confirm(const std::string& question, ActionKind kind, Asking asking)
{
    gate_.forget();
    const bool protectedAction = kind == ActionKind::Exit ? rules_.exitAsks() : rules_.shutdownAsks();
    if (protectedAction && (asking == Asking::Nobody || !gate_.passes())) {
        gate_.forget();
        return false;
    }
    if (state_.options[Option::Confirmation]) {
        return asking == Asking::User && prompts_.confirm("\n" + question + "\n", kConfirmationHelp);
    }
    return true;
}

void ExitCommands::shutDown()
{
    bar_.holdShown();
    endSession(session_words::kEndSessionQuestion, SessionEnd::Leave);
}

void ExitCommands::restart() { endSession(session_words::kRestartQuestion, SessionEnd::Restart); }

void ExitCommands::reboot() { endSession(kRebootQuestion, SessionEnd::Reboot); }

void ExitCommands::endSession(const char* question, SessionEnd how)
{
    if (busy_) {
        return;
    }
    const BusyScope busy(busy_);
    if (confirmAction(question, ActionKind::Shutdown) && saveState(Asking::User)) {
        requestSessionEnd(how);
    }
}

void ExitCommands::exitBar()
{
    closingByCommand_ = true;
    bar_.form()->close();
    closingByCommand_ = false;
}

bool ExitCommands::closeQuery()
{
    if (busy_) {
        return false;
    }
    const Origin origin = closingByCommand_ ? Origin::Command : Origin::Outside;
    // Closed already without questions (the session manager's "die"), or
    // the session is ending: nothing is asked or saved again.
    if (closed_ || (origin == Origin::Outside && sessionEndUnderWay())) {
        postQuit_(exitCode_);
        return true;
    }
    const BusyScope busy(busy_);
    return answerCloseQuery(Asking::User, origin);
}

bool ExitCommands::answerCloseQuery(Asking asking, Origin origin)
{
    if (!exitEnabled()) {
        return false;
    }
    if (!confirm(exitQuestion(), ActionKind::Exit, asking)) {
        return false;
    }
    if (!saveState(asking)) {
        return false;
    }
    restoreDesktop();
    if (state_.runsAsShell) {
        // The session is already ending when it asks; asking it to end once
        // more would only start the questions over.
        if (origin == Origin::Session) {
            closed_ = true;
            return true;
        }
        requestSessionEnd(SessionEnd::Leave);
        return false;
    }
    closed_ = true;
    postQuit_(exitCode_);
    return true;
}

config::SaveResult ExitCommands::closeWithoutQuestions() { return closeUnasked(true); }

config::SaveResult ExitCommands::saveWithoutDisplay() { return closeUnasked(false); }

// Without a display only files are written: the mouse buttons and the
// desktop are the X server's, which is gone.
config::SaveResult ExitCommands::closeUnasked(bool displayThere)
{
    if (closed_) {
        return {config::SaveOutcome::Skipped, {}};
    }
    closed_ = true;
    const config::SaveResult saved = displayThere ? settings_.saveStateOnExit() : settings_.saveFilesOnExit();
    if (saved.failed()) keepUnsavedChanges(saved);
    if (displayThere) restoreDesktop();
    return saved;
}

void ExitCommands::answerSessionQuestion(SessionQuestion& question)
{
    if (sessionEndUnderWay()) {
        return;
    }
    // Asked while one of the bar's own exit questions is open: the user has
    // not decided yet, so the session stays.
    if (busy_) {
        question.cancel();
        return;
    }
    const BusyScope busy(busy_);
    // Interaction is requested even when nothing will be asked: the session
    // manager takes a refusal only from a client that holds it.
    const bool interactive = question.allowsInteraction();
    const bool mayEnd = answerCloseQuery(interactive ? Asking::User : Asking::Nobody, Origin::Session);
    if (!mayEnd) {
        question.cancel();
    } else {
        markSessionEnding();
    }
    if (interactive) {
        question.release();
    }
}

void ExitCommands::answerSessionQuestionsOf(QGuiApplication& application)
{
#if QT_CONFIG(sessionmanager)
    QObject::disconnect(sessionQuestions_);
    sessionQuestions_ = QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                                         [this](QSessionManager& manager) {
                                             QtSessionQuestion question(manager);
                                             answerSessionQuestion(question);
                                         });
#else
    (void)application;
#endif
}

std::string ExitCommands::exitQuestion() const
{
    return state_.runsAsShell ? session_words::kEndSessionQuestion : "Quit " + applicationTitle_ + "?";
}

// The bar's own exit puts back what the session had before the bar
// changed it: WIN.INI's wallpaper, a repainted desktop, and the screen
// saver as the last load found it (as it was at start when none was
// loaded: the bar then never changed it unasked).
void ExitCommands::restoreDesktop()
{
    const config::DesktopSettings desktop(platform_.files, platform_.desktop);
    desktop.applyWinIniWallpaper(state_.wallpaperFile());
    const platform::ScreenSize screen = platform_.desktop.screenSize();
    desktop.repaintDesktop(screen.width, screen.height);
    platform_.desktop.setScreenSaverActive(state_.recordedScreenSaver.value_or(screenSaverAtStart_));
}

// Whether the exit goes on. A save that failed never lets the changes go
// unasked: the user retries, saves elsewhere ("Save As...") or stays
// (Cancel: the bar runs on, nothing is ended). With nobody to ask, the
// changes go to the recovery file, and the exit code tells of the failure.
bool ExitCommands::saveState(Asking asking)
{
    config::SaveResult saved = settings_.saveStateOnExit();
    if (saved.failed() && asking == Asking::Nobody) {
        keepUnsavedChanges(saved);
        return true;
    }
    while (saved.failed()) {
        saved = saveAfterFailure(saved);
        if (saved.outcome == config::SaveOutcome::Cancelled) return false;
    }
    return true;
}

// One answer to the failure: the next attempt's result, or Cancelled when
// the user stays. A "Save As..." whose dialog is cancelled asks again.
config::SaveResult ExitCommands::saveAfterFailure(const config::SaveResult& failed)
{
    const components::Message box{components::MessageKind::Error,
                                  "\n" + failed.message + "\n",
                                  components::kRetry | components::kSaveAs | components::kCancel | components::kHelp,
                                  kFailedSaveHelp,
                                  {}};
    switch (prompts_.message(box)) {
    case components::Answer::Retry: return settings_.saveStateOnExit();
    case components::Answer::SaveAs: {
        const config::SaveResult saved = settings_.saveStateToChosenFile();
        return saved.outcome == config::SaveOutcome::Cancelled ? failed : saved;
    }
    default: return {config::SaveOutcome::Cancelled, {}};
    }
}

void ExitCommands::keepUnsavedChanges(const config::SaveResult& failed)
{
    exitCode_ = 1;
    qWarning("Nuvolar: %s", failed.message.c_str());
    const platform::IoResult kept = settings_.keepUnsavedChanges(platform_.clock.now());
    if (!kept) {
        qWarning("Nuvolar: %s", kept.message().c_str());
    } else if (state_.configChanged) {
        qWarning("Nuvolar: the changes are kept in %s", settings_.recoveryFile().file().c_str());
    }
}

void ExitCommands::requestSessionEnd(SessionEnd how)
{
    markSessionEnding();
    if (!platform_.session.endSession(how)) {
        // Refused: the session goes on, and so do the bar's questions.
        sessionEnding_.reset();
    }
}

void ExitCommands::markSessionEnding() { sessionEnding_ = platform_.clock.now(); }

bool ExitCommands::sessionEndUnderWay()
{
    if (!sessionEnding_) {
        return false;
    }
    const auto since = platform_.clock.now() - *sessionEnding_;
    if (since < std::chrono::seconds(0) || since > kSessionEndWindow) {
        sessionEnding_.reset();
        return false;
    }
    return true;
}

void ExitCommands::followExitShutdown(QAction* shutdownMenu, QAction* exitItem)
{
    shutdownMenu_ = shutdownMenu;
    exitItem_ = exitItem;
    if (exitItem_) {
        exitItem_->setText(state_.runsAsShell ? session_words::kShellExitCaption : kExitCaption);
    }
    applyExitShutdown();
    exitShutdown_ = state_.options.subscribe([this](const config::OptionChange& change) {
        if (change.option == Option::ExitShutdown && change.kind == config::OptionChange::Kind::Checked) {
            applyExitShutdown();
        }
    });
}

void ExitCommands::applyExitShutdown()
{
    const bool on = state_.options[Option::ExitShutdown];
    bar_.setShutdownEnabled(on);
    if (shutdownMenu_) {
        shutdownMenu_->setEnabled(on);
    }
    if (exitItem_) {
        exitItem_->setEnabled(on);
    }
}

bool ExitCommands::exitEnabled() const
{
    return exitItem_ ? exitItem_->isEnabled() : state_.options[Option::ExitShutdown];
}

}  // namespace nuvolar::app
