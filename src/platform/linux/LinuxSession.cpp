#include "platform/linux/LinuxSession.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/DetachedSpawner.h"
#include "platform/linux/ProgramLocator.h"
#include "platform/linux/ShellWords.h"
#include "platform/linux/WindowClosingRound.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace nuvolar::platform {
namespace {

constexpr auto kOverrideWait = std::chrono::seconds(2);
constexpr auto kOverridePoll = std::chrono::milliseconds(10);

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");

const char* overrideKey(SessionEnd how)
{
    switch (how) {
    case SessionEnd::Leave: return "exit";
    case SessionEnd::Restart: return "restart";
    case SessionEnd::Reboot: return "reboot";
    }
    return "exit";
}

// One connection per request, made and dropped here: a bus that is gone
// or comes later is then simply what the next request finds.
class SystemBus {
public:
    explicit SystemBus(const QString& address)
        : name_(QStringLiteral("nuvolar-session-%1").arg(reinterpret_cast<quintptr>(this))),
          connection_(address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, name_)
                                        : QDBusConnection::connectToBus(address, name_))
    {}
    ~SystemBus() { QDBusConnection::disconnectFromBus(name_); }
    SystemBus(const SystemBus&) = delete;
    SystemBus& operator=(const SystemBus&) = delete;

    std::optional<QDBusMessage> call(const QString& path, const QString& interface, const QString& method,
                                     const QList<QVariant>& arguments)
    {
        if (!connection_.isConnected()) return std::nullopt;
        QDBusMessage message = QDBusMessage::createMethodCall(kLogindService, path, interface, method);
        message.setArguments(arguments);
        QDBusMessage reply = connection_.call(message, QDBus::Block, LinuxSession::kDbusTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
        return reply;
    }

private:
    QString name_;
    QDBusConnection connection_;
};

}  // namespace

LinuxSession::LinuxSession(const ProgramFiles& files, ProgramSpawner& spawner, QString systemBusAddress,
                           ProgramsQuestion* programs, std::optional<pid_t> sessionScript)
    : files_(files),
      spawner_(spawner),
      busAddress_(std::move(systemBusAddress)),
      programs_(programs),
      sessionScript_(sessionScript)
{}

bool LinuxSession::endSession(SessionEnd how)
{
    if (auto words = overrideCommand(how)) return runOverride(*words);
    // Terminating the session ends every program at once, unsaved work and
    // all; each is asked first, and one that stays keeps the session going.
    if (programs_ != nullptr && !programs_->allProgramsEnded()) return false;
    if (how == SessionEnd::Reboot) return reboot();
    // A session manager's completed shutdown ends the session itself (and
    // tells this program to go too); asking logind or the script as well
    // would end it twice. A reboot is no part of it, so logind still has it.
    if (programs_ != nullptr && programs_->endsTheSession()) return true;
    if (sessionScript_) return ::kill(*sessionScript_, how == SessionEnd::Leave ? SIGTERM : SIGHUP) == 0;
    return terminateOwnSession();
}

std::optional<pid_t> LinuxSession::sessionScriptOfThisProcess()
{
    const char* value = std::getenv(kSessionScriptVariable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    pid_t pid = 0;
    const char* end = value + std::strlen(value);
    const auto [rest, error] = std::from_chars(value, end, pid);
    if (error != std::errc{} || rest != end || pid <= 1 || pid != ::getppid()) return std::nullopt;
    return pid;
}

std::optional<std::vector<std::string>> LinuxSession::overrideCommand(SessionEnd how) const
{
    const ProfileFile systemIni = ProfileFile::load(files_.systemIni());
    std::vector<std::string> words = splitShellWords(systemIni.get("session", overrideKey(how)));
    if (words.empty()) return std::nullopt;
    return words;
}

bool LinuxSession::runOverride(const std::vector<std::string>& words)
{
    const char* path = std::getenv("PATH");
    const ProgramLocator locator(files_.windowsDirectory(), path != nullptr ? path : "");
    const Location program = locator.locate(words.front(), {}, nullptr);
    if (!program.found()) return false;
    SpawnCommand command{program.file, words, {}, {}};
    const SpawnOutcome started = spawner_.spawn(command);
    if (!started.ok()) return false;
    // The reaper owns the child; watching it here with WNOHANG alongside is
    // safe, and whoever collects it first, the other sees ECHILD.
    const auto deadline = std::chrono::steady_clock::now() + kOverrideWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t result = ::waitpid(started.pid, &status, WNOHANG);
        if (result == started.pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (result < 0) return errno == ECHILD;
        std::this_thread::sleep_for(kOverridePoll);
    }
    return true;
}

bool LinuxSession::terminateOwnSession()
{
    SystemBus bus(busAddress_);
    const auto session = bus.call(kManagerPath, kManagerInterface, QStringLiteral("GetSessionByPID"),
                                  {QVariant::fromValue(static_cast<uint>(::getpid()))});
    if (!session || session->arguments().isEmpty()) return false;
    const QString path = qvariant_cast<QDBusObjectPath>(session->arguments().constFirst()).path();
    if (path.isEmpty()) return false;
    return bus.call(path, kSessionInterface, QStringLiteral("Terminate"), {}).has_value();
}

bool LinuxSession::reboot()
{
    SystemBus bus(busAddress_);
    return bus.call(kManagerPath, kManagerInterface, QStringLiteral("Reboot"), {QVariant(false)}).has_value();
}

}  // namespace nuvolar::platform
