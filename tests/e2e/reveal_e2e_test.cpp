// Finding the bar, end to end: the strip a slid-out bar leaves on the
// screen at scales 1, 1.5 and 2 (QT_SCALE_FACTOR and Xft.dpi), under openbox
// and on a bare X server, brought back from each of its device rows, the
// screen's last one included; and "Stay visible", which keeps the bar and
// the screen's bottom edge, so that a maximised window ends above it.
// Geometry is read from the X server, in device pixels.
#include "BarSession.h"

#include "config/Scrambler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Nuvolar 1.10";

struct Screen {
    const char* name;
    const char* size;  // Xvfb's WIDTHxHEIGHTxDEPTH
    int width;
    int height;
    std::map<std::string, std::string> environment;
    const char* resources;  // for xrdb, or nullptr
    bool windowManager;
};

class RevealEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(NUVOLAR_BAR_PATH)) GTEST_SKIP() << "the program is not built";
        work_ = makeWorkDirectory("/tmp/nuvolar-reveal-e2e-XXXXXX");
        ASSERT_FALSE(work_.empty());
    }
    void TearDown() override
    {
        other_.reset();
        bar_.reset();
        windowManager_.reset();
        display_.reset();
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    void startScreen(const Screen& screen)
    {
        display_ = std::make_unique<VirtualDisplay>(work_, screen.size);
        ASSERT_TRUE(display_->ready()) << "Xvfb did not start";
        if (screen.resources != nullptr) {
            std::ofstream(work_ / "resources") << screen.resources << "\n";
            run("xrdb -nocpp -merge " + (work_ / "resources").string());
        }
        if (screen.windowManager) {
            windowManager_ = std::make_unique<ChildProcess>(
                std::vector<std::string>{"openbox"},
                std::map<std::string, std::string>{{"DISPLAY", display_->name()}, {"HOME", work_.string()}},
                work_ / "openbox.log");
            ASSERT_TRUE(waitFor([this] { return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                                                std::string::npos; },
                                10s))
                << "openbox did not start";
        }
    }

    void startBar(const std::map<std::string, std::string>& extra, const std::string& options = {})
    {
        std::string plain = "[info]\nversion=1.10\n[opt]\n" + options;
        config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
        std::ofstream(work_ / "home" / "nuvolar.cfg", std::ios::binary) << plain;
        std::map<std::string, std::string> environment{{"DISPLAY", display_->name()},
                                                       {"NUVOLAR_HOME", (work_ / "home").string()},
                                                       {"HOME", work_.string()},
                                                       {"XDG_RUNTIME_DIR", (work_ / "runtime").string()},
                                                       {"QT_QPA_PLATFORM", "xcb"},
                                                       {"LC_ALL", "C.UTF-8"},
                                                       {"TZ", "UTC"}};
        environment.insert(extra.begin(), extra.end());
        bar_ = std::make_unique<ChildProcess>(std::vector<std::string>{NUVOLAR_BAR_PATH}, environment, work_ / "bar.log");
        ASSERT_TRUE(waitFor([this] { return barId().has_value(); }, 20s)) << "the bar did not show";
    }

    std::string run(const std::string& command) const
    {
        return commandOutput("DISPLAY=" + display_->name() + " " + command + " 2>/dev/null");
    }
    std::optional<std::string> barId() const
    {
        const std::vector<std::string> ids = display_->windows().named(kTitle);
        if (ids.empty()) return std::nullopt;
        return ids.front();
    }
    WindowGeometry bar() const { return VirtualDisplay::geometry(barId().value()); }
    bool waitForBarTop(int top) const
    {
        return waitFor([&] { return bar().y == top; }, 10s);
    }
    void pointerTo(int x, int y) const { run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)); }

    // The bar slides out as after a closed dialog: it was the active window,
    // the pointer is above it, another window (the desktop) takes the keyboard.
    void leaveBar(int height) const
    {
        run("xdotool windowfocus --sync " + barId().value());
        pointerTo(100, height / 4);
        run("xdotool windowfocus " + VirtualDisplay::rootWindow());
    }
    ::testing::AssertionResult slideOut(int height, int slidOutTop) const
    {
        leaveBar(height);
        if (waitForBarTop(slidOutTop)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "slid out to " << bar().y << ", not " << slidOutTop;
    }

    fs::path work_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> bar_;
    std::unique_ptr<ChildProcess> other_;
};

class RevealStripEndToEnd : public RevealEndToEnd, public ::testing::WithParamInterface<Screen> {};

