/*
 * Checks the bar as the X server sees it: where its window stands, which hints it carries, how it
 * slides, that one copy runs, and what closing it leaves on disk. The fixture makes a work
 * directory, starts a display over it, then launches bar processes against both, and the tests
 * read the window through its X id. Bars of one test share the settings and runtime folders, so a
 * second launch meets the first.
 */
#include "BarSession.h"

#include "config/Scrambler.h"
#include "platform/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Nuvolar 1.10";

// A bar of its own on a display of its own: settings in a fresh
// NUVOLAR_HOME, the single-copy socket in a fresh runtime directory.
class BarEndToEnd : public ::testing::Test {
protected:
    // A fatal failure here keeps gtest from running the test body but not TearDown, which may then
    // find display_ null.
    void SetUp() override
    {
        work_ = makeWorkDirectory("/tmp/nuvolar-e2e-XXXXXX");
        ASSERT_FALSE(work_.empty());
        display_ = std::make_unique<VirtualDisplay>(work_);
        ASSERT_TRUE(display_->ready()) << "Xvfb did not start";
    }

    void TearDown() override
    {
        // Bars are clients of the display, so they are dropped while it still exists; the
        // directory goes last because it holds their logs and settings.
        bars_.clear();
        display_.reset();
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    fs::path home() const { return work_ / "home"; }
    fs::path runtime() const { return work_ / "runtime"; }

    ChildProcess& startBar()
    {
        const std::map<std::string, std::string> environment{{"DISPLAY", display_->name()},
                                                             {"NUVOLAR_HOME", home().string()},
                                                             {"XDG_RUNTIME_DIR", runtime().string()},
                                                             {"QT_QPA_PLATFORM", "xcb"},
                                                             {"LC_ALL", "C.UTF-8"},
                                                             {"TZ", "UTC"},
                                                             {"DBUS_SESSION_BUS_ADDRESS", ""}};
        // Numbered by the bars started so far: the first logs to bar0.log, a second to bar1.log.
        const fs::path log = work_ / ("bar" + std::to_string(bars_.size()) + ".log");
        bars_.push_back(std::make_unique<ChildProcess>(std::vector<std::string>{NUVOLAR_BAR_PATH}, environment, log));
        // The vector holds pointers, so this reference stays valid when a later start makes the
        // vector grow.
        return *bars_.back();
    }

    // Starts the bar and waits until its window is on the screen.
    std::string startBarAndWait()
    {
        startBar();
        std::string window;
        // A window can exist before it is mapped, so finding the title is not enough: the geometry
        // must also report it viewable.
        const bool mapped = waitFor(
            [&] {
                const auto found = display_->windowNamed(kTitle);
                if (!found) return false;
                window = *found;
                return VirtualDisplay::geometry(window).viewable;
            },
            20s);
        // EXPECT, since gtest's ASSERT macros need a function returning void. If no window was
        // found the id stays empty, which the tests check themselves.
        EXPECT_TRUE(mapped) << "the bar did not appear";
        return window;
    }

    int barTop(const std::string& window) const { return VirtualDisplay::geometry(window).y; }

    bool waitForTop(const std::string& window, int top, std::chrono::milliseconds limit) const
    {
        return waitFor([&] { return barTop(window) == top; }, limit);
    }

    fs::path work_;
    std::unique_ptr<VirtualDisplay> display_;
    std::vector<std::unique_ptr<ChildProcess>> bars_;
};

TEST_F(BarEndToEnd, BarIsADockAboveEverythingAcrossTheBottomOfTheScreen)
{
    const std::string window = startBarAndWait();
    ASSERT_FALSE(window.empty());
    const WindowGeometry g = VirtualDisplay::geometry(window);
    EXPECT_EQ(g.x, 0);
    // 453 + 27 = 480, the bottom edge of the screen.
    EXPECT_EQ(g.y, 453);
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 27);

