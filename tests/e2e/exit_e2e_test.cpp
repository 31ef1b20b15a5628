// The bar's shutdown and quick menus end to end: the real program on its
// own Xvfb screen (640 x 480), with a private Windows directory whose
// SYSTEM.INI points the session commands at a recorder script, driven with
// xdotool. Set NUVOLAR_E2E_SHOTS to a directory to keep the screenshots.
#include "XdotoolGeometry.h"
#include "config/Scrambler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

#ifdef NUVOLAR_BAR_PATH
const char* const kBinary = NUVOLAR_BAR_PATH;
#else
const char* const kBinary = "";
#endif

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

pid_t spawn(const std::vector<std::string>& words, const std::vector<std::string>& environment)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

bool running(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

void stop(pid_t pid)
{
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    if (!waitUntil([pid] { return !running(pid); }, 3s)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
};

// One program on one Xvfb display in a scratch directory of its own.
class BarUnderXvfb {
public:
    BarUnderXvfb()
    {
        char pattern[] = "/tmp/nv-e2e-XXXXXX";
        root_ = ::mkdtemp(pattern);
        for (const char* sub : {"home", "tmp", "run", "user"}) fs::create_directories(root_ / sub);
        ::chmod((root_ / "run").c_str(), 0700);
        recorder_ = root_ / "record-session.sh";
        writeText(recorder_, "#!/bin/sh\n"
                             "if [ -e \"$NUVOLAR_HOME/nuvolar.cfg\" ]; then saved=saved; else saved=unsaved; fi\n"
                             "echo \"$1 $saved\" >> \"" +
                                 (root_ / "session.log").string() + "\"\n");
        ::chmod(recorder_.c_str(), 0755);
        writeText(home() / "system.ini", "[boot]\nshell=progman.exe\n[session]\nexit=" + recorder_.string() +
                                             " exit\nrestart=" + recorder_.string() +
                                             " restart\nreboot=" + recorder_.string() + " reboot\n");
    }
    ~BarUnderXvfb()
    {
        stop(bar_);
        stop(xvfb_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path home() const { return root_ / "home"; }
    std::string displayName() const { return ":" + std::to_string(display_); }
    std::vector<std::string> sessionLog() const
    {
        std::vector<std::string> lines;
        std::istringstream in(readText(root_ / "session.log"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Xvfb picks a free display itself and names it on a pipe (-displayfd),
    // so test processes running side by side never share a server.
    bool startDisplay()
    {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"},
                      environment());
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty() || !running(xvfb_)) return false;
        display_ = std::atoi(number.c_str());
        return true;
    }

    // Starts the program and waits for its bar at the screen's bottom.
    bool startBar()
    {
        std::vector<std::string> env = environment();
        env.push_back("QT_QPA_PLATFORM=xcb");
        bar_ = spawn({kBinary}, env);
        return waitUntil([this] { return barWindow().has_value(); }, 20s);
    }
    bool barRunning() const { return bar_ > 0 && running(bar_); }
    // The program's exit code once it has ended by itself.
    std::optional<int> waitForExit()
    {
        std::optional<int> code;
        waitUntil([&] {
            int status = 0;
            if (::waitpid(bar_, &status, WNOHANG) != bar_) return false;
            code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            bar_ = -1;
            return true;
        });
        return code;
    }

    // A shell command on this display, its output.
    std::string run(const std::string& command) const
    {
        const std::string full = "DISPLAY=" + displayName() + " " + command + " 2>/dev/null";
        std::string output;
        if (FILE* pipe = ::popen(full.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
            ::pclose(pipe);
        }
        return output;
    }

    // The visible top-level windows of the program with their geometry.
    std::vector<Rect> programWindows() const
    {
        std::vector<Rect> windows;
        std::istringstream ids(run("xdotool search --onlyvisible --pid " + std::to_string(bar_)));
        for (std::string id; std::getline(ids, id);) {
            if (auto rect = geometry(id)) windows.push_back(*rect);
        }
        return windows;
    }
    std::optional<Rect> barWindow() const
    {
        for (const Rect& window : programWindows()) {
            if (window.width == 640 && window.y == 480 - window.height && window.height < 40) return window;
        }
        return std::nullopt;
    }
    // A window of the program other than the bar, once one shows.
    std::optional<Rect> waitForPopup() const
    {
        std::optional<Rect> found;
        waitUntil([&] {
            for (const Rect& window : programWindows()) {
                if (window.width != 640) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        // A window is listed as soon as it is mapped; keys reach it only once
        // it has the focus, which on a busy machine comes a little later.
        if (found) std::this_thread::sleep_for(400ms);
        return found;
    }

    // The X server's pointer mapping gives physical button 1 the code 3.
    bool buttonsSwapped() const
    {
        std::istringstream in(run("xmodmap -pp"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            int physical = 0;
            int code = 0;
            if (words >> physical >> code && physical == 1) return code == 3;
        }
        return false;
    }

    void click(int x, int y, int button) const
    {
        run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " + std::to_string(button));
    }
    void key(const std::string& name) const { run("xdotool key " + name); }
    void screenshot(const std::string& name) const
    {
        const char* directory = std::getenv("NUVOLAR_E2E_SHOTS");
        if (directory == nullptr) return;
        run("import -window root " + (fs::path(directory) / (name + ".png")).string());
    }

private:
    std::vector<std::string> environment() const
    {
        // The program gets a session of its own: no session manager or bus
        // of the session the tests run in, no Qt platform forced on it.
        const auto inherited = [](const std::string& entry) {
            for (const char* dropped : {"DISPLAY=", "QT_QPA_PLATFORM=", "NUVOLAR_HOME=", "XDG_",
                                        "HOME=", "TMPDIR=", "DBUS_SESSION_BUS_ADDRESS=", "SESSION_MANAGER="}) {
                if (entry.rfind(dropped, 0) == 0) return false;
            }
            return true;
        };
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (inherited(*entry)) env.push_back(*entry);
        }
        env.push_back("DISPLAY=" + displayName());
        env.push_back("NUVOLAR_HOME=" + home().string());
        env.push_back("HOME=" + (root_ / "user").string());
        env.push_back("TMPDIR=" + (root_ / "tmp").string());
        env.push_back("XDG_RUNTIME_DIR=" + (root_ / "run").string());
        env.push_back("LC_ALL=C.UTF-8");
        return env;
    }

    std::optional<Rect> geometry(const std::string& id) const
    {
        const auto place = parseXdotoolGeometry(run("xdotool getwindowgeometry --shell " + id));
        if (!place) return std::nullopt;
        return Rect{place->x, place->y, place->width, place->height};
    }

    fs::path root_;
    fs::path recorder_;
    int display_ = -1;
    pid_t xvfb_ = -1;
    pid_t bar_ = -1;
};

class ExitEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }

    // A configuration file beside the program, stored scrambled as the bar
    // keeps it.
    void writeConfiguration(std::string plain) const
    {
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        writeText(screen.home() / "nuvolar.cfg", plain);
    }

    // The bar's controls on a 640 x 480 screen, inside the panel's 1-pixel
    // border: Start at 6, 66 wide; the shutdown button 25 wide, 7 pixels
    // from the right edge; the title label ending 5 pixels left of the
    // gauge, which is 35 wide and 5 pixels left of the shutdown button.
    static constexpr int kBorder = 1;
    static constexpr int kStartLeft = kBorder + 6;
    static constexpr int kStartX = kStartLeft + 33;
    static constexpr int kShutdownLeft = kBorder + 640 - 7 - 25;
    static constexpr int kShutdownX = kShutdownLeft + 13;
    static constexpr int kLabelX = kShutdownLeft - 5 - 35 - 5 - 15;
    static constexpr int kBarMiddleY = 480 - 13;
    static constexpr int kBarTop = 480 - 27;

    BarUnderXvfb screen;
};

TEST_F(ExitEndToEnd, TheShutdownButtonSavesThenRunsTheLeaveCommandOnce)
{
    ASSERT_TRUE(screen.startBar());
    ASSERT_FALSE(fs::exists(screen.home() / "nuvolar.cfg"));

    screen.click(kShutdownX, kBarMiddleY, 1);
    ASSERT_TRUE(waitUntil([&] { return !screen.sessionLog().empty(); }));
    // Long enough for a second request or a repeated question to show.
    std::this_thread::sleep_for(1500ms);

    EXPECT_EQ(screen.sessionLog(), std::vector<std::string>{"exit saved"});
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.cfg"));
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.ini"));
    // The recorder ends nothing: the bar goes on running.
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(ExitEndToEnd, WithConfirmationOnNoSavesNothingAndRunsNothing)
{
    writeConfiguration("[info]\nversion=1.10\n[opt]\nConfirmation=1\n");
    const std::string before = readText(screen.home() / "nuvolar.cfg");
    ASSERT_TRUE(screen.startBar());

    screen.click(kShutdownX, kBarMiddleY, 1);
    const std::optional<Rect> question = screen.waitForPopup();
    ASSERT_TRUE(question.has_value()) << "no question appeared";
    screen.screenshot("exit-confirmation");
    screen.key("n");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; })) << "the question stayed open";
    std::this_thread::sleep_for(1000ms);

    EXPECT_TRUE(screen.sessionLog().empty());
    EXPECT_EQ(readText(screen.home() / "nuvolar.cfg"), before);
    EXPECT_FALSE(fs::exists(screen.home() / "nuvolar.ini"));
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(ExitEndToEnd, RightClicksOpenTheMenusAboveTheBar)
{
    ASSERT_TRUE(screen.startBar());

    screen.click(kStartX, kBarMiddleY, 3);
    std::optional<Rect> menu = screen.waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the Start button's menu did not open";
    screen.screenshot("menu-startpop");
    EXPECT_EQ(menu->x, kStartLeft);
    EXPECT_EQ(menu->bottom(), kBarTop);
    screen.key("Escape");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));

    screen.click(kShutdownX, kBarMiddleY, 3);
    menu = screen.waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the shutdown menu did not open";
    screen.screenshot("menu-pop");
    EXPECT_EQ(menu->right(), kShutdownLeft);
    EXPECT_EQ(menu->bottom(), 480);
    screen.key("Escape");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    EXPECT_TRUE(screen.sessionLog().empty());
}

TEST_F(ExitEndToEnd, ExitFromTheLabelMenuSavesAndEndsTheProgram)
{
    ASSERT_TRUE(screen.startBar());
    screen.click(kLabelX, kBarMiddleY, 3);
    ASSERT_TRUE(screen.waitForPopup().has_value()) << "the label menu did not open";
    screen.key("x");  // "E&xit Nuvolar"

    EXPECT_EQ(screen.waitForExit(), std::optional<int>(0));
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.cfg"));
    EXPECT_TRUE(fs::exists(screen.home() / "nuvolar.ini"));
    EXPECT_TRUE(screen.sessionLog().empty());
}

// The label menu opens on the right button; with "Swap Mouse Buttons" on,
// the X server maps the physical left button to the right one, so the left
// button opens it.
TEST_F(ExitEndToEnd, TheLabelMenuFollowsTheButtonSwap)
{
    ASSERT_TRUE(screen.startBar());

    screen.click(kLabelX, kBarMiddleY, 3);
    std::optional<Rect> menu = screen.waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the label menu did not open";
    screen.screenshot("menu-lblpop");
    EXPECT_EQ(menu->right(), kLabelX);
    EXPECT_EQ(menu->bottom(), kBarMiddleY);
    // "Swap Mouse Buttons" is the second line.
    screen.key("Down Down Return");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return screen.buttonsSwapped(); })) << screen.run("xmodmap -pp");

    // A second press of the same (logical) button within the double-click
    // time would be a double click, not a new press.
    std::this_thread::sleep_for(800ms);
    screen.click(kLabelX, kBarMiddleY, 1);
    menu = screen.waitForPopup();
    ASSERT_TRUE(menu.has_value()) << "the left button did not open the label menu";
    EXPECT_EQ(menu->right(), kLabelX);
    screen.screenshot("menu-lblpop-swapped");
    screen.key("Escape");
}

}  // namespace
}  // namespace nuvolar::e2e