// Slid out, at least two device rows of the bar stay on the screen, the
// last row among them; the pointer on any of them brings the bar back,
// also where Qt last saw it (it passes on no move to that very place).
TEST_P(RevealStripEndToEnd, EveryRowOfTheStripBringsTheBarBack)
{
    const Screen& screen = GetParam();
    startScreen(screen);
    startBar(screen.environment);
    const WindowGeometry shown = bar();
    ASSERT_GE(shown.width, screen.width);
    ASSERT_GE(shown.y + shown.height, screen.height) << "the shown bar leaves the last row to the desktop";

    // The pointer rests on the bar's last row, then leaves it upwards.
    pointerTo(300, screen.height - 1);
    pointerTo(300, screen.height - 1 - shown.height);
    ASSERT_TRUE(waitFor([&] { return bar().y == shown.y; }, 10s));
    leaveBar(screen.height);
    ASSERT_TRUE(waitFor([&] { return bar().y > shown.y; }, 10s)) << "the bar did not slide out";
    const int slidOutTop = bar().y;  // not animated: there at once
    ASSERT_GE(screen.height - slidOutTop, 2) << "fewer than two device rows stay on the screen";
    display_->screenshot(std::string("reveal-") + screen.name);

    // The last row, where the pointer was last seen, then every other row.
    pointerTo(300, screen.height - 1);
    EXPECT_TRUE(waitForBarTop(shown.y)) << "the last row, where the pointer was before, brought nothing";
    for (int row = slidOutTop; row < screen.height - 1; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(slideOut(screen.height, slidOutTop));
        pointerTo(400 + row % 7, row);
        EXPECT_TRUE(waitForBarTop(shown.y)) << "row " << row << " brought nothing";
    }
}

const Screen kScreens[] = {
    {"Scale1", "1024x768x24", 1024, 768, {}, nullptr, true},
    {"Scale1Bare", "1024x768x24", 1024, 768, {}, nullptr, false},
    {"Scale1point5", "1024x768x24", 1024, 768, {{"QT_SCALE_FACTOR", "1.5"}}, nullptr, true},
    {"Scale2", "2048x1536x24", 2048, 1536, {{"QT_SCALE_FACTOR", "2"}}, nullptr, true},
    {"XftDpi192", "2048x1536x24", 2048, 1536, {}, "Xft.dpi: 192", true},
};

INSTANTIATE_TEST_SUITE_P(Scales, RevealStripEndToEnd, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) { return param.param.name; });

// _NET_WM_STATE's request to maximise a window (EWMH: action 1 adds).
void maximise(const VirtualDisplay& display, const std::string& window)
{
    const auto id = static_cast<xcb_window_t>(std::stoul(window, nullptr, 0));
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = display.windows().atom("_NET_WM_STATE");
    message.data.data32[0] = 1;
    message.data.data32[1] = display.windows().atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = display.windows().atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = 1;
    xcb_connection_t* connection = display.windows().connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

class StayVisibleEndToEnd : public RevealEndToEnd, public ::testing::WithParamInterface<Screen> {};

// With "Stay visible" the bar reserves the screen's bottom edge
// (_NET_WM_STRUT_PARTIAL, _NET_WM_STRUT): a maximised window ends above it,
// and the bar stays when the keyboard goes elsewhere.
TEST_P(StayVisibleEndToEnd, AMaximisedWindowEndsAboveTheBarThatStays)
{
    const Screen& screen = GetParam();
    startScreen(screen);
    startBar(screen.environment, "Stay visible=1\n");
    const WindowGeometry shown = bar();
    const std::string strut = VirtualDisplay::property(barId().value(), "_NET_WM_STRUT_PARTIAL");
    EXPECT_NE(strut.find("= 0, 0, 0, " + std::to_string(screen.height - shown.y) + ", 0, 0, 0, 0, 0, 0, 0, " +
                         std::to_string(shown.width - 1)),
              std::string::npos)
        << strut;
    EXPECT_NE(VirtualDisplay::property(barId().value(), "_NET_WM_STRUT")
                  .find("= 0, 0, 0, " + std::to_string(screen.height - shown.y)),
              std::string::npos);

    other_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"xmessage", "-geometry", "300x100+100+100", "a maximised window"},
        std::map<std::string, std::string>{{"DISPLAY", display_->name()}}, work_ / "xmessage.log");
    std::string window;
    ASSERT_TRUE(waitFor(
        [&] {
            const std::vector<std::string> found = display_->windows().ofClass("xmessage");
            if (!found.empty()) window = found.front();
            return !found.empty() && VirtualDisplay::geometry(window).viewable;
        },
        10s));
    maximise(*display_, window);
    ASSERT_TRUE(waitFor([&] { return VirtualDisplay::geometry(window).width > 300; }, 10s)) << "not maximised";
    const WindowGeometry maximised = VirtualDisplay::geometry(window);
    EXPECT_LE(maximised.y + maximised.height, shown.y) << "the maximised window reaches under the bar";

    // The keyboard to the maximised window, the pointer away: the bar stays
    // (the widget tests follow its hide timer and deactivation).
    leaveBar(screen.height);
    run("xdotool windowactivate --sync " + window);
    EXPECT_EQ(bar().y, shown.y);
    display_->screenshot(std::string("stay-visible-") + screen.name);
}

const Screen kStayScreens[] = {
    {"Scale1", "1024x768x24", 1024, 768, {}, nullptr, true},
    {"Scale2", "2048x1536x24", 2048, 1536, {{"QT_SCALE_FACTOR", "2"}}, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Scales, StayVisibleEndToEnd, ::testing::ValuesIn(kStayScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) { return param.param.name; });

}  // namespace
}  // namespace nuvolar::e2e
