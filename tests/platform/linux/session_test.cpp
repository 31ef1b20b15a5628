#include "LaunchRecord.h"
#include "PrivateBus.h"

#include "XvfbServer.h"
#include "fakes/ScratchDirectory.h"
#include "support/Poll.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/ChildReaper.h"
#include "platform/linux/DetachedSpawner.h"
#include "platform/linux/EwmhWindows.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/SessionManagerRound.h"
#include "platform/linux/WindowClosingRound.h"
#include "platform/linux/XConnection.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace nuvolar::testing {
namespace {
namespace fs = std::filesystem;
using platform::SessionEnd;

// The expected logs below depend on this order: leave, restart, reboot.
constexpr SessionEnd kAllRequests[] = {SessionEnd::Leave, SessionEnd::Restart, SessionEnd::Reboot};

// A file that does not exist yet reads as empty, which lets `waitForText` start polling before the
// writer has created it.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// systemd-logind's stand-in on that bus.
class FakeLogind {
public:
    FakeLogind(const QString& address, const fs::path& record, const char* mode = "")
    {
        process_.start(QStringLiteral(NUVOLAR_FAKE_LOGIND_PATH),
                       {address, QString::fromStdString(record.string()), QString::fromLatin1(mode)});
        ready_ = process_.waitForStarted(5000) && process_.waitForReadyRead(5000) &&
                 process_.readLine().trimmed() == "ready";
    }
    ~FakeLogind()
    {
        process_.terminate();
        if (!process_.waitForFinished(2000)) process_.kill();
    }
    bool ready() const { return ready_; }

private:
    QProcess process_;
    bool ready_ = false;
};

class Session : public ::testing::Test {
protected:
    Session() : files_(scratch_ / "windows", scratch_ / "windows" / "nuvolar")
    {
        // The commands under test inherit the variables set next. Appending matters because one
        // test runs several commands, and the number of lines then shows how often each ran.
        fs::create_directories(files_.windowsDirectory());
        ::setenv("NUVOLAR_RECORD_FILE", record().c_str(), 1);
        ::setenv("NUVOLAR_RECORD_APPEND", "1", 1);
    }
    // NUVOLAR_RECORD_EXIT is set by one test only. Clearing it here covers the case where a fatal
    // assertion leaves that test early.
    ~Session() override
    {
        ::unsetenv("NUVOLAR_RECORD_FILE");
        ::unsetenv("NUVOLAR_RECORD_APPEND");
        ::unsetenv("NUVOLAR_RECORD_EXIT");
    }

    fs::path record() const { return scratch_ / "calls.txt"; }
    // Replaces the whole file, so entries from an earlier call are gone.
    void writeSystemIni(const std::string& text) const { std::ofstream(files_.systemIni()) << text; }
    // A session with no round and no session script, which leaves the SYSTEM.INI commands and
    // logind.
    platform::LinuxSession sessionOn(const QString& busAddress)
    {
        return platform::LinuxSession(files_, spawner_, busAddress);
    }

