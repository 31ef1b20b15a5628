// The shutdown button end to end when the session is ended through logind:
// the bar asks the desktop's programs to close first. Two programs with a
// window each (a test helper that closes when asked, or stays like a program
// with an unsaved document), a fake logind on a bus of the test's own.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

#ifdef NUVOLAR_CLOSE_PROBE_PATH
const char* const kCloseProbe = NUVOLAR_CLOSE_PROBE_PATH;
const char* const kFakeLogind = NUVOLAR_FAKE_LOGIND_PATH;
#else
const char* const kCloseProbe = "";
const char* const kFakeLogind = "";
#endif
#ifdef NUVOLAR_TEST_SESSION_MANAGER_PATH
const char* const kSessionManager = NUVOLAR_TEST_SESSION_MANAGER_PATH;
#else
const char* const kSessionManager = "";
#endif

bool logHolds(const fs::path& log, const std::string& text) { return readText(log).find(text) != std::string::npos; }

class SessionEndEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(kBinary).empty() || std::string(kCloseProbe).empty()) GTEST_SKIP() << "helpers not built";
        if (commandOutput("command -v Xvfb xdotool dbus-daemon").empty()) GTEST_SKIP() << "Xvfb or dbus missing";
        ASSERT_TRUE(screen.startDisplay());
        const fs::path config = screen.root() / "bus.conf";
        writeText(config, "<busconfig><type>session</type><listen>unix:path=" + (screen.root() / "bus").string() +
                              "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow "
                              "send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/></policy>"
                              "</busconfig>\n");
        bus_ =
            std::make_unique<ChildProcess>(std::vector<std::string>{"dbus-daemon", "--config-file=" + config.string(),
                                                                    "--nofork", "--print-address=1"},
                                           std::map<std::string, std::string>{}, screen.root() / "bus.log");
        ASSERT_TRUE(waitUntil([this] { return logHolds(screen.root() / "bus.log", "\n"); }));
        std::string address = readText(screen.root() / "bus.log");
        address = address.substr(0, address.find('\n'));
        logind_ = std::make_unique<ChildProcess>(std::vector<std::string>{kFakeLogind, address, calls().string()},
                                                 std::map<std::string, std::string>{}, screen.root() / "logind.log");
        ASSERT_TRUE(waitUntil([this] { return logHolds(screen.root() / "logind.log", "ready"); }));
        screen.extraEnvironment["DBUS_SYSTEM_BUS_ADDRESS"] = address;
        startSessionManager();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(screen.startBar());
        // A press on the shutdown button must find a bar done with its
        // start (a loaded machine can still be showing the splash).
        ASSERT_TRUE(screen.barHasCaughtUp(20s)) << "the bar did not finish its start";
    }

    // A test session manager for the bar, in the mode the test names.
    virtual void startSessionManager() {}

    fs::path calls() const { return screen.root() / "logind-calls.txt"; }

    // A helper window; true once it is mapped.
    std::unique_ptr<ChildProcess> startProgram(const std::string& title, bool closes)
    {
        const fs::path log = screen.root() / (title + ".log");
        auto program =
            std::make_unique<ChildProcess>(std::vector<std::string>{kCloseProbe, title, closes ? "close" : "refuse"},
                                           std::map<std::string, std::string>{{"DISPLAY", screen.displayName()}}, log);
        EXPECT_TRUE(waitUntil([&log] { return logHolds(log, "ready"); })) << title;
        return program;
    }
    bool askedToClose(const std::string& title) const
    {
        return logHolds(screen.root() / (title + ".log"), "asked to close");
    }

    void pressShutdown() const { screen.click(kShutdownX, kBarMiddleY); }

    ProbeScreen screen;
    std::unique_ptr<ChildProcess> bus_;
    std::unique_ptr<ChildProcess> logind_;
};