    EXPECT_NE(VirtualDisplay::property(window, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DOCK"),
              std::string::npos);
    const std::string states = VirtualDisplay::property(window, "_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR"})
        EXPECT_NE(states.find(state), std::string::npos) << state << " in " << states;
    // 0xFFFFFFFF is the window manager hints' value for a window on all desktops.
    EXPECT_NE(VirtualDisplay::property(window, "_NET_WM_DESKTOP").find("4294967295"), std::string::npos);
    // The first field says that the decorations field counts, and the third, 0, asks for no
    // decorations.
    EXPECT_NE(VirtualDisplay::property(window, "_MOTIF_WM_HINTS").find("0x2, 0x1, 0x0"), std::string::npos)
        << "no frame";
}

// The bar stays after start-up until another window becomes active with
// the pointer away from it; from then on it follows the pointer.
TEST_F(BarEndToEnd, BarSlidesAwayFromThePointerAndBackWhenTouched)
{
    const std::string window = startBarAndWait();
    ASSERT_FALSE(window.empty());
    // Row 466 lies inside the shown bar (453 to 479) and row 100 above it, so the pointer enters
    // and then leaves.
    VirtualDisplay::run("xdotool mousemove 320 466");
    VirtualDisplay::run("xdotool mousemove 320 100");
    VirtualDisplay::run("xdotool windowfocus " + VirtualDisplay::rootWindow());
    ASSERT_TRUE(waitForTop(window, 478, 10s)) << "top " << barTop(window);

    // With its top at 478 the bar still shows rows 478 and 479, so the bottom row touches it.
    VirtualDisplay::run("xdotool mousemove 320 479");
    ASSERT_TRUE(waitForTop(window, 453, 10s)) << "top " << barTop(window);

    // Taken before xdotool runs, so the figure includes that command and the polling as well as
    // the slide. It is recorded, not checked.
    const auto left = Clock::now();
    VirtualDisplay::run("xdotool mousemove 320 200");
    ASSERT_TRUE(waitForTop(window, 478, 10s)) << "top " << barTop(window);
    const auto seconds = std::chrono::duration<double>(Clock::now() - left).count();
    RecordProperty("seconds_to_slide_out", std::to_string(seconds));
    std::printf("slid out %.2f s after the pointer left\n", seconds);
}

TEST_F(BarEndToEnd, SecondCopyEndsAndLeavesOneBar)
{
    const std::string window = startBarAndWait();
    ASSERT_FALSE(window.empty());
    // Started only once the first bar's window is up, so it is clear which copy has to give way.
    ChildProcess& second = startBar();
    const auto code = second.waitForExit(20s);
    ASSERT_TRUE(code.has_value()) << "the second copy kept running";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(display_->windowsNamed(kTitle), 1);
    EXPECT_TRUE(bars_.front()->running());
}

TEST_F(BarEndToEnd, ClosingTheBarWritesItsSettingsAndConfiguration)
{
    const std::string window = startBarAndWait();
    ASSERT_FALSE(window.empty());
    // Absent before closing, so the file found below was written by this run of the bar.
    EXPECT_FALSE(fs::exists(home() / "nuvolar.cfg"));
    display_->askToClose(window);
    const auto code = bars_.front()->waitForExit(20s);
    ASSERT_TRUE(code.has_value()) << "the bar did not close";
    EXPECT_EQ(*code, 0);

    ASSERT_TRUE(fs::exists(home() / "nuvolar.ini"));
    ASSERT_TRUE(fs::exists(home() / "nuvolar.cfg"));
    // The bar's files are scrambled on disk; ProfileFile reads the plain copy made in the work
    // directory.
    const fs::path plain = work_ / "settings.txt";
    ASSERT_TRUE(config::unscrambleFile(home() / "nuvolar.ini", plain).ok());
    const auto settings = platform::ProfileFile::load(plain);
    EXPECT_EQ(settings.get("opt", "Autoload"), (home() / "nuvolar.cfg").string());
    const fs::path configuration = work_ / "configuration.txt";
    ASSERT_TRUE(config::unscrambleFile(home() / "nuvolar.cfg", configuration).ok());
    EXPECT_EQ(platform::ProfileFile::load(configuration).get("info", "version"), "1.10");
}

}  // namespace
}  // namespace nuvolar::e2e