    fakes::ScratchDirectory scratch_{"nuvolar-session-"};
    platform::ProgramFiles files_;
    // `spawner_` is built on the reaper, so the reaper must be declared first: it is then created
    // before the spawner and destroyed after it.
    platform::ChildReaper reaper_;
    platform::DetachedSpawner spawner_{reaper_};
};

TEST_F(Session, OverridesRunTheirCommandOnceEachAndNeverAskLogind)
{
    ASSERT_TRUE(PrivateBus::installed());
    PrivateBus bus(scratch_.path());
    const fs::path logindCalls = scratch_ / "logind.txt";
    FakeLogind logind(bus.address(), logindCalls);
    ASSERT_TRUE(logind.ready());
    const std::string recorder = recorderProgram().string();
    // Quotes group words as on a command line, but `$(touch x)` must arrive as plain text, since
    // no shell takes part.
    writeSystemIni("[session]\nexit=" + recorder + " leave 'with words'\nrestart=" + recorder +
                   " restart\nreboot=" + recorder + " reboot $(touch x)\n");
    platform::LinuxSession session = sessionOn(bus.address());
    for (SessionEnd how : kAllRequests) EXPECT_TRUE(session.endSession(how));
    // One line for each request, in the order of `kAllRequests`: each command ran exactly once and
    // was finished when `endSession` returned.
    EXPECT_EQ(readAll(record()), "leave with words\nrestart\nreboot $(touch x)\n");
    EXPECT_FALSE(fs::exists(logindCalls));
}

TEST_F(Session, AnOverrideThatFailsOrIsMissingIsARefusal)
{
    // Two ways to fail: the exit command runs but ends with status 1, through NUVOLAR_RECORD_EXIT,
    // and the reboot command does not exist.
    writeSystemIni("[session]\nexit=" + recorderProgram().string() + " leave\nreboot=/no/such/shutdown-tool\n");
    ::setenv("NUVOLAR_RECORD_EXIT", "1", 1);
    platform::LinuxSession session = sessionOn(QStringLiteral("unix:path=/nonexistent/bus"));
    EXPECT_FALSE(session.endSession(SessionEnd::Leave));
    EXPECT_FALSE(session.endSession(SessionEnd::Reboot));
    // Read after both requests, so the refused command was not tried a second time.
    EXPECT_EQ(readAll(record()), "leave\n");  // it did run, once
}

TEST_F(Session, WithoutASystemBusEveryRequestFailsAtOnce)
{
    platform::LinuxSession session =
        sessionOn(QStringLiteral("unix:path=") + QString::fromStdString((scratch_ / "no-bus").string()));
    for (SessionEnd how : kAllRequests) EXPECT_FALSE(session.endSession(how));
}

TEST_F(Session, ABusWithoutLogindFails)
{
    ASSERT_TRUE(PrivateBus::installed());
    PrivateBus bus(scratch_.path());
    // Without this check a bus that failed to start would give the same refusals, and the test
    // would pass for the wrong reason.
    ASSERT_FALSE(bus.address().isEmpty());
    platform::LinuxSession session = sessionOn(bus.address());
    for (SessionEnd how : kAllRequests) EXPECT_FALSE(session.endSession(how));
}

TEST_F(Session, LeaveAndRestartTerminateOurSessionRebootAsksWithoutInteraction)
{
    ASSERT_TRUE(PrivateBus::installed());
    PrivateBus bus(scratch_.path());
    const fs::path calls = scratch_ / "logind.txt";
    FakeLogind logind(bus.address(), calls);
    ASSERT_TRUE(logind.ready());
    platform::LinuxSession session = sessionOn(bus.address());
    for (SessionEnd how : kAllRequests) EXPECT_TRUE(session.endSession(how));
    // logind is asked for the session of this very process, so the expected log holds the test's
    // own process id.
    const std::string me = std::to_string(::getpid());
    // Leave and restart look the same to logind: find the session, then terminate it. The "false"
    // after Reboot is the interactive argument, which tells logind not to ask the user for
    // authorization.
    EXPECT_EQ(readAll(calls),
              "GetSessionByPID " + me + "\nTerminate\nGetSessionByPID " + me + "\nTerminate\nReboot false\n");
}

TEST_F(Session, LogindRefusingOrNeverAnsweringIsAFailure)
{
    ASSERT_TRUE(PrivateBus::installed());
    for (const char* mode : {"refuse", "hang"}) {
        // Each mode gets a directory for its bus and a log of its own, so the second round does
        // not meet files of the first.
        fs::create_directories(scratch_ / mode);
        PrivateBus bus(scratch_ / mode);
        FakeLogind logind(bus.address(), scratch_ / (std::string(mode) + ".txt"), mode);
        ASSERT_TRUE(logind.ready()) << mode;
        platform::LinuxSession session = sessionOn(bus.address());
        // In "hang" mode no answer ever comes, so the call can only return because the session
        // limits its own wait.
        EXPECT_FALSE(session.endSession(SessionEnd::Leave)) << mode;
        EXPECT_FALSE(session.endSession(SessionEnd::Reboot)) << mode;
    }
}

// A program with one window that ends, or stays, when asked to close.
class CloseProbe {
public:
    CloseProbe(const std::string& display, const char* title, bool closes)
    {
        // The display is set for the child alone, leaving the environment of the test process as
        // it was. It has to be in place before the start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(NUVOLAR_CLOSE_PROBE_PATH),
                       {QString::fromLatin1(title), closes ? QStringLiteral("close") : QStringLiteral("refuse")});
        ready_ = process_.waitForStarted(5000) && process_.waitForReadyRead(5000) &&
                 process_.readLine().trimmed() == "ready";
    }
    // Killed outright, because a probe that refuses to close would not go by being asked.
    ~CloseProbe()
    {
        process_.kill();
        process_.waitForFinished(2000);
    }
    bool ready() const { return ready_; }
    // `waitForFinished` returns false for a process that has already ended, so the state is looked
    // at first. One still running gets 100 ms to finish.
    bool ended() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(100); }
    // Reading empties the buffer, so each call reports only what came since the last one; the
    // second check on the same probe relies on that. The wait's result is ignored because the text
    // may have arrived earlier.
    bool askedToClose()
    {
        process_.waitForReadyRead(200);
        return process_.readAll().contains("asked to close");
    }

