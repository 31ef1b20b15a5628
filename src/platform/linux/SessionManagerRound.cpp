#include "platform/linux/SessionManagerRound.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <array>
#include <cstdlib>
#include <poll.h>
#include <utility>

namespace nuvolar::platform {
namespace {

constexpr std::chrono::milliseconds kAfterQuit{2000};

enum class Outcome { Waiting, Died, Cancelled, Lost };

struct Round {
    Outcome outcome = Outcome::Waiting;
    QEventLoop* loop = nullptr;

    void end(Outcome how)
    {
        if (outcome != Outcome::Waiting) return;
        outcome = how;
        if (loop != nullptr) loop->quit();
    }
};

// The manager asks this client too; the bar has saved before it asks for
// the shutdown, so the answer is given at once.
void saveYourself(SmcConn connection, SmPointer, int, Bool, int, Bool) { SmcSaveYourselfDone(connection, True); }

void die(SmcConn, SmPointer data) { static_cast<Round*>(data)->end(Outcome::Died); }

void saveComplete(SmcConn, SmPointer) {}

void shutdownCancelled(SmcConn, SmPointer data) { static_cast<Round*>(data)->end(Outcome::Cancelled); }

// A connection of its own for each request, closed after it: a manager that
// went away or came later is what the next request finds.
class ManagerConnection {
public:
    explicit ManagerConnection(Round& round)
    {
        SmcCallbacks callbacks{};
        callbacks.save_yourself.callback = saveYourself;
        callbacks.save_yourself.client_data = &round;
        callbacks.die.callback = die;
        callbacks.die.client_data = &round;
        callbacks.save_complete.callback = saveComplete;
        callbacks.save_complete.client_data = &round;
        callbacks.shutdown_cancelled.callback = shutdownCancelled;
        callbacks.shutdown_cancelled.client_data = &round;
        std::array<char, 256> error{};
        connection_ = SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor,
                                        SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                                            SmcShutdownCancelledProcMask,
                                        &callbacks, nullptr, &clientId_, static_cast<int>(error.size()), error.data());
    }
    ~ManagerConnection()
    {
        if (connection_ != nullptr) SmcCloseConnection(connection_, 0, nullptr);
        std::free(clientId_);
    }
    ManagerConnection(const ManagerConnection&) = delete;
    ManagerConnection& operator=(const ManagerConnection&) = delete;

    bool open() const { return connection_ != nullptr; }
    SmcConn get() const { return connection_; }

private:
    SmcConn connection_ = nullptr;
    char* clientId_ = nullptr;
};

}  // namespace

SessionManagerRound::SessionManagerRound(ProgramsQuestion& withoutManager, std::function<void()> died,
                                         std::chrono::milliseconds limit)
    : withoutManager_(withoutManager), died_(std::move(died)), limit_(limit)
{}

bool SessionManagerRound::allProgramsEnded()
{
    managerEnded_ = false;
    const char* address = std::getenv("SESSION_MANAGER");
    if (address == nullptr || *address == '\0') return withoutManager_.allProgramsEnded();
    Round round;
    ManagerConnection connection(round);
    if (!connection.open()) return withoutManager_.allProgramsEnded();

    IceConn ice = SmcGetIceConnection(connection.get());
    QEventLoop loop;
    round.loop = &loop;
    QSocketNotifier notifier(IceConnectionNumber(ice), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [ice, &round] {
        if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) round.end(Outcome::Lost);
    });
    QTimer::singleShot(limit_, &loop, [&round] { round.end(Outcome::Lost); });
    // Save both ways, a shutdown, any interaction, not fast, every client.
    SmcRequestSaveYourself(connection.get(), SmSaveBoth, True, SmInteractStyleAny, False, True);
    if (round.outcome == Outcome::Waiting) loop.exec();
    round.loop = nullptr;
    // The toolkit's own client may have had its Die first: the application
    // then quits, and that ends every event loop, this one too. Our own Die
    // is on its way in the same round; it is read directly, without a loop.
    const int socket = IceConnectionNumber(ice);
    const auto deadline = std::chrono::steady_clock::now() + kAfterQuit;
    while (round.outcome == Outcome::Waiting && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{socket, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(kAfterQuit.count())) <= 0) break;
        if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) round.end(Outcome::Lost);
    }
    // A manager that vanished or never finished did not end the session.
    managerEnded_ = round.outcome == Outcome::Died;
    if (managerEnded_ && died_) died_();
    return managerEnded_;
}

}  // namespace nuvolar::platform
