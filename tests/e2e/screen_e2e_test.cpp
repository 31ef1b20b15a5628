// The bar on screens other than the plain 96-dpi one: scaled 2x (by Qt's
// scale factor or by Xft.dpi), and a screen whose resolution changes while
// the bar runs. Geometry is read from the X server, in device pixels.
#include "BarSession.h"
#include "XdotoolGeometry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Nuvolar 1.10";

class ScreenEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        work_ = makeWorkDirectory("/tmp/nuvolar-screen-e2e-XXXXXX");
        ASSERT_FALSE(work_.empty());
    }
    void TearDown() override
    {
        bar_.reset();
        nested_.reset();
        display_.reset();
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    bool startDisplay(const std::string& screen)
    {
        display_ = std::make_unique<VirtualDisplay>(work_, screen);
        display_name_ = display_->name();
        return display_->ready();
    }

    // Xephyr in a window of the Xvfb: an X server whose resolution RandR can
    // change (Xvfb offers one mode only). The bar then runs on it.
    bool startNestedDisplay(const std::string& size)
    {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        nested_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xephyr", "-displayfd", std::to_string(fds[1]), "-screen", size, "-noreset",
                                     "-nolisten", "tcp"},
            std::map<std::string, std::string>{{"DISPLAY", display_->name()}}, work_ / "xephyr.log", fds[1]);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        display_name_ = ":" + number;
        return true;
    }

    void startBar(const std::map<std::string, std::string>& extra = {})
    {
        std::map<std::string, std::string> environment{{"DISPLAY", display_name_},
                                                       {"NUVOLAR_HOME", (work_ / "home").string()},
                                                       {"XDG_RUNTIME_DIR", (work_ / "runtime").string()},
                                                       {"QT_QPA_PLATFORM", "xcb"},
                                                       {"LC_ALL", "C.UTF-8"},
                                                       {"TZ", "UTC"},
                                                       {"DBUS_SESSION_BUS_ADDRESS", ""}};
        environment.insert(extra.begin(), extra.end());
        bar_ =
            std::make_unique<ChildProcess>(std::vector<std::string>{NUVOLAR_BAR_PATH}, environment, work_ / "bar.log");
    }

    // A command on the display the bar runs on (fixed texts of the test).
    std::string onBarDisplay(const std::string& command) const
    {
        return commandOutput("DISPLAY=" + display_name_ + " " + command + " 2>/dev/null");
    }

    std::vector<WindowPlace> barWindows() const
    {
        std::vector<WindowPlace> windows;
        for (const std::string& id : WindowSearch(display_name_).ofProcess(bar_->pid())) {
            if (auto place = parseXdotoolGeometry(onBarDisplay("xdotool getwindowgeometry --shell " + id))) {
                windows.push_back(*place);
            }
        }
        return windows;
    }

    std::optional<WindowPlace> barWindow() const
    {
        const std::vector<std::string> ids = WindowSearch(display_name_).named(kTitle);
        if (ids.empty()) return std::nullopt;
        return parseXdotoolGeometry(onBarDisplay("xdotool getwindowgeometry --shell " + ids.front()));
    }

    bool waitForBarAt(int x, int y, int width, int height, std::chrono::milliseconds limit = 20s) const
    {
        return waitFor(
            [&] {
                const auto bar = barWindow();
                return bar && bar->x == x && bar->y == y && bar->width == width && bar->height == height;
            },
            limit);
    }

    std::string describeBar() const
    {
        const auto bar = barWindow();
        if (!bar) return "no bar window";
        return std::to_string(bar->width) + "x" + std::to_string(bar->height) + "+" + std::to_string(bar->x) + "+" +
               std::to_string(bar->y);
    }

    void screenshot(const std::string& name) const
    {
        if (const char* directory = std::getenv("NUVOLAR_E2E_SHOTS")) {
            onBarDisplay("import -window root " + (fs::path(directory) / (name + ".png")).string());
        }
    }

    fs::path work_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> nested_;
    std::unique_ptr<ChildProcess> bar_;
    std::string display_name_;
};

// How a screen is made to count two device pixels per logical pixel.
struct Scaling {
    const char* name;
    std::map<std::string, std::string> environment;
    const char* resources;  // for xrdb, or nullptr
};

class ScaledScreenEndToEnd : public ScreenEndToEnd, public ::testing::WithParamInterface<Scaling> {};