private:
    QProcess process_;
    bool ready_ = false;
};

// Ending the session asks the programs first: one that stays (an unsaved
// document's question) means the session goes on, and logind is never
// called; when all close, logind ends the session once. An override in
// SYSTEM.INI is the user's own way and runs as before, asking nobody.
TEST_F(Session, ProgramsAreAskedFirstAndOneThatStaysKeepsTheSessionGoing)
{
    if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(PrivateBus::installed());
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.running());
    PrivateBus bus(scratch_.path());
    const fs::path calls = scratch_ / "logind.txt";
    FakeLogind logind(bus.address(), calls);
    ASSERT_TRUE(logind.ready());
    platform::XConnection x(xvfb.display());
    platform::EwmhWindows windows(x);
    platform::WindowClosingRound round(windows, std::chrono::milliseconds(1500));
    platform::LinuxSession session(files_, spawner_, bus.address(), &round);

    {
        // The block ends the life of both probes before the second half. The one that refuses
        // would otherwise make the last request fail as well.
        CloseProbe stays(xvfb.display(), "unsaved letter", false);
        CloseProbe goes(xvfb.display(), "clock", true);
        ASSERT_TRUE(stays.ready() && goes.ready());
        EXPECT_FALSE(session.endSession(SessionEnd::Leave));
        // The refusal comes too late for the clock: a program that agreed to close is gone
        // although the session goes on.
        EXPECT_TRUE(goes.ended());
        EXPECT_FALSE(stays.ended());
        EXPECT_TRUE(stays.askedToClose());
        EXPECT_FALSE(fs::exists(calls)) << readAll(calls);

        // The refusing window is still open, so success now shows that the command ran without the
        // round being asked.
        writeSystemIni("[session]\nexit=" + recorderProgram().string() + " leave\n");
        EXPECT_TRUE(session.endSession(SessionEnd::Leave));
        EXPECT_FALSE(stays.askedToClose());
        EXPECT_FALSE(stays.ended());
        // With the command gone, the next request goes through the round again.
        fs::remove(files_.systemIni());
    }
    CloseProbe first(xvfb.display(), "editor", true);
    CloseProbe second(xvfb.display(), "terminal", true);
    ASSERT_TRUE(first.ready() && second.ready());
    EXPECT_TRUE(session.endSession(SessionEnd::Leave));
    EXPECT_TRUE(first.ended());
    EXPECT_TRUE(second.ended());
    // One pair of calls in the whole log: neither the refused request nor the command reached
    // logind.
    EXPECT_EQ(readAll(calls), "GetSessionByPID " + std::to_string(::getpid()) + "\nTerminate\n");
}

