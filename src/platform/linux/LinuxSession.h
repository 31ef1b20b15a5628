#pragma once

#include "platform/Session.h"

#include <QString>

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::platform {

class ProgramSpawner;
class ProgramFiles;
class ProgramsQuestion;

// Leaves, restarts or reboots through systemd-logind, unless SYSTEM.INI
// [session] names a command for the request (keys exit, restart, reboot;
// the command is split into words like launch parameters and run without a
// shell; it counts as accepted when it exits with 0 within two seconds, or
// is still running then, busy with the request).
//
// Before logind is asked (not before an override: the command is the
// user's own way of ending), the session's programs are asked to end, as
// the classic system asked them: when one stays, the session goes on and
// the request counts as refused. When a session manager did the asking, its
// completed shutdown ends the session: leaving and restarting are done
// then, and only a reboot still goes on to logind.
//
// logind (org.freedesktop.login1, over the system bus, each call limited to
// 800 ms so that a missing or stuck bus never holds the bar):
// - leave: Terminate on the session object of the bar's own session
//   (Manager.GetSessionByPID), which ends every process of the session;
// - restart: the same. A display manager starts a new session on its
//   greeter (or at once, with automatic log-in); the desktop session cannot
//   be restarted in place from inside it;
// - reboot: Manager.Reboot(false): never asks for a password, so a
//   refusal comes back at once instead of waiting for an agent.
//
// As the shell of a session that nuvolar-session runs, leaving and
// restarting go to that script instead (SIGTERM: end the session; SIGHUP:
// start the shell again), which works with any display manager, with
// startx, and without logind. Reboot still goes to logind.
class LinuxSession : public Session {
public:
    // `systemBusAddress` empty: the system bus ($DBUS_SYSTEM_BUS_ADDRESS or
    // the standard socket). `programs` null: nobody is asked first.
    // `sessionScript`: the process id of the session script whose shell this
    // program is (sessionScriptOfThisProcess()).
    LinuxSession(const ProgramFiles& files, ProgramSpawner& spawner, QString systemBusAddress = {},
                 ProgramsQuestion* programs = nullptr, std::optional<pid_t> sessionScript = std::nullopt);

    bool endSession(SessionEnd how) override;

    // The session script names itself in NUVOLAR_SESSION_PID for the shell
    // it starts. Only that shell, the script's own child, goes through it:
    // programs started later in the session inherit the variable but have
    // another parent.
    static std::optional<pid_t> sessionScriptOfThisProcess();
    static constexpr const char* kSessionScriptVariable = "NUVOLAR_SESSION_PID";

    static constexpr int kDbusTimeoutMs = 800;

private:
    std::optional<std::vector<std::string>> overrideCommand(SessionEnd how) const;
    bool runOverride(const std::vector<std::string>& words);
    bool terminateOwnSession();
    bool reboot();

    const ProgramFiles& files_;
    ProgramSpawner& spawner_;
    QString busAddress_;
    ProgramsQuestion* programs_;
    std::optional<pid_t> sessionScript_;
};

}  // namespace nuvolar::platform
