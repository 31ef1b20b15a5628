#pragma once

// The real program on its own Xvfb screen (640 x 480) with a private
// Windows directory, driven with xdotool, and a small probe script that
// programs started by the bar run: it writes down its working directory,
// its process number and its arguments. Set NUVOLAR_E2E_SHOTS to a directory
// to keep the screenshots.
#include "BarSession.h"
#include "XdotoolGeometry.h"

#include "config/Scrambler.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace nuvolar::e2e {

namespace fs = std::filesystem;

#ifdef NUVOLAR_BAR_PATH
inline const char* const kBinary = NUVOLAR_BAR_PATH;
#else
inline const char* const kBinary = "";
#endif

#ifdef NUVOLAR_CFG_PATH
inline const char* const kConfigTool = NUVOLAR_CFG_PATH;
#else
inline const char* const kConfigTool = "";
#endif

#ifdef NUVOLAR_DOUBLE_CLICK_INTERVAL_PATH
inline const char* const kDoubleClickIntervalProgram = NUVOLAR_DOUBLE_CLICK_INTERVAL_PATH;
#else
inline const char* const kDoubleClickIntervalProgram = "";
#endif

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
// The shutdown button, 25 wide, 7 pixels from the right edge inside the
// panel's 1-pixel border; the title label 15 pixels into it from its right
// end, which is 5 pixels left of the gauge (35 wide), itself 5 pixels left
// of the shutdown button.
inline constexpr int kShutdownX = 1 + kScreenWidth - 7 - 25 + 13;
inline constexpr int kLabelX = 1 + kScreenWidth - 7 - 25 - 5 - 35 - 5 - 15;
// Inside the Start button on the bar's resting place.
inline constexpr int kStartX = 30;
inline constexpr int kBarMiddleY = kScreenHeight - 13;

inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
{
    return waitFor(condition, limit, 25ms);
}