// A stand-in for nuvolar-session: a shell that writes down the signals it
// is sent, until it is killed. SIGURG is the test's own marker: the shell
// runs the traps of signals that came together in the order of their
// numbers, so one sent before the marker is written down before it.
class SignalRecorder {
public:
    explicit SignalRecorder(const fs::path& record)
    {
        // `$0` is the record's path, passed as the argument after the script. "ready" is written
        // only after the traps are set, since a SIGTERM before that would kill the shell. The
        // short sleep matters because the shell runs a trap only when the command in progress has
        // ended.
        const std::string script = "trap 'echo TERM >> \"$0\"' TERM; trap 'echo HUP >> \"$0\"' HUP; "
                                   "trap 'echo URG >> \"$0\"' URG; "
                                   "echo ready >> \"$0\"; while :; do sleep 0.02; done";
        pid_ = ::fork();
        // If the exec fails, the child leaves through `_exit`, so it neither runs the test
        // program's exit handlers nor flushes buffers copied from it.
        if (pid_ == 0) {
            ::execl("/bin/sh", "sh", "-c", script.c_str(), record.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // SIGKILL can't be trapped, so the endless loop is sure to stop, and the wait keeps the shell
    // from staying as a zombie.
    ~SignalRecorder()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would kill and wait for the same process id a second time.
    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// Compares the whole file, so an additional signal in it fails the test just as a missing one
// does, after five seconds.
bool waitForText(const fs::path& file, const std::string& text)
{
    return pollUntil([&] { return readAll(file) == text; }, std::chrono::seconds(5));
}

// As the shell of nuvolar-session: leaving and restarting are the script's
// (SIGTERM, SIGHUP), logind hears only of the reboot; a SYSTEM.INI command
// still comes first.
TEST_F(Session, AsTheSessionScriptsShellLeaveAndRestartSignalTheScript)
{
    ASSERT_TRUE(PrivateBus::installed());
    PrivateBus bus(scratch_.path());
    const fs::path calls = scratch_ / "logind.txt";
    FakeLogind logind(bus.address(), calls);
    ASSERT_TRUE(logind.ready());
    const fs::path received = scratch_ / "signals.txt";
    SignalRecorder script(received);
    ASSERT_TRUE(waitForText(received, "ready\n"));
    // No round is given. The last argument names the process to signal, here the recording shell
    // instead of the real script.
    platform::LinuxSession session(files_, spawner_, bus.address(), nullptr, script.pid());

    EXPECT_TRUE(session.endSession(SessionEnd::Leave));
    // Waiting between the requests keeps the order certain. If both signals were pending together,
    // HUP, number 1, would be written before TERM, number 15.
    EXPECT_TRUE(waitForText(received, "ready\nTERM\n"));
    EXPECT_TRUE(session.endSession(SessionEnd::Restart));
    EXPECT_TRUE(waitForText(received, "ready\nTERM\nHUP\n"));
    EXPECT_TRUE(session.endSession(SessionEnd::Reboot));
    EXPECT_EQ(readAll(calls), "Reboot false\n");

    writeSystemIni("[session]\nexit=" + recorderProgram().string() + " leave\n");
    EXPECT_TRUE(session.endSession(SessionEnd::Leave));
    EXPECT_EQ(readAll(record()), "leave\n");
    ::kill(script.pid(), SIGURG);
    EXPECT_TRUE(waitForText(received, "ready\nTERM\nHUP\nURG\n")) << "the script was signalled too";
}

// The test session manager, listening on a socket of its own.
class TestSessionManager {
public:
    TestSessionManager(const fs::path& record, const char* mode)
    {
        process_.start(QStringLiteral(NUVOLAR_TEST_SESSION_MANAGER_PATH),
                       {QString::fromStdString(record.string()), QString::fromLatin1(mode)});
        // The manager prints "ready " and its address on one line, and `mid(6)` cuts off those six
        // characters. If anything fails, the address stays empty, which is what the tests check.
        if (process_.waitForStarted(5000) && process_.waitForReadyRead(5000)) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("ready ")) address_ = line.mid(6).toStdString();
        }
    }
    ~TestSessionManager()
    {
        process_.terminate();  // it removes its socket
        if (!process_.waitForFinished(2000)) process_.kill();
    }
    const std::string& address() const { return address_; }

private:
    QProcess process_;
    std::string address_;
};

// SESSION_MANAGER for one test.
class SessionManagerAddress {
public:
    // SMlib reads this variable when a connection is opened without an address, so this object has
    // to exist before a client connects or the round is asked.
    explicit SessionManagerAddress(const std::string& address) { ::setenv("SESSION_MANAGER", address.c_str(), 1); }
    ~SessionManagerAddress() { ::unsetenv("SESSION_MANAGER"); }
    SessionManagerAddress(const SessionManagerAddress&) = delete;
    SessionManagerAddress& operator=(const SessionManagerAddress&) = delete;
};

// Another client of the same manager, served only by the event loop, as the
// toolkit's own client is: the round's wait must keep that loop running, or
// this client never answers and the shutdown never completes.
class OtherClient {
public:
    explicit OtherClient(bool saves) : saves_(saves)
    {
        // SMlib takes plain C function pointers, so the lambdas capture nothing and find their
        // object through `client_data`. That pointer also rules out copying the client.
        SmcCallbacks callbacks{};
        // Answers at once, without asking for interaction. With `saves_` false the client reports
        // that it could not save.
        callbacks.save_yourself.callback = [](SmcConn connection, SmPointer data, int, Bool, int, Bool) {
            auto* self = static_cast<OtherClient*>(data);
            ++self->asked_;
            SmcSaveYourselfDone(connection, self->saves_ ? True : False);
        };
        callbacks.save_yourself.client_data = this;
        callbacks.die.callback = [](SmcConn, SmPointer data) { static_cast<OtherClient*>(data)->died_ = true; };
        callbacks.die.client_data = this;
        // These two do nothing, but the mask below announces them to the library, so there must be
        // a function to call.
        callbacks.save_complete.callback = [](SmcConn, SmPointer) {};
        callbacks.shutdown_cancelled.callback = [](SmcConn, SmPointer) {};
        char error[256] = {};
        connection_ = SmcOpenConnection(nullptr, nullptr, SmProtoMajor, SmProtoMinor,
                                        SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
                                            SmcShutdownCancelledProcMask,
                                        &callbacks, nullptr, &id_, sizeof error, error);
        if (connection_ == nullptr) return;
        // The connection has no thread of its own. Its messages are read only when the event loop
        // finds the socket readable and calls the notifier.
        IceConn ice = SmcGetIceConnection(connection_);
        notifier_ = std::make_unique<QSocketNotifier>(IceConnectionNumber(ice), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                         [ice] { IceProcessMessages(ice, nullptr, nullptr); });
    }
    ~OtherClient()
    {
        // The notifier goes first, as it watches the socket that closing the connection gives up.
        // The id was allocated by SMlib and is the client's to free; it is still null if the
        // connection failed, which `free` accepts.
        notifier_.reset();
        if (connection_ != nullptr) SmcCloseConnection(connection_, 0, nullptr);
        std::free(id_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;
    bool connected() const { return connection_ != nullptr; }
    int asked() const { return asked_; }
    bool died() const { return died_; }

private:
    bool saves_;
    SmcConn connection_ = nullptr;
    char* id_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    int asked_ = 0;
    bool died_ = false;
};

// Stands in for the window round, counting how often it is asked.
class CountingQuestion : public platform::ProgramsQuestion {
public:
    // The answer is fixed in advance, so a test can tell whether the result came from this
    // question or from the session manager.
    explicit CountingQuestion(bool answer) : answer_(answer) {}
    bool allProgramsEnded() override
    {
        ++asked;
        return answer_;
    }
    int asked = 0;

private:
    bool answer_;
};

// The test manager's line for the request it received. It is compared as a whole, so a change to
// any field of the request shows up.
constexpr const char* kGlobalShutdown = "request type=2 shutdown=1 interact=2 fast=0 global=1\n";

// Without a session manager, or with one that cannot be reached, the window
// round decides, and it never ends the session by itself.
TEST_F(Session, WithoutASessionManagerTheWindowRoundIsAsked)
{
    ::unsetenv("SESSION_MANAGER");
    // Both answers are tried because the round must hand on the window round's answer unchanged,
    // not just agree with it once.
    for (bool answer : {true, false}) {
        CountingQuestion windows(answer);
        platform::SessionManagerRound round(windows);
        EXPECT_EQ(round.allProgramsEnded(), answer);
        EXPECT_EQ(windows.asked, 1);
        EXPECT_FALSE(round.endsTheSession());
    }
    // Written like a real manager's address, but with a socket path where nothing listens, so
    // connecting fails.
    const std::string unreachable = "local/nowhere:" + (scratch_ / "no-manager").string();
    for (const std::string& address : {std::string(), unreachable}) {
        SCOPED_TRACE(address);
        SessionManagerAddress set(address);
        CountingQuestion windows(true);
        platform::SessionManagerRound round(windows);
        EXPECT_TRUE(round.allProgramsEnded());
        EXPECT_EQ(windows.asked, 1);
        // A false here tells the caller that the programs were asked but the session is still
        // there to be ended by other means.
        EXPECT_FALSE(round.endsTheSession());
    }
}

// With a session manager, ending the session asks it for a global shutdown;
// every client is asked, the bar's own connection included. When all have
// saved, the manager ends the session: leaving and restarting are done,
// logind hears only of the reboot. A client that does not save cancels the
// shutdown, and the request is refused with the session and the bar going on.
TEST_F(Session, WithASessionManagerItsShutdownAsksEveryClient)
{
    ASSERT_TRUE(PrivateBus::installed());
    PrivateBus bus(scratch_.path());
    const fs::path calls = scratch_ / "logind.txt";
    FakeLogind logind(bus.address(), calls);
    ASSERT_TRUE(logind.ready());
    struct Case {
        const char* mode;
        bool otherSaves;
        bool ends;
    };
    // The second row fails because the other client does not save, the third because the manager
    // cancels although it does.
    const Case cases[] = {{"complete", true, true}, {"complete", false, false}, {"cancel", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.otherSaves ? " saves" : " does not save"));
        // The mode alone would not do as a name, since "complete" occurs twice: the files are
        // complete-saves, complete-not and cancel-saves.
        const fs::path requests = scratch_ / (std::string(c.mode) + (c.otherSaves ? "-saves" : "-not") + ".txt");
        TestSessionManager manager(requests, c.mode);
        ASSERT_FALSE(manager.address().empty());
        // The order counts: the manager must listen and its address be set before the other client
        // connects, and that client must be connected before the shutdown is requested.
        SessionManagerAddress set(manager.address());
        OtherClient other(c.otherSaves);
        ASSERT_TRUE(other.connected());
        CountingQuestion windows(true);
        int died = 0;
        // The callback counts how often the bar itself is told to end: once after a completed
        // shutdown, never after a cancelled one.
        platform::SessionManagerRound round(
            windows, [&died] { ++died; }, std::chrono::seconds(10));
        platform::LinuxSession session(files_, spawner_, bus.address(), &round);

        EXPECT_EQ(session.endSession(SessionEnd::Leave), c.ends);
        EXPECT_EQ(died, c.ends ? 1 : 0);
        EXPECT_EQ(other.asked(), 1);
        EXPECT_EQ(other.died(), c.ends);
        // With a manager in reach the window round is left out, so programs are not asked twice.
        EXPECT_EQ(windows.asked, 0);
        // "asked 2" is the other client plus the round's own connection. The last line tells the
        // outcome, "die" or "cancelled".
        EXPECT_EQ(readAll(requests), std::string(kGlobalShutdown) + "asked 2\n" + (c.ends ? "die\n" : "cancelled\n"));
        // logind stays uncalled even in the row that ends the session, because the manager has
        // already done it.
        EXPECT_FALSE(fs::exists(calls)) << readAll(calls);
    }
    // A reboot is no part of the session manager's shutdown.
    TestSessionManager manager(scratch_ / "reboot.txt", "complete");
    SessionManagerAddress set(manager.address());
    CountingQuestion windows(true);
    // The callback is left empty this time, and the shutdown must complete without one.
    platform::SessionManagerRound round(windows, {}, std::chrono::seconds(10));
    platform::LinuxSession session(files_, spawner_, bus.address(), &round);
    EXPECT_TRUE(session.endSession(SessionEnd::Reboot));
    // Only the round's own connection is left, since the other client went with its loop round, so
    // the count is 1. The programs are still asked before the machine goes down.
    EXPECT_EQ(readAll(scratch_ / "reboot.txt"), std::string(kGlobalShutdown) + "asked 1\ndie\n");
    EXPECT_EQ(readAll(calls), "Reboot false\n");
}

// Only the script's own child is its shell; a program started later in the
// session inherits the variable with another parent.
TEST(SessionScript, IsTheParentNamedInTheVariable)
{
    const std::string parent = std::to_string(::getppid());
    struct Case {
        const char* value;  // nullptr: unset
        bool found;
    };
    // The strings are named variables because the table keeps only pointers into them, which must
    // stay valid until the loop is done.
    const std::string self = std::to_string(::getpid());
    const std::string parentWithJunk = parent + "x";
    // Only the parent's exact number is accepted. Our own id is well formed but not the parent,
    // the trailing "x" spoils the number, and the 20-digit value is too large for even an unsigned
    // 64-bit integer, so it must be refused and not wrapped.
    const Case cases[] = {{parent.c_str(), true},         {nullptr, false}, {"", false},
                          {self.c_str(), false},          {"1", false},     {parentWithJunk.c_str(), false},
                          {"99999999999999999999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            ::setenv(platform::LinuxSession::kSessionScriptVariable, c.value, 1);
        else
            ::unsetenv(platform::LinuxSession::kSessionScriptVariable);
        const std::optional<pid_t> found = platform::LinuxSession::sessionScriptOfThisProcess();
        EXPECT_EQ(found.has_value(), c.found);
        // The check above is not fatal, so an empty result has to be kept from being dereferenced
        // here.
        if (c.found && found) {
            EXPECT_EQ(*found, ::getppid());
        }
    }
    ::unsetenv(platform::LinuxSession::kSessionScriptVariable);
}

}  // namespace
}  // namespace nuvolar::testing