// With an X session manager the bar asks it for the shutdown: every client
// is asked, the bar's two (the toolkit's and its own) among them. When all
// save, the manager ends the session and the bar with it, and logind is
// never called; when the shutdown is cancelled, the bar keeps running.
class SessionManagerEndToEnd : public SessionEndEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    void startSessionManager() override
    {
        if (std::string(kSessionManager).empty()) GTEST_SKIP() << "test session manager not built";
        const fs::path log = screen.root() / "manager.log";
        manager_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{kSessionManager, requests().string(), GetParam() ? "complete" : "cancel"},
            std::map<std::string, std::string>{}, log);
        ASSERT_TRUE(waitUntil([&log] { return logHolds(log, "\n"); }));
        std::string line = readText(log);
        line = line.substr(0, line.find('\n'));
        ASSERT_EQ(line.rfind("ready ", 0), 0u) << line;
        screen.extraEnvironment["SESSION_MANAGER"] = line.substr(6);
    }
    fs::path requests() const { return screen.root() / "manager-requests.txt"; }
    int requestsMade() const
    {
        int made = 0;
        for (const std::string& line : readLines(requests())) made += line.rfind("request ", 0) == 0 ? 1 : 0;
        return made;
    }

    std::unique_ptr<ChildProcess> manager_;
};

TEST_P(SessionManagerEndToEnd, TheShutdownGoesThroughTheManager)
{
    const bool completes = GetParam();
    pressShutdown();
    const std::string ending = completes ? "die\n" : "cancelled\n";
    ASSERT_TRUE(waitUntil([&] { return logHolds(requests(), ending); })) << readText(requests());
    EXPECT_EQ(readText(requests()), "request type=2 shutdown=1 interact=2 fast=0 global=1\nasked 2\n" + ending);
    if (completes) {
        EXPECT_TRUE(waitUntil([this] { return !screen.barRunning(); })) << "the bar did not end with the session";
    } else {
        // A press asks the manager again only once the cancelled round is
        // over (one that comes during a round is turned down); the bar
        // runs on after that.
        EXPECT_TRUE(waitUntil([this] {
            if (!screen.waitPastDoubleClick()) return false;
            pressShutdown();
            return waitUntil([this] { return requestsMade() > 1; }, 2s);
        })) << readText(requests());
        screen.screenshot("session-manager-cancelled");
        EXPECT_TRUE(screen.barRunning());
        EXPECT_TRUE(screen.barWindow().has_value());
    }
    EXPECT_FALSE(fs::exists(calls())) << readText(calls());
}

INSTANTIATE_TEST_SUITE_P(CompletedOrCancelled, SessionManagerEndToEnd, ::testing::Bool());

TEST_F(SessionEndEndToEnd, AProgramThatStaysKeepsTheSessionAndTheBarGoing)
{
    auto letter = startProgram("unsaved-letter", false);
    auto clock = startProgram("clock", true);
    pressShutdown();
    ASSERT_TRUE(waitUntil([&] { return !clock->running(); })) << "the closing program was not asked";
    EXPECT_TRUE(waitUntil([&] { return askedToClose("unsaved-letter"); }));
    // The round waits a few seconds for the one that stays, then gives up;
    // the bar answers the next click only after that.
    ASSERT_TRUE(screen.barHasCaughtUp(20s)) << "the bar did not take up its work again";
    screen.screenshot("session-end-program-stayed");
    EXPECT_TRUE(letter->running());
    EXPECT_TRUE(screen.barRunning());
    EXPECT_TRUE(screen.barWindow().has_value());
    EXPECT_FALSE(fs::exists(calls())) << readText(calls());
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.cfg")) << "the bar saved before it asked";
}

TEST_F(SessionEndEndToEnd, WhenAllCloseLogindEndsTheSessionOnce)
{
    auto editor = startProgram("editor", true);
    auto terminal = startProgram("terminal", true);
    pressShutdown();
    ASSERT_TRUE(waitUntil([this] { return logHolds(calls(), "Terminate"); })) << readText(calls());
    EXPECT_FALSE(editor->running());
    EXPECT_FALSE(terminal->running());
    ASSERT_TRUE(screen.barHasCaughtUp());
    const std::string recorded = readText(calls());
    EXPECT_EQ(recorded.find("Terminate"), recorded.rfind("Terminate")) << recorded;
    EXPECT_EQ(recorded.rfind("GetSessionByPID ", 0), 0u) << recorded;
}

}  // namespace
}  // namespace nuvolar::e2e
