// The X session script of the installed program, as a display manager
// would start it: on a display of its own with a bare environment (HOME,
// DISPLAY, PATH, a runtime folder; no session D-Bus, no XDG variables).
// The bar comes up as the shell, with a window manager and a session bus,
// and its "E&xit Session" ends the script. A program that WIN.INI's load
// line names writes down the environment the session gave it. Set
// NUVOLAR_E2E_SHOTS to a directory to keep the screenshots.
#include "InstalledTree.h"
#include "e2e/ProbeScreen.h"

#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <csignal>

namespace nuvolar::e2e {
namespace {

// The bar's controls on a 640 x 480 screen (as in the exit tests): the
// title label left of the gauge, the shutdown button at the right end.
constexpr int kShutdownX = 1 + 640 - 7 - 25 + 13;
constexpr int kLabelX = 1 + 640 - 7 - 25 - 5 - 35 - 5 - 15;

class SessionScriptEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(tree.program("nuvolar-session")));
        char pattern[] = "/tmp/nv-session-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        for (const char* sub : {"home/.config/nuvolar", "run", "records"}) fs::create_directories(root_ / sub);
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        writeText(recorder(), "#!/bin/sh\nenv > '" + (root_ / "records/env.part").string() + "'\nmv '" +
                                  (root_ / "records/env.part").string() + "' '" + (root_ / "records/env").string() +
                                  "'\n");
        fs::permissions(recorder(), fs::perms::owner_all);
        writeText(settings() / "win.ini", "[windows]\nload=" + recorder().string() + "\n");
        display_ = std::make_unique<VirtualDisplay>(root_);
        ASSERT_TRUE(display_->ready()) << "Xvfb did not start";
    }
    void TearDown() override
    {
        session_.reset();
        display_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path settings() const { return root_ / "home/.config/nuvolar"; }
    fs::path recorder() const { return root_ / "record-env.sh"; }

    void startSession()
    {
        session_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"env", "-i", "HOME=" + (root_ / "home").string(), "DISPLAY=" + display_->name(),
                                     "PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
                                     "LANG=C.UTF-8", tree.program("nuvolar-session").string()},
            std::map<std::string, std::string>{}, root_ / "session.log");
    }

    // The bar's window (a child of the window manager's frame, so looked
    // for by name) and the process that shows it.
    std::optional<std::string> barWindow() const
    {
        const std::vector<std::string> ids = display_->windows().named("Nuvolar 1.10");
        if (ids.empty()) return std::nullopt;
        return ids.front();
    }
    pid_t barPid(const std::string& window) const
    {
        return static_cast<pid_t>(std::atol(commandOutput("xdotool getwindowpid " + window + " 2>/dev/null").c_str()));
    }
    std::optional<std::string> waitForBar() const
    {
        std::optional<std::string> window;
        waitUntil([&] { return (window = barWindow()).has_value(); }, 30s);
        return window;
    }
    bool popupShown() const
    {
        return waitUntil([&] { return display_->windows().ofClass("nuvolar").size() > 1; });
    }

    // The session's environment as the program on WIN.INI's load line saw it.
    std::map<std::string, std::string> sessionEnvironment() const
    {
        std::map<std::string, std::string> variables;
        waitUntil([&] { return fs::exists(root_ / "records/env"); });
        for (const std::string& line : readLines(root_ / "records/env")) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) variables[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return variables;
    }

    // The window manager's check window (EWMH), which lives as long as its
    // connection to the display.
    static std::optional<std::string> windowManagerCheckWindow()
    {
        const std::string property = commandOutput("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
        const auto hash = property.find("# ");
        if (hash == std::string::npos) return std::nullopt;
        std::string id = property.substr(hash + 2);
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        return id;
    }
    static bool windowExists(const std::string& id)
    {
        return commandOutput("xwininfo -id " + id + " >/dev/null 2>&1 && echo yes") == "yes\n";
    }
    static bool processGone(pid_t pid)
    {
        return waitUntil([pid] { return ::kill(pid, 0) != 0 && errno == ESRCH; });
    }

    void screenshot(const std::string& name) const
    {
        const char* directory = std::getenv("NUVOLAR_E2E_SHOTS");
        if (directory != nullptr)
            (void)commandOutput("import -window root " + (fs::path(directory) / name).string() + ".png");
    }

    InstalledTree tree = installedTrees().front();
    fs::path root_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> session_;
};

