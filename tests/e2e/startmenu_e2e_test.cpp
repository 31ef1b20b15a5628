// The Start menu and launching end to end: the real program on its own Xvfb
// screen (640 x 480) with a private Windows directory holding a
// configuration, driven with xdotool. The entries run a small probe script
// that writes down its working directory, its process number and its
// arguments. Set NUVOLAR_E2E_SHOTS to a directory to keep the screenshots.
#include "BarSession.h"

#include "config/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

#ifdef NUVOLAR_BAR_PATH
const char* const kBinary = NUVOLAR_BAR_PATH;
#else
const char* const kBinary = "";
#endif

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// Inside the Start button on the bar's resting place.
constexpr int kStartX = 30;
constexpr int kBarMiddleY = kScreenHeight - 13;

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
{
    return waitFor(condition, limit, 25ms);
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> readLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::istringstream in(readText(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

struct Window {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
    int bottom() const { return y + height; }
    bool operator==(const Window& other) const { return id == other.id; }
};

// What a probe run wrote: its working directory, process number and arguments.
struct ProbeRecord {
    std::string directory;
    long pid = 0;
    std::vector<std::string> arguments;
};

// The program on a display of its own, in a scratch directory with the
// Windows directory, the probe script and the probes' records.
class StartMenuScreen {
public:
    StartMenuScreen()
    {
        char pattern[] = "/tmp/nv-startmenu-e2e-XXXXXX";
        root_ = ::mkdtemp(pattern);
        for (const char* sub : {"home", "tmp", "run", "user", "work", "records"}) fs::create_directories(root_ / sub);
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        // The probe names its record after its first argument.
        const fs::path records = root_ / "records";
        writeText(probe(), "#!/bin/sh\n"
                           "out='" + records.string() + "'/\"$1\"\n"
                           "{ pwd -P; echo $$; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                           "mv \"$out.part\" \"$out\"\n");
        fs::permissions(probe(), fs::perms::owner_all);
    }
    ~StartMenuScreen()
    {
        bar_.reset();
        display_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path home() const { return root_ / "home"; }
    fs::path work() const { return root_ / "work"; }
    fs::path probe() const { return root_ / "probe.sh"; }

    std::optional<ProbeRecord> record(const std::string& name) const
    {
        const fs::path file = root_ / "records" / name;
        if (!fs::exists(file)) return std::nullopt;
        const std::vector<std::string> lines = readLines(file);
        if (lines.size() < 2) return std::nullopt;
        ProbeRecord found{lines[0], std::atol(lines[1].c_str()), {lines.begin() + 2, lines.end()}};
        return found;
    }
    std::optional<ProbeRecord> waitForRecord(const std::string& name) const
    {
        std::optional<ProbeRecord> found;
        waitUntil([&] { return (found = record(name)).has_value(); });
        return found;
    }

    // A configuration as the bar keeps it: scrambled, beside the program.
    void writeConfiguration(std::string plain) const
    {
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        writeText(home() / "nuvolar.cfg", plain);
    }

    bool startDisplay()
    {
        display_ = std::make_unique<VirtualDisplay>(root_);
        return display_->ready();
    }

    bool startBar()
    {
        const std::map<std::string, std::string> environment{
            {"DISPLAY", display_->name()},      {"NUVOLAR_HOME", home().string()},
            {"HOME", (root_ / "user").string()}, {"TMPDIR", (root_ / "tmp").string()},
            {"XDG_RUNTIME_DIR", (root_ / "run").string()}, {"QT_QPA_PLATFORM", "xcb"},
            {"LC_ALL", "C.UTF-8"},              {"TZ", "UTC"}};
        bar_ = std::make_unique<ChildProcess>(std::vector<std::string>{kBinary}, environment, root_ / "bar.log");
        return waitUntil([this] { return barWindow().has_value(); }, 20s);
    }
    bool barRunning() const { return bar_ && bar_->running(); }

    std::string run(const std::string& command) const
    {
        return commandOutput("DISPLAY=" + display_->name() + " " + command + " 2>/dev/null");
    }

    std::vector<Window> programWindows() const
    {
        std::vector<Window> windows;
        std::istringstream ids(run("xdotool search --onlyvisible --pid " + std::to_string(bar_->pid())));
        for (std::string id; std::getline(ids, id);) {
            if (auto window = geometry(id)) windows.push_back(*window);
        }
        return windows;
    }
    std::optional<Window> barWindow() const
    {
        for (const Window& window : programWindows()) {
            if (window.width == kScreenWidth && window.bottom() == kScreenHeight && window.height < 40) return window;
        }
        return std::nullopt;
    }
    // A window of the program that is neither the bar nor one of `known`.
    std::optional<Window> waitForNewWindow(const std::vector<Window>& known = {}) const
    {
        std::optional<Window> found;
        waitUntil([&] {
            for (const Window& window : programWindows()) {
                const bool isKnown = std::find(known.begin(), known.end(), window) != known.end();
                if (window.width != kScreenWidth && !isKnown) {
                    found = window;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    bool onlyTheBarShows() const
    {
        return waitUntil([this] { return programWindows().size() == 1; });
    }
    std::string windowName(const Window& window) const
    {
        std::string name = run("xdotool getwindowname " + window.id);
        while (!name.empty() && name.back() == '\n') name.pop_back();
        return name;
    }

    void click(int x, int y) const
    {
        run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }
    void key(const std::string& names) const { run("xdotool key --delay 60 " + names); }
    void screenshot(const std::string& name) const
    {
        const char* directory = std::getenv("NUVOLAR_E2E_SHOTS");
        if (directory == nullptr) return;
        run("import -window root " + (fs::path(directory) / (name + ".png")).string());
    }

private:
    std::optional<Window> geometry(const std::string& id) const
    {
        std::istringstream in(run("xdotool getwindowgeometry --shell " + id));
        Window window{id};
        int found = 0;
        for (std::string line; std::getline(in, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            if (key == "X") window.x = value, ++found;
            if (key == "Y") window.y = value, ++found;
            if (key == "WIDTH") window.width = value, ++found;
            if (key == "HEIGHT") window.height = value, ++found;
        }
        if (found != 4) return std::nullopt;
        return window;
    }

    fs::path root_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> bar_;
};

class StartMenuEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }

    // One program group "&Tools" whose first entry runs the probe with
    // words to split and a working directory given with a trailing slash,
    // and whose second entry names a program that does not exist.
    void writeToolsConfiguration() const
    {
        screen.writeConfiguration("[info]\nversion=1.10\n"
                                  "[menus]\n2=&Tools\n"
                                  "[MI]\nm20=&Probe\nm21=&Missing\n"
                                  "[CL]\nm20=" + screen.probe().string() + " menu \"two words\" $HOME\n"
                                  "m21=/nowhere/at/all/missing.exe\n"
                                  "[WD]\nm20=" + screen.work().string() + "/\n");
    }

    std::optional<Window> openStartMenu() const
    {
        screen.click(kStartX, kBarMiddleY);
        return screen.waitForNewWindow();
    }

    StartMenuScreen screen;
};

TEST_F(StartMenuEndToEnd, ClickingThroughTheMenuRunsTheEntryWithItsArgumentsAndDirectory)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());
    const std::optional<Window> bar = screen.barWindow();

    const std::optional<Window> menu = openStartMenu();
    ASSERT_TRUE(menu.has_value()) << "the Start menu did not open";
    screen.screenshot("startmenu-open");
    EXPECT_EQ(menu->bottom(), bar->y) << "the menu stands on the bar";
    EXPECT_LT(menu->x, kStartX);

    // The first line is "&Tools"; a click opens its submenu at once.
    screen.click(menu->x + 20, menu->y + 10);
    const std::optional<Window> tools = screen.waitForNewWindow({*menu});
    ASSERT_TRUE(tools.has_value()) << "the group did not open";
    screen.screenshot("startmenu-tools");
    EXPECT_GT(tools->x, menu->x + 20);
    screen.click(tools->x + 20, tools->y + 10);

    const std::optional<ProbeRecord> ran = screen.waitForRecord("menu");
    ASSERT_TRUE(ran.has_value()) << "the probe did not run";
    EXPECT_EQ(ran->directory, fs::canonical(screen.work()).string());
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"menu", "two words", "$HOME"}));
    EXPECT_TRUE(screen.onlyTheBarShows()) << "the menus closed";
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(StartMenuEndToEnd, AMissingProgramIsExplainedInAMessageBox)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());

    const std::optional<Window> menu = openStartMenu();
    ASSERT_TRUE(menu.has_value()) << "the Start menu did not open";
    // The keyboard this time: "&Tools", then "&Missing".
    screen.key("t m");
    const std::optional<Window> box = screen.waitForNewWindow();
    ASSERT_TRUE(box.has_value()) << "no message appeared";
    std::this_thread::sleep_for(300ms);
    screen.screenshot("startmenu-missing-program");
    EXPECT_EQ(screen.windowName(*box), "Nuvolar 1.10");
    EXPECT_FALSE(screen.record("menu").has_value());

    screen.key("Return");
    EXPECT_TRUE(screen.onlyTheBarShows()) << "OK closes the message";
    EXPECT_TRUE(screen.barRunning());
}

TEST_F(StartMenuEndToEnd, EscapeClosesTheMenuAndNothingRuns)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());
    ASSERT_TRUE(openStartMenu().has_value());
    screen.key("t Escape Escape");
    EXPECT_TRUE(screen.onlyTheBarShows());
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(screen.record("menu").has_value());
}

