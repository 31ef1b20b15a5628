#pragma once

#include "config/ConfigResult.h"
#include "config/Observers.h"
#include "dialogs/password/PasswordRules.h"
#include "platform/Session.h"

#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QGuiApplication;

namespace nuvolar::components {
class BarWindow;
class PasswordGate;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
class ProgramSettings;
}  // namespace nuvolar::config

namespace nuvolar::platform {
struct Platform;
}

namespace nuvolar::app {

class SessionQuestion;

// The bar's ways out: shutting down, restarting and rebooting the session
// (shutDown, restart, reboot), exiting the bar (exitBar and the bar's close
// query), and the answer to the session's question whether it may
// end. Each passes the optional master password and the optional Yes/No
// question, then saves the bar's state before it leaves. As the session's
// shell, exiting the bar ends the session instead.
//
// Repeated questions: once the bar has itself asked the session to end
// (shutDown, restart, reboot, or the exit as the shell), or has answered the session's
// question with yes, the session is ending and the bar's state is saved.
// For a short while after that, the session's question and a close that
// comes from outside (the session closing every window, a window manager's
// close) are answered yes at once: nothing is asked, saved or requested
// again. The user's own exit command always asks, so the master password
// cannot be passed by in that time.
class ExitCommands {
public:
    enum class ActionKind { Exit, Shutdown };

    static constexpr int kConfirmationHelp = 5;
    static constexpr int kFailedSaveHelp = 71;
    // Long enough for every program of the session to answer the session
    // manager first; a session end that is called off meanwhile leaves the
    // bar with its normal questions afterwards.
    static constexpr std::chrono::seconds kSessionEndWindow{120};

    using PostQuit = std::function<void(int exitCode)>;

    // `postQuit` ends the message loop with the exit code (by default
    // QCoreApplication::exit).
    ExitCommands(components::BarWindow& bar, components::Prompts& prompts, components::PasswordGate& gate,
                 config::ConfigState& state, config::ProgramSettings& settings, const platform::Platform& platform,
                 std::string applicationTitle, PostQuit postQuit = {});
    ~ExitCommands();
    ExitCommands(const ExitCommands&) = delete;
    ExitCommands& operator=(const ExitCommands&) = delete;

    bool confirmAction(const std::string& question, ActionKind kind);

    void shutDown();
    void restart();
    void reboot();
    void exitBar();

    // The bar's close query, whoever closes it: true lets it close.
    bool closeQuery();
    // The end of a bar that nobody can be asked about (a termination
    // signal, a session manager's "die"): the state saved and the desktop
    // put back as by the bar's own exit, with no password, question or
    // message box, and no session end requested; a save that fails keeps
    // the changes in the recovery file. Nothing happens when the bar has
    // already closed through its own exit. Returns the save's result for
    // the caller to report.
    config::SaveResult closeWithoutQuestions();
    // The same without the desktop, for a bar whose display is gone: only
    // files are written.
    config::SaveResult saveWithoutDisplay();
    // What the program returns: 1 once a save at the exit failed with
    // nobody to ask, else 0.
    int exitCode() const { return exitCode_; }
    void answerSessionQuestion(SessionQuestion& question);
    // Answers the session manager's commit-data requests of `application`
    // for as long as this object lives.
    void answerSessionQuestionsOf(QGuiApplication& application);

    // "Exit/Shutdown" enables the bar's shutdown button, the Start menu's
    // "Sh&utdown..." submenu and the exit command together; the exit
    // command reads "E&xit Session" as the session's shell. Either item may
    // be null.
    void followExitShutdown(QAction* shutdownMenu, QAction* exitItem);

    std::string exitQuestion() const;
    bool sessionEndUnderWay();

private:
    enum class Asking { User, Nobody };
    enum class Origin { Command, Outside, Session };

    bool confirm(const std::string& question, ActionKind kind, Asking asking);
    void endSession(const char* question, platform::SessionEnd how);
    bool answerCloseQuery(Asking asking, Origin origin);
    void restoreDesktop();
    bool saveState(Asking asking);
    config::SaveResult closeUnasked(bool displayThere);
    config::SaveResult saveAfterFailure(const config::SaveResult& failed);
    void keepUnsavedChanges(const config::SaveResult& failed);
    void requestSessionEnd(platform::SessionEnd how);
    void markSessionEnding();
    bool exitEnabled() const;
    void applyExitShutdown();

    components::BarWindow& bar_;
    components::Prompts& prompts_;
    components::PasswordGate& gate_;
    config::ConfigState& state_;
    config::ProgramSettings& settings_;
    const platform::Platform& platform_;
    std::string applicationTitle_;
    PostQuit postQuit_;
    dialogs::PasswordRules rules_;
    // The screen saver's state when the bar started: what the exit puts
    // back when no configuration was ever loaded.
    bool screenSaverAtStart_;

    QPointer<QAction> shutdownMenu_;
    QPointer<QAction> exitItem_;
    config::Subscription exitShutdown_;
    QMetaObject::Connection sessionQuestions_;

    bool closingByCommand_ = false;
    bool closed_ = false;
    bool busy_ = false;
    int exitCode_ = 0;
    std::optional<std::chrono::system_clock::time_point> sessionEnding_;
};

}  // namespace nuvolar::app