TEST_F(SessionScriptEndToEnd, TheBarIsTheShellAndExitWindowsEndsTheSession)
{
    startSession();
    const std::optional<std::string> bar = waitForBar();
    ASSERT_TRUE(bar.has_value()) << "the bar did not come up: " << readText(root_ / "session.log");
    const pid_t barProcess = barPid(*bar);
    ASSERT_GT(barProcess, 0);

    // With no shell named, the bar was recorded as the shell.
    EXPECT_EQ(platform::ProfileFile::load(settings() / "system.ini").get("boot", "shell"),
              fs::canonical(tree.bar()).string());
    // What the session set up, as the programs of the session see it.
    std::map<std::string, std::string> environment = sessionEnvironment();
    EXPECT_FALSE(environment["DBUS_SESSION_BUS_ADDRESS"].empty()) << "no session bus";
    EXPECT_EQ(environment["XDG_CURRENT_DESKTOP"], "Nuvolar");
    EXPECT_EQ(environment["XDG_SESSION_TYPE"], "x11");
    EXPECT_EQ(environment["XDG_CONFIG_HOME"], (root_ / "home/.config").string());
    EXPECT_EQ(environment["XDG_CONFIG_DIRS"], "/etc/xdg");
    EXPECT_NE(environment["XDG_DATA_DIRS"].find(fs::canonical(tree.prefix / "share").string()), std::string::npos);
    const std::optional<std::string> windowManager = windowManagerCheckWindow();
    ASSERT_TRUE(windowManager.has_value()) << "no window manager runs";

    display_->run("xdotool mousemove " + std::to_string(kLabelX) + " 467 click 3");
    ASSERT_TRUE(popupShown()) << "the label menu did not open";
    screenshot("session-label-menu");
    display_->run("xdotool key x");  // "E&xit Session"

    EXPECT_EQ(session_->waitForExit(20s), std::optional<int>(0)) << readText(root_ / "session.log");
    EXPECT_TRUE(processGone(barProcess));
    EXPECT_TRUE(waitUntil([&] { return !windowExists(*windowManager); })) << "the window manager still runs";
    EXPECT_TRUE(fs::exists(settings() / "nuvolar.cfg")) << "the bar saved before the session ended";
}

// "Re&start Shell" starts the shell again, as SYSTEM.INI names it then.
TEST_F(SessionScriptEndToEnd, RestartWindowsStartsTheShellAgain)
{
    startSession();
    const std::optional<std::string> bar = waitForBar();
    ASSERT_TRUE(bar.has_value()) << "the bar did not come up: " << readText(root_ / "session.log");
    const pid_t first = barPid(*bar);
    const std::string script = sessionEnvironment()["NUVOLAR_SESSION_PID"];
    ASSERT_FALSE(script.empty());

    display_->run("xdotool mousemove " + std::to_string(kShutdownX) + " 467 click 3");
    ASSERT_TRUE(popupShown()) << "the shutdown menu did not open";
    display_->run("xdotool key s");  // "Re&start Shell"
    ASSERT_TRUE(processGone(first)) << "the first bar still runs";

    std::optional<std::string> again;
    ASSERT_TRUE(waitUntil(
        [&] {
            again = barWindow();
            return again && barPid(*again) != first && barPid(*again) > 0;
        },
        30s))
        << "no new bar: " << readText(root_ / "session.log");
    EXPECT_TRUE(session_->running());

    // Another shell named meanwhile is the one the next restart starts.
    const fs::path otherShell = root_ / "other-shell.sh";
    writeText(otherShell, "#!/bin/sh\necho \"$NUVOLAR_SESSION_PID\" > '" + (root_ / "records/other").string() +
                              "'\nexec sleep 60\n");
    fs::permissions(otherShell, fs::perms::owner_all);
    writeText(settings() / "system.ini", "[boot]\nshell=" + otherShell.string() + "\n");
    const pid_t second = barPid(*again);
    ::kill(static_cast<pid_t>(std::atol(script.c_str())), SIGHUP);
    ASSERT_TRUE(waitUntil([&] { return fs::exists(root_ / "records/other"); }, 20s)) << "the other shell did not start";
    EXPECT_TRUE(processGone(second));
    EXPECT_EQ(readLines(root_ / "records/other"), std::vector<std::string>{script});

    ::kill(static_cast<pid_t>(std::atol(script.c_str())), SIGTERM);
    EXPECT_EQ(session_->waitForExit(20s), std::optional<int>(0)) << readText(root_ / "session.log");
}

// A shell that cannot be started here (a classic name, say) does not leave
// the user without one: the bar starts instead, not as the shell, and its
// own exit then ends the session.
TEST_F(SessionScriptEndToEnd, AShellThatCannotStartGivesTheBarInstead)
{
    writeText(settings() / "SYSTEM.INI", "[boot]\nshell=PROGMAN.EXE\n");
    startSession();
    const std::optional<std::string> bar = waitForBar();
    screenshot("session-fallback");
    ASSERT_TRUE(bar.has_value()) << "the bar did not come up: " << readText(root_ / "session.log");
    EXPECT_NE(readText(root_ / "session.log").find("(PROGMAN.EXE) cannot be started"), std::string::npos);
    // The load line's programs start before the bar shows; one started
    // would run until it has written its record.
    ASSERT_TRUE(waitUntil([this] { return processesRunning(recorder()) == 0; }));
    EXPECT_FALSE(fs::exists(root_ / "records/env")) << "not the shell: WIN.INI's load line is not run";

    display_->run("xdotool mousemove " + std::to_string(kLabelX) + " 467 click 3");
    ASSERT_TRUE(popupShown()) << "the label menu did not open";
    display_->run("xdotool key x");  // "E&xit Nuvolar"
    EXPECT_EQ(session_->waitForExit(20s), std::optional<int>(0)) << readText(root_ / "session.log");
    EXPECT_EQ(readText(settings() / "SYSTEM.INI"), "[boot]\nshell=PROGMAN.EXE\n");
}

}  // namespace
}  // namespace nuvolar::e2e