TEST_F(StartMenuEndToEnd, ASecondClickOnStartClosesTheMenu)
{
    writeToolsConfiguration();
    ASSERT_TRUE(screen.startBar());
    ASSERT_TRUE(openStartMenu().has_value());
    screen.click(kStartX, kBarMiddleY);
    EXPECT_TRUE(screen.onlyTheBarShows());
    // The click is not handed on to the button, which would open it again.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(screen.programWindows().size(), 1u);
}

TEST_F(StartMenuEndToEnd, TheStartUpGroupRunsInSlotOrderWhenTheBarStarts)
{
    // The second entry is password protected: entries run by a load are
    // never asked for.
    const std::string probe = screen.probe().string();
    screen.writeConfiguration("[info]\nversion=1.10\n"
                              "[MI]\ns0=First\ns1=Second\ns2=Third\n"
                              "[CL]\ns0=" + probe + " startup0\ns1=" + probe + " startup1\ns2=" + probe + " startup2\n"
                              "[PS]\ns1=1\n"
                              "[Pass]\nPass=secret\n");
    ASSERT_TRUE(screen.startBar());

    std::vector<ProbeRecord> runs;
    for (const char* name : {"startup0", "startup1", "startup2"}) {
        const std::optional<ProbeRecord> ran = screen.waitForRecord(name);
        ASSERT_TRUE(ran.has_value()) << name << " did not run";
        runs.push_back(*ran);
    }
    // Each start returns once its program runs, so the kernel hands out
    // the process numbers in the order of the starts.
    EXPECT_LT(runs[0].pid, runs[1].pid);
    EXPECT_LT(runs[1].pid, runs[2].pid);
    EXPECT_TRUE(screen.onlyTheBarShows()) << "no password question";
}

}  // namespace
}  // namespace nuvolar::e2e
