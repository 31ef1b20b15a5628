/*
 * Checks what the launch service does to a started program's first window when it is shown
 * minimized or normally. SetUp takes the window manager's role before anything is launched and
 * puts the display and the window switch into the environment, which the recorder inherits.
 * iconifyRequested then maps the recorder's window and watches for a request to iconify that same
 * window.
 */
#include "LauncherFixture.h"
#include "XTestHelpers.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace nuvolar::testing {
namespace {

// The launch service with a display; the test itself is the window manager,
// so it sees the map requests of started programs and any iconify request.
class LaunchOnX : public LauncherOnXvfb {
protected:
    void SetUp() override
    {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(xvfb.running());
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_connection_t* c = xvfb.connection();
        // Only one client may hold the redirect on a root window; a second gets an error here
        // instead of nullptr.
        ASSERT_EQ(xcb_request_check(c, xcb_change_window_attributes_checked(c, xvfb.root(), XCB_CW_EVENT_MASK, &mask)),
                  nullptr);
        ::setenv("DISPLAY", xvfb.display().c_str(), 1);
        ::setenv("NUVOLAR_RECORD_WINDOW", "1", 1);
        std::filesystem::copy_file(NUVOLAR_WINDOW_RECORDER_PATH, windowRecorder());
    }

    std::filesystem::path windowRecorder() const { return bin() / "nvwindow"; }

    void TearDown() override
    {
        // The recorder writes its record before it shows the window and then sleeps for ten
        // seconds, so it is ended by the recorded pid.
        if (auto r = waitForRecord(record(), std::chrono::milliseconds(0))) ::kill(static_cast<pid_t>(r->pid), SIGTERM);
        ::unsetenv("DISPLAY");
    }

    // Plays the window manager until the started program's window asks to
    // be iconified, or the time is up: maps what wants to be mapped.
    bool iconifyRequested(std::chrono::milliseconds timeout)
    {
        xcb_connection_t* c = xvfb.connection();
        const xcb_atom_t changeState = xvfb.atom("WM_CHANGE_STATE");
        return waitForEvent(
            c,
            [&](const xcb_generic_event_t& e) {
                // The top bit marks events sent by another client, as client messages are: 0xA1
                // becomes 0x21, XCB_CLIENT_MESSAGE.
                const uint8_t type = e.response_type & 0x7f;
                if (type == XCB_MAP_REQUEST) {
                    const auto& request = reinterpret_cast<const xcb_map_request_event_t&>(e);
                    // With the redirect in place the window stays hidden until the test maps it
                    // itself.
                    xcb_map_window(c, request.window);
                    xcb_flush(c);
                    mapped_ = request.window;
                    return false;
                }
                if (type != XCB_CLIENT_MESSAGE) return false;
                const auto& m = reinterpret_cast<const xcb_client_message_event_t&>(e);
                // State 3 is IconicState in the ICCCM.
                return m.type == changeState && m.window == mapped_ && m.data.data32[0] == 3;
            },
            timeout);
    }

    xcb_window_t mapped_ = XCB_WINDOW_NONE;
};

TEST_F(LaunchOnX, ShownMinimizedIconifiesTheProgramsFirstWindow)
{
    ASSERT_GE(launch(windowRecorder().string(), {}, {}, platform::ShowMode::Minimized), 32);
    EXPECT_TRUE(iconifyRequested(std::chrono::seconds(8)));
    EXPECT_NE(mapped_, static_cast<xcb_window_t>(XCB_WINDOW_NONE));
    EXPECT_EQ(minimizer_.watching(), 0u);
}

TEST_F(LaunchOnX, ShownNormallyIsLeftAlone)
{
    ASSERT_GE(launch(windowRecorder().string()), 32);
    // Waits out the full time; since false would also come from a program that never started,
    // mapped_ is checked next.
    EXPECT_FALSE(iconifyRequested(std::chrono::milliseconds(1500)));
    EXPECT_NE(mapped_, static_cast<xcb_window_t>(XCB_WINDOW_NONE)) << "the program never showed its window";
}

}  // namespace
}  // namespace nuvolar::testing