inline std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> readLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::istringstream in(readText(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

struct Window {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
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
class ProbeScreen {
public:
    ProbeScreen()
    {
        char pattern[] = "/tmp/nv-probe-e2e-XXXXXX";
        root_ = ::mkdtemp(pattern);
        for (const char* sub : {"home", "tmp", "run", "user", "work", "records"}) fs::create_directories(root_ / sub);
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        // The probe names its record after its first argument.
        const fs::path records = root_ / "records";
        writeText(probe(), "#!/bin/sh\n"
                           "out='" +
                               records.string() +
                               "'/\"$1\"\n"
                               "{ pwd -P; echo $$; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                               "mv \"$out.part\" \"$out\"\n");
        fs::permissions(probe(), fs::perms::owner_all);
    }
    ~ProbeScreen()
    {
        bar_.reset();
        windowManager_.reset();
        display_.reset();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path home() const { return root_ / "home"; }
    fs::path work() const { return root_ / "work"; }
    fs::path probe() const { return root_ / "probe.sh"; }
    fs::path probeDirectory() const { return root_; }
    fs::path root() const { return root_; }
    const std::string& displayName() const { return display_->name(); }
    const WindowSearch& windows() const { return display_->windows(); }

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

    // A configuration with the Start menu a classic configuration held:
    // "&Help", then "&Accessories" (Calculator, Notepad, Write, Character
    // Map, Paintbrush), "&Main" (Print Manager, File Manager, MS-DOS Prompt)
    // and "&Games" (Solitaire, Minesweeper), for tests that walk its groups.
    void writeClassicConfiguration() const
    {
        const std::string help = (fs::path(program_).parent_path() / "nuvolar.hlp").string();
        writeConfiguration("[info]\nversion=1.10\n[menus]\n2=&Accessories\n3=&Main\n4=&Games\n"
                           "[MI]\n00=&Help\nm20=Calculator\nm21=Notepad\nm22=Write\nm23=Character Map\n"
                           "m24=Paintbrush\nm30=Print Manager\nm31=File Manager\nm32=MS-DOS Prompt\nm40=Solitaire\n"
                           "m41=Minesweeper\n[CL]\n00=" +
                           help +
                           "\nm20=CALC.EXE\nm21=NOTEPAD.EXE\nm22=WRITE.EXE\nm23=CHARMAP.EXE\nm24=PBRUSH.EXE\n"
                           "m30=PRINTMAN.EXE\nm31=WINFILE.EXE\nm32=COMMAND.COM\nm40=SOL.EXE\nm41=WINMINE.EXE\n");
    }

    // The program to start instead of the build's (an installed copy), and
    // variables added to its environment.
    void setProgram(fs::path program) { program_ = std::move(program); }
    void setVariable(const std::string& name, const std::string& value) { extraEnvironment[name] = value; }

    bool startDisplay()
    {
        display_ = std::make_unique<VirtualDisplay>(root_);
        return display_->ready();
    }

    // A light window manager that frames the program's dialogs (openbox);
    // true once it has announced itself on the root window.
    bool startWindowManager()
    {
        windowManager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"},
                                                        std::map<std::string, std::string>{
                                                            {"DISPLAY", display_->name()},
                                                            {"HOME", (root_ / "user").string()},
                                                        },
                                                        root_ / "openbox.log");
        return waitUntil(
            [this] { return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; });
    }

    // The window manager's frame around a program window, from the frame
    // widths it announces (EWMH _NET_FRAME_EXTENTS: left, right, top, bottom)
    // around the client area's place on the screen (xwininfo's: xdotool's
    // position of a framed window is off by the frame).
    std::optional<Window> frameOf(const Window& window) const
    {
        const WindowGeometry client = VirtualDisplay::geometry(window.id);
        const std::string extents = run("xprop -id " + window.id + " _NET_FRAME_EXTENTS");
        const auto equals = extents.find('=');
        if (equals == std::string::npos) return std::nullopt;
        int left = 0, right = 0, top = 0, bottom = 0;
        if (std::sscanf(extents.c_str() + equals + 1, " %d , %d , %d , %d", &left, &right, &top, &bottom) != 4) {
            return std::nullopt;
        }
        return Window{window.id, client.x - left, client.y - top, client.width + left + right,
                      client.height + top + bottom};
    }

    // `path`: directories put before the inherited PATH of the bar;
    // `extra`: more of the bar's environment.
    bool startBar(const std::string& path = {}, const std::map<std::string, std::string>& extra = {})
    {
        launchBar(path, extra);
        return waitUntil([this] { return barWindow().has_value(); }, 20s);
    }
    // Starts the bar without waiting for it to show (a start-up question
    // may come first).
    void launchBar(const std::string& path = {}, const std::map<std::string, std::string>& extra = {})
    {
        bar_ = std::make_unique<ChildProcess>(std::vector<std::string>{program_.string()}, barEnvironment(path, extra),
                                              root_ / "bar.log");
    }
    // What the bar runs with: its own display and folders.
    std::map<std::string, std::string> barEnvironment(const std::string& path = {},
                                                      const std::map<std::string, std::string>& extra = {}) const
    {
        std::map<std::string, std::string> environment{{"DISPLAY", display_->name()},
                                                       {"NUVOLAR_HOME", home().string()},
                                                       {"HOME", (root_ / "user").string()},
                                                       {"TMPDIR", (root_ / "tmp").string()},
                                                       {"XDG_RUNTIME_DIR", (root_ / "run").string()},
                                                       {"QT_QPA_PLATFORM", "xcb"},
                                                       {"LC_ALL", "C.UTF-8"},
                                                       {"TZ", "UTC"},
                                                       // No session bus unless a test gives its own: a
                                                       // bar under test never joins the tester's session
                                                       // (its notification area would serve it).
                                                       {"DBUS_SESSION_BUS_ADDRESS", ""}};
        for (const auto& [name, value] : extraEnvironment) environment[name] = value;
        if (!path.empty()) {
            const char* inherited = std::getenv("PATH");
            environment["PATH"] = path + ":" + (inherited ? inherited : "/usr/bin:/bin");
        }
        for (const auto& [name, value] : extra) environment[name] = value;
        return environment;
    }
    // Ends the X server under the bar, as a crash or a logout would.
    void stopDisplay()
    {
        windowManager_.reset();
        display_.reset();
    }
    // Starts the bar and waits for the message or dialog its start-up shows,
    // once it takes keys. The splash window shows first; the box is the
    // window with a title.
    std::optional<Window> startAndWaitForABox()
    {
        launchBar();
        std::optional<Window> box;
        waitUntil([&] {
            for (const Window& window : programWindows()) {
                const std::string name = windowName(window);
                if (window.width != kScreenWidth && name != "nuvolar" && !name.empty()) box = window;
            }
            return box.has_value();
        });
        if (box && !waitForKeys(*box)) return std::nullopt;
        return box;
    }
    bool barRunning() const { return bar_ && bar_->running(); }
    pid_t barPid() const { return bar_ ? bar_->pid() : -1; }
    std::optional<int> waitForBarExit(std::chrono::milliseconds limit) const { return bar_->waitForExit(limit); }
    // The program's exit code once it has ended by itself within `limit`.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = 10s)
    {
        return bar_ ? bar_->waitForExit(limit) : std::nullopt;
    }
    // The saved configuration as `nuvolar-cfg show` describes it.
    std::string shownConfiguration() const
    {
        return commandOutput(std::string(kConfigTool) + " show " + (home() / "nuvolar.cfg").string());
    }
    // The configuration as the bar saved it, unscrambled.
    std::string savedConfiguration() const
    {
        std::string plain = readText(home() / "nuvolar.cfg");
        config::scrambleBuffer(plain, config::ScrambleDirection::Unscramble);
        return plain;
    }

    // More variables for the bar's environment (a test's own system bus).
    std::map<std::string, std::string> extraEnvironment;

    std::string run(const std::string& command) const
    {
        return commandOutput("DISPLAY=" + display_->name() + " " + command + " 2>/dev/null");
    }

    std::vector<Window> programWindows() const
    {
        std::vector<Window> windows;
        for (const std::string& id : display_->windows().ofProcess(bar_->pid())) {
            if (auto window = geometry(id)) windows.push_back(*window);
        }
        return windows;
    }
    // The program's window of that name, once it shows (for up to 10 s).
    std::optional<Window> waitForWindowNamed(const std::string& name) const
    {
        std::optional<Window> found;
        waitUntil([&] {
            for (const Window& window : programWindows()) {
                if (windowName(window) == name) found = window;
            }
            return found.has_value();
        });
        return found;
    }
    std::optional<Window> barWindow() const
    {
        for (const Window& window : programWindows()) {
            if (window.width == kScreenWidth && window.bottom() == kScreenHeight && window.height < 40) return window;
        }
        return std::nullopt;
    }
    // A window of the program that is neither the bar nor one of `known`.
    std::optional<Window> waitForNewWindow(const std::vector<Window>& known = {},
                                           std::chrono::milliseconds limit = 10s) const
    {
        std::optional<Window> found;
        waitUntil(
            [&] {
            for (const Window& window : programWindows()) {
                const bool isKnown = std::find(known.begin(), known.end(), window) != known.end();
                if (window.width != kScreenWidth && !isKnown) {
                    found = window;
                    return true;
                }
            }
            return false;
            },
            limit);
        return found;
    }
    // A new window (as waitForNewWindow) once keys typed reach it: a dialog
    // gets the input focus only after it is mapped.
    std::optional<Window> waitForNewWindowWithKeys(const std::vector<Window>& known = {}) const
    {
        std::optional<Window> found = waitForNewWindow(known);
        if (found && !waitForKeys(*found)) return std::nullopt;
        return found;
    }
    bool waitForKeys(const Window& window) const
    {
        return waitUntil([&] { return windows().takesKeys(window.id); });
    }

    // True once the bar has dealt with everything sent to it before now: it
    // opens its label menu for a click sent now, and that closes again. The
    // X server hands the bar its events in order, and the bar handles them
    // one after the other; what an earlier event started (a program, a
    // message) has happened by then.
    bool barHasCaughtUp(std::chrono::milliseconds limit = 10s) const
    {
        if (!waitPastDoubleClick()) return false;
        const std::vector<Window> before = programWindows();
        click(kLabelX, kBarMiddleY, 3);
        const std::optional<Window> menu = waitForNewWindow(before, limit);
        if (!menu || !waitForKeys(*menu)) return false;
        key("Escape");
        return waitUntil([&] { return programWindows().size() == before.size(); });
    }

    // True once no probe runs any more: what a probe that the bar started
    // writes is there then. The bar's start of a program returns once the
    // program runs, so one it started is found here.
    bool probesFinished() const
    {
        return waitUntil([this] { return processesRunning(probe()) == 0; });
    }

    // Qt's double-click interval on this display, as the bar's toolkit
    // applies it (nuvolar_double_click_interval asks Qt there).
    std::optional<std::chrono::milliseconds> doubleClickInterval() const
    {
        if (!doubleClickInterval_) {
            const std::string shown =
                run("QT_QPA_PLATFORM=xcb " + std::string(kDoubleClickIntervalProgram));
            if (shown.empty() || std::isdigit(static_cast<unsigned char>(shown.front())) == 0) return std::nullopt;
            doubleClickInterval_ = std::chrono::milliseconds(std::atoi(shown.c_str()));
        }
        return doubleClickInterval_;
    }
    // Waits until a press is a new one, not the second of a double click:
    // just past the double-click interval since the last click. Qt compares
    // the X server's time stamps of the presses, and those follow the
    // clicks sent here. False when the interval is not known.
    bool waitPastDoubleClick() const
    {
        const std::optional<std::chrono::milliseconds> interval = doubleClickInterval();
        if (!interval) return false;
        std::this_thread::sleep_until(lastClick_ + *interval + 20ms);
        return true;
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

    // The program's window of exactly that size, once it shows.
    std::optional<Window> windowOfSize(int width, int height) const
    {
        std::optional<Window> found;
        waitUntil([&] {
            for (const Window& window : programWindows()) {
                if (window.width == width && window.height == height) found = window;
            }
            return found.has_value();
        });
        return found;
    }

    // "E&xit Nuvolar" from the label menu, with `known` windows already on
    // the screen besides the menu: true once the bar has ended.
    bool exitFromLabelMenu(const std::vector<Window>& known) const
    {
        click(kLabelX, kBarMiddleY, 3);
        if (!waitForNewWindow(known).has_value()) return false;
        key("x");
        return waitUntil([this] { return !barRunning(); });
    }

    // The label menu's "&Configuration", "Se&tup...": the setup dialog.
    std::optional<Window> openSetup() const
    {
        click(kLabelX, kBarMiddleY, 3);
        if (!waitForNewWindow().has_value()) return std::nullopt;
        key("c t");
        return windowOfSize(530, 387);
    }

    // The Run dialog's match list, a window of its own beside `dialog`,
    // once the typed text has brought it up.
    std::optional<Window> waitForMatchList(const Window& dialog) const
    {
        std::optional<Window> list;
        waitUntil([&] {
            for (const Window& window : programWindows()) {
                if (!(window == dialog) && window.width < kScreenWidth) list = window;
            }
            return list.has_value();
        });
        return list;
    }

    // Start, then "&Run...": the Run dialog, as a window of its own.
    std::optional<Window> openRunDialog() const
    {
        click(kStartX, kBarMiddleY);
        const std::optional<Window> menu = waitForNewWindow();
        if (!menu) return std::nullopt;
        key("r");
        std::optional<Window> dialog;
        waitUntil([&] {
            for (const Window& window : programWindows()) {
                if (windowName(window) == "Run") {
                    dialog = window;
                    return true;
                }
            }
            return false;
        });
        return dialog;
    }

    void click(int x, int y, int button = 1) const
    {
        run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " + std::to_string(button));
        lastClick_ = Clock::now();
    }
    void key(const std::string& names) const { run("xdotool key --delay 60 " + names); }
    // Each key pressed and let go at once. Super alone is a tap to the bar
    // only when it comes up within the click time by the X server's clock;
    // the pause key() makes between press and release, stretched on a busy
    // machine, could make it a hold.
    void tap(const std::string& names) const { run("xdotool key --delay 0 " + names); }
    // Types `text` into the focused window; the text is quoted for the shell
    // that runs xdotool here, in the test only.
    void type(const std::string& text) const { run("xdotool type --delay 20 '" + text + "'"); }
    // Once the screen has stopped changing (two pictures in a row the
    // same: a window just mapped is painted a moment later), for up to 2 s.
    void screenshot(const std::string& name) const
    {
        const char* directory = std::getenv("NUVOLAR_E2E_SHOTS");
        if (directory == nullptr) return;
        const std::string file = (fs::path(directory) / (name + ".png")).string();
        std::string previous;
        waitUntil(
            [&] {
                run("import -window root " + file);
                std::string picture = readText(file);
                const bool settled = !picture.empty() && picture == previous;
                previous = std::move(picture);
                return settled;
            },
            2s);
    }

private:
    std::optional<Window> geometry(const std::string& id) const
    {
        const auto place = parseXdotoolGeometry(run("xdotool getwindowgeometry --shell " + id));
        if (!place) return std::nullopt;
        return Window{id, place->x, place->y, place->width, place->height};
    }

    fs::path root_;
    fs::path program_ = kBinary;
    mutable Clock::time_point lastClick_;
    mutable std::optional<std::chrono::milliseconds> doubleClickInterval_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> bar_;
};

}  // namespace nuvolar::e2e