// 2048 x 1536 device pixels at 2x are 1024 x 768 logical ones: the bar is 27
// logical (54 device) pixels high along the bottom, slides to its two
// visible rows (4 device pixels) and back, and its Start menu opens above it.
TEST_P(ScaledScreenEndToEnd, TheBarIsLaidOutInLogicalPixelsAndStaysOnTheScreen)
{
    ASSERT_TRUE(startDisplay("2048x1536x24")) << "Xvfb did not start";
    if (GetParam().resources != nullptr) {
        std::ofstream(work_ / "resources") << GetParam().resources << "\n";
        onBarDisplay("xrdb -nocpp -merge " + (work_ / "resources").string());
        ASSERT_NE(onBarDisplay("xrdb -query").find("192"), std::string::npos) << "the resource was not set";
    }
    startBar(GetParam().environment);
    ASSERT_TRUE(waitForBarAt(0, 1482, 2048, 54)) << describeBar();
    screenshot(std::string("scaled-") + GetParam().name + "-bar");

    onBarDisplay("xdotool mousemove 640 1500");
    onBarDisplay("xdotool mousemove 640 200");
    onBarDisplay("xdotool windowfocus " + VirtualDisplay::rootWindow());
    ASSERT_TRUE(waitForBarAt(0, 1532, 2048, 54, 10s)) << "slid out: " << describeBar();
    onBarDisplay("xdotool mousemove 640 1535");
    ASSERT_TRUE(waitForBarAt(0, 1482, 2048, 54, 10s)) << "back: " << describeBar();

    onBarDisplay("xdotool mousemove 60 1510 click 1");
    std::optional<WindowPlace> menu;
    waitFor(
        [&] {
            for (const WindowPlace& window : barWindows()) {
                if (window.width != 2048) menu = window;
            }
            return menu.has_value();
        },
        10s);
    ASSERT_TRUE(menu.has_value()) << "the Start menu did not open";
    screenshot(std::string("scaled-") + GetParam().name + "-menu");
    EXPECT_EQ(menu->y + menu->height, 1482) << "the menu stands on the bar";
    EXPECT_GE(menu->y, 0);
    EXPECT_GE(menu->x, 0);
    EXPECT_LT(menu->x, 60);
}

INSTANTIATE_TEST_SUITE_P(TwiceAsDense, ScaledScreenEndToEnd,
                         ::testing::Values(Scaling{"QtScaleFactor", {{"QT_SCALE_FACTOR", "2"}}, nullptr},
                                           Scaling{"XftDpi", {}, "Xft.dpi: 192"}),
                         [](const ::testing::TestParamInfo<Scaling>& param) { return param.param.name; });

TEST_F(ScreenEndToEnd, AResolutionChangeMovesTheBarToTheNewBottomEdge)
{
    ASSERT_TRUE(startDisplay("1280x1024x24")) << "Xvfb did not start";
    ASSERT_TRUE(startNestedDisplay("800x600")) << "Xephyr did not start";
    startBar();
    ASSERT_TRUE(waitForBarAt(0, 573, 800, 27)) << describeBar();

    onBarDisplay("xrandr -s 1024x768");
    EXPECT_TRUE(waitForBarAt(0, 741, 1024, 27, 10s)) << "larger: " << describeBar();
    screenshot("randr-larger");
    onBarDisplay("xrandr -s 640x480");
    EXPECT_TRUE(waitForBarAt(0, 453, 640, 27, 10s)) << "smaller: " << describeBar();
}

// Two monitors side by side on one X screen (RandR 1.5 monitors, which Xvfb
// lets a client define): the bar spans the primary one, and follows when
// the other becomes primary.
TEST_F(ScreenEndToEnd, TheBarSpansThePrimaryMonitorAndFollowsWhenAnotherBecomesPrimary)
{
    ASSERT_TRUE(startDisplay("2000x1000x24")) << "Xvfb did not start";
    onBarDisplay("xrandr --setmonitor left 1000/264x800/211+0+0 none");
    onBarDisplay("xrandr --setmonitor '*right' 1000/264x1000/264+1000+0 none");
    ASSERT_NE(onBarDisplay("xrandr --listmonitors").find("*right"), std::string::npos) << "no monitors defined";
    startBar();
    ASSERT_TRUE(waitForBarAt(1000, 973, 1000, 27)) << describeBar();
    screenshot("monitors-right-primary");

    onBarDisplay("xrandr --delmonitor left");
    onBarDisplay("xrandr --setmonitor '*left' 1000/264x800/211+0+0 none");
    EXPECT_TRUE(waitForBarAt(0, 773, 1000, 27, 10s)) << "after the left one became primary: " << describeBar();
}

}  // namespace
}  // namespace nuvolar::e2e
