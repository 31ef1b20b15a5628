/*
 * Drives the desktop service against an Xvfb server and checks what it did through a second,
 * separate connection. The fixture is built anew for each test and holds the server, a scratch
 * folder standing in for the Windows folder, and the service with its own connection. Requests on
 * the test's connection are only queued, so the tests follow them with a query that waits for a
 * reply before the service is asked to look. Some tests also play another client, such as a window
 * manager. The last two use a display that cannot be opened and check that each call fails and
 * returns.
 */
#include "LaunchRecord.h"
#include "XTestHelpers.h"
#include "XvfbServer.h"

#include "fakes/ScratchDirectory.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/LinuxDesktop.h"
#include "platform/linux/XConnection.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace nuvolar::testing {
namespace {
namespace fs = std::filesystem;
using platform::Key;

// Colours are 0xRRGGBB, the form in which pixel() returns them, so the two can be compared
// directly.
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kGreen = 0x00ff00;

class DesktopOnX : public ::testing::Test {
protected:
    // A missing Xvfb skips the test, but an installed one that does not start is a failure.
    void SetUp() override
    {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(x_.running()) << "no free display for Xvfb";
        fs::create_directories(files_.windowsDirectory());
    }

    xcb_connection_t* c() const { return x_.connection(); }

    // Writes a picture of one colour into the scratch folder. A failed save is reported, but the
    // path is returned all the same.
    fs::path picture(const std::string& name, int width, int height, uint32_t rgb) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(rgb));
        const fs::path file = scratch_ / name;
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
        return file;
    }

    // One pixel of a drawable, as 0xRRGGBB.
    uint32_t pixel(xcb_drawable_t drawable, int px, int py) const
    {
        // Asks for an image of one pixel with all planes. The value is read as 32 bits, so this
        // relies on a screen that stores a pixel in four bytes; the mask drops the byte that holds
        // no colour.
        xcb_get_image_reply_t* reply =
            xcb_get_image_reply(c(),
                                xcb_get_image(c(), XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(px),
                                              static_cast<int16_t>(py), 1, 1, ~0u),
                                nullptr);
        // Has bits above the 24 of a colour, so a failed read cannot equal any expected pixel.
        if (reply == nullptr) return 0xdeadbeef;
        const uint32_t value = *reinterpret_cast<const uint32_t*>(xcb_get_image_data(reply)) & 0xffffff;
        // Replies from xcb are allocated with malloc and belong to the caller.
        std::free(reply);
        return value;
    }

    // The server answers a query about a freed pixmap with an error, which xcb gives as a null
    // reply. Freeing null does nothing, so both outcomes take the same path.
    bool pixmapExists(xcb_pixmap_t pixmap) const
    {
        xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c(), xcb_get_geometry(c(), pixmap), nullptr);
        const bool exists = reply != nullptr;
        std::free(reply);
        return exists;
    }

    // Empty when the root window does not have the property.
    std::optional<uint32_t> rootPixmap(const char* property) const
    {
        return cardinalProperty(x_, x_.root(), property, XCB_ATOM_PIXMAP);
    }

    // The order of these members matters. The service refers to the connection and the files, and
    // the connection needs the server's display name; destruction runs backwards, so the service
    // goes first and the server last.
    XvfbServer x_;
    fakes::ScratchDirectory scratch_{"nuvolar-desktop-"};
    platform::ProgramFiles files_{scratch_ / "windows", scratch_ / "windows" / "nuvolar"};
    platform::XConnection connection_{x_.display()};
    platform::LinuxDesktop desktop_{connection_, files_};
};

TEST_F(DesktopOnX, MouseButtonsSwapAndUnswapInThePointerMapping)
{
    // The checks below index the first three buttons, so fewer must end the test.
    ASSERT_GE(pointerMapping(c()).size(), 3u);
    EXPECT_FALSE(desktop_.mouseButtonsSwapped());
    desktop_.setMouseButtonsSwapped(true);
    // Entry i holds the logical button that physical button i + 1 sends. Swapping turns 1, 2, 3
    // into 3, 2, 1: the middle button keeps its number.
    std::vector<uint8_t> map = pointerMapping(c());
    EXPECT_EQ(map[0], 3);
    EXPECT_EQ(map[1], 2);
    EXPECT_EQ(map[2], 1);
    EXPECT_TRUE(desktop_.mouseButtonsSwapped());
    desktop_.setMouseButtonsSwapped(true);  // already swapped: stays so, not swapped back
    EXPECT_EQ(pointerMapping(c())[0], 3);
    desktop_.setMouseButtonsSwapped(false);
    // The earlier map is a copy from before the change, so it has to be read again.
    map = pointerMapping(c());
    EXPECT_EQ(map[0], 1);
    EXPECT_EQ(map[2], 3);
    EXPECT_FALSE(desktop_.mouseButtonsSwapped());
}

// A connection opened in the background serves as one opened on first use;
// one whose opening is still under way when it ends is waited for.
TEST_F(DesktopOnX, AConnectionOpenedInTheBackgroundServesLikeAnyOther)
{
    platform::XConnection early(x_.display());
    early.openInBackground();
    early.openInBackground();  // a second call changes nothing
    // The opening may still be running at this point; asking whether the connection is ready gives
    // its final outcome.
    ASSERT_TRUE(early.ready());
    EXPECT_EQ(early.root(), x_.root());
    // A second service on its own connection. The pointer mapping belongs to the server and not to
    // a client, so both services must agree on it.
    platform::LinuxDesktop desktop(early, files_);
    desktop.setMouseButtonsSwapped(true);
    EXPECT_EQ(pointerMapping(c())[0], 3);
    EXPECT_TRUE(desktop_.mouseButtonsSwapped()) << "the other connection sees the change";
    desktop.setMouseButtonsSwapped(false);

    // Nobody asks this one whether it is ready, so its destructor may meet an opening still under
    // way.
    platform::XConnection unused(x_.display());
    unused.openInBackground();
}

TEST_F(DesktopOnX, ScreenSaverSwitchesOffAndBackToItsTimeoutAndStartsOnRequest)
{
    // Reads the timeout from the server itself. Zero means the screen saver is off, so a failed
    // query gives -1 to stay apart from it.
    auto timeout = [this] {
        xcb_get_screen_saver_reply_t* reply = xcb_get_screen_saver_reply(c(), xcb_get_screen_saver(c()), nullptr);
        const int value = reply != nullptr ? reply->timeout : -1;
        std::free(reply);
        return value;
    };
    // Gives the server a known timeout of 300 seconds. Switching off overwrites it with 0, so
    // getting 300 back shows that the service kept the old value.
    xcb_set_screen_saver(c(), 300, 600, XCB_BLANKING_PREFERRED, XCB_EXPOSURES_ALLOWED);
    // The reply to this query comes only after the server has handled everything sent before it on
    // this connection. Without the wait, the service could read the old timeout through its own
    // connection. The answer itself is of no interest.
    std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
    EXPECT_TRUE(desktop_.screenSaverActive());
    desktop_.setScreenSaverActive(false);
    EXPECT_EQ(timeout(), 0);
    EXPECT_FALSE(desktop_.screenSaverActive());
    desktop_.setScreenSaverActive(true);
    EXPECT_EQ(timeout(), 300);
    EXPECT_TRUE(desktop_.screenSaverActive());

    // The screen saver extension is asked through Xlib here, which needs a Display of its own
    // beside the xcb connection.
    Display* display = XOpenDisplay(x_.display().c_str());
    ASSERT_NE(display, nullptr);
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
    // Shows that the saver was not already running, so the On state below comes from the request.
    EXPECT_EQ(info->state, ScreenSaverOff);
    desktop_.startScreenSaver();
    XScreenSaverQueryInfo(display, DefaultRootWindow(display), info);
    EXPECT_EQ(info->state, ScreenSaverOn);
    XFree(info);
    XCloseDisplay(display);
}

TEST_F(DesktopOnX, WallpaperIsARetainedRootPixmapThatOthersCanRead)
{
    // The screen is 640 by 480 and the picture 64 by 32, so centred it covers columns 288 to 351
    // and rows 224 to 255. The point (320, 240) lies inside it and the corner outside.
    ASSERT_TRUE(desktop_.setWallpaper(picture("red.bmp", 64, 32, kRed).string()));
    const auto first = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(first.has_value());
    // Programs that want the wallpaper may look at either property, so both must name the same
    // pixmap.
    EXPECT_EQ(rootPixmap("ESETROOT_PMAP_ID"), first);
    // The setter's connection is closed; the pixmap lives on for everyone.
    EXPECT_TRUE(pixmapExists(*first));
    EXPECT_EQ(pixel(*first, 320, 240), kRed);     // centred
    EXPECT_EQ(pixel(*first, 0, 0), 0u);           // black around it
    EXPECT_EQ(pixel(x_.root(), 320, 240), kRed);  // and it is the root's background

    // A retained pixmap is not released when its client disconnects. Replacing the wallpaper
    // therefore has to free the old one, or every change would leave another in the server's
    // memory.
    ASSERT_TRUE(desktop_.setWallpaper(picture("green.bmp", 16, 16, kGreen).string()));
    const auto second = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second, first);
    EXPECT_FALSE(pixmapExists(*first)) << "the previous wallpaper's pixmap was not freed";
    EXPECT_EQ(pixel(*second, 320, 240), kGreen);
}

TEST_F(DesktopOnX, TiledWallpaperWhenWinIniSaysSoAndWinIniIsNeverWritten)
{
    // The Wallpaper line names another picture than the one set below, so writing the new name
    // back would show in the comparison at the end.
    const std::string winIni = "[Desktop]\nTileWallpaper=1\nWallpaper=c:\\windows\\arches.bmp\n";
    std::ofstream(files_.winIni()) << winIni;
    ASSERT_TRUE(desktop_.setWallpaper(picture("tile.bmp", 16, 16, kGreen).string()));
    const auto pixmap = rootPixmap("_XROOTPMAP_ID");
    ASSERT_TRUE(pixmap.has_value());
    // Centred, the small picture would leave both corners black. Tiled from the top left, the
    // pixel (639, 479) is the last of its tile, as 639 = 39 * 16 + 15 and 479 = 29 * 16 + 15.
    EXPECT_EQ(pixel(*pixmap, 0, 0), kGreen);
    EXPECT_EQ(pixel(*pixmap, 639, 479), kGreen);
    std::ifstream in(files_.winIni());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), winIni);
}

TEST_F(DesktopOnX, NoWallpaperClearsTheRootAndAnUnreadableFileChangesNothing)
{
    // A wallpaper is set first, so that there is something for the failed calls to leave in place.
    ASSERT_TRUE(desktop_.setWallpaper(picture("red.bmp", 8, 8, kRed).string()));
    const auto set = rootPixmap("_XROOTPMAP_ID");
    // A file with the right ending but no picture in it, to go with the missing file below: both
    // must fail before the root is touched.
    std::ofstream(scratch_ / "not-a-picture.bmp") << "hello";
    EXPECT_FALSE(desktop_.setWallpaper((scratch_ / "not-a-picture.bmp").string()));
    EXPECT_FALSE(desktop_.setWallpaper((scratch_ / "missing.bmp").string()));
    EXPECT_EQ(rootPixmap("_XROOTPMAP_ID"), set);

    // An empty name asks for no wallpaper and counts as success. Both properties go and the pixmap
    // is freed, so no other program is left with the id of a pixmap that is gone.
    EXPECT_TRUE(desktop_.setWallpaper(""));
    EXPECT_FALSE(rootPixmap("_XROOTPMAP_ID").has_value());
    EXPECT_FALSE(rootPixmap("ESETROOT_PMAP_ID").has_value());
    EXPECT_FALSE(pixmapExists(*set));
}

TEST_F(DesktopOnX, RepaintExposesTheDesktop)
{
    // Exposure events reach only clients that selected them, so the mask must be in place at the
    // server before the repaint; the query after it makes sure of that.
    const uint32_t mask = XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(c(), x_.root(), XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
    desktop_.repaintDesktop(640, 480);
    // The top bit of the response type marks events sent by a client. Masking it off leaves the
    // event's own number.
    EXPECT_TRUE(waitForEvent(
        c(), [](const xcb_generic_event_t& e) { return (e.response_type & 0x7f) == XCB_EXPOSE; },
        std::chrono::seconds(2)));
}

TEST_F(DesktopOnX, ScreenPointerAndCursorFacts)
{
    EXPECT_EQ(desktop_.screenSize().width, 640);
    EXPECT_EQ(desktop_.screenSize().height, 480);
    // With no source window and the root as destination, the coordinates are absolute positions on
    // the screen.
    xcb_warp_pointer(c(), XCB_NONE, x_.root(), 0, 0, 0, 0, 123, 234);
    std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
    EXPECT_EQ(desktop_.pointerPosition().x, 123);
    EXPECT_EQ(desktop_.pointerPosition().y, 234);
    ::unsetenv("XCURSOR_SIZE");
    // The variable is cleared first, since a value from the surrounding session would take the
    // place of the computed size.
    EXPECT_EQ(desktop_.cursorHeight(), 10);  // 480 / 48, as libXcursor picks without settings
    ::setenv("XCURSOR_SIZE", "32", 1);
    // The setting wins over the screen's height. It is removed again afterwards because the
    // environment is shared by all tests in the process.
    EXPECT_EQ(desktop_.cursorHeight(), 32);
    ::unsetenv("XCURSOR_SIZE");
}

TEST_F(DesktopOnX, KeysHeldDownAreSeenAtThatMoment)
{
    // Runs xdotool as a child with DISPLAY set to the test's server, so the keys are not pressed
    // in the session of whoever runs the tests. False stands for a program that did not start,
    // took over five seconds or failed.
    auto xdotool = [this](const QStringList& args) {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(x_.display()));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), args);
        return tool.waitForFinished(5000) && tool.exitCode() == 0;
    };
    // Control is held across the next calls, which shows that each key is answered for itself and
    // that two can be down together.
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("Control_L")})) << "xdotool is needed";
    EXPECT_TRUE(desktop_.keyDown(Key::Control));
    EXPECT_FALSE(desktop_.keyDown(platform::letterKey('C')));
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("c")}));
    EXPECT_TRUE(desktop_.keyDown(platform::letterKey('C')));
    EXPECT_FALSE(desktop_.keyDown(platform::letterKey('V')));
    // Releases both keys; the checks below judge the result.
    xdotool({QStringLiteral("keyup"), QStringLiteral("c"), QStringLiteral("Control_L")});
    EXPECT_FALSE(desktop_.keyDown(Key::Control));
    EXPECT_FALSE(desktop_.keyDown(platform::letterKey('C')));
}

// With no window manager there is no client list to read, so the service has to go through the
// root's own children. Of the four windows made here, the dock is left out for its type and the
// last one because it is not mapped.
TEST_F(DesktopOnX, TaskListWithoutAWindowManagerUsesTheNamedTopLevelWindows)
{
    const xcb_window_t alpha = createWindow(x_, "Alpha");
    const xcb_window_t beta = createWindow(x_, "Beta");
    const xcb_window_t dock = createWindow(x_, "Dock");
    const xcb_window_t hiddenOne = createWindow(x_, "Unmapped", false);
    const xcb_atom_t type = x_.atom("_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dockType = x_.atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c(), XCB_PROP_MODE_REPLACE, dock, type, XCB_ATOM_ATOM, 32, 1, &dockType);
    // Beta now has a second, UTF-8 name, which must win over the one it was created with. The
    // property's length is counted in bytes, and this text has more bytes than characters.
    const std::string utf8 = "Bêta – ünïcode";
    xcb_change_property(c(), XCB_PROP_MODE_REPLACE, beta, x_.atom("_NET_WM_NAME"), x_.atom("UTF8_STRING"), 8,
                        static_cast<uint32_t>(utf8.size()), utf8.data());
    std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));

    const auto windows = desktop_.windows();
    // Exactly two, as the lines below index both.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].id, alpha);
    EXPECT_EQ(windows[0].title, "Alpha");
    EXPECT_EQ(windows[1].title, utf8);
    (void)hiddenOne;

    // Activating raises it above the others.
    EXPECT_TRUE(desktop_.activateWindow(alpha));
    // The server lists windows from bottom to top, so the last is the topmost. The raise travels
    // over the service's connection, so the order is checked repeatedly until it shows or two
    // seconds pass.
    EXPECT_TRUE(eventually([&] { return stackingOrder(c(), x_.root()).back() == alpha; }, std::chrono::seconds(2)));
    // An id that belongs to no window is reported as a failure.
    EXPECT_FALSE(desktop_.activateWindow(0x7fffff));

    // Closing asks the window to close itself (WM_DELETE_WINDOW).
    EXPECT_FALSE(desktop_.closeWindow(beta));  // it does not take part in that protocol
    // Once beta lists WM_DELETE_WINDOW among its protocols, the same call that was just refused
    // succeeds and the message arrives.
    const xcb_atom_t protocols = x_.atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = x_.atom("WM_DELETE_WINDOW");
    xcb_change_property(c(), XCB_PROP_MODE_REPLACE, beta, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    std::free(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr));
    EXPECT_TRUE(desktop_.closeWindow(beta));
    EXPECT_TRUE(waitForEvent(
        c(),
        [&](const xcb_generic_event_t& e) {
            // Such messages are always sent by a client, so the top bit is set and has to be
            // masked before comparing.
            if ((e.response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
            const auto& m = reinterpret_cast<const xcb_client_message_event_t&>(e);
            return m.window == beta && m.type == protocols && m.data.data32[0] == deleteWindow;
        },
        std::chrono::seconds(2)));
}

// The test plays the window manager: it announces EWMH support, keeps the
// client list and receives what the desktop service asks of it.
TEST_F(DesktopOnX, TaskListWithAWindowManagerSpeaksEwmh)
{
    const xcb_window_t alpha = createWindow(x_, "Alpha");
    const xcb_window_t beta = createWindow(x_, "Beta");
    // The service can tell from this list that a window manager will act on these requests, and
    // then asks it instead of acting on the windows itself.
    const xcb_atom_t supported[] = {x_.atom("_NET_ACTIVE_WINDOW"), x_.atom("_NET_CLOSE_WINDOW"),
                                    x_.atom("_NET_CLIENT_LIST")};
    xcb_change_property(c(), XCB_PROP_MODE_REPLACE, x_.root(), x_.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 3,
                        supported);
    const xcb_window_t clients[] = {alpha, beta};
    xcb_change_property(c(), XCB_PROP_MODE_REPLACE, x_.root(), x_.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, 2,
                        clients);
    // The hidden state is how a window manager marks a minimized window; only beta gets it.
    const xcb_atom_t hidden = x_.atom("_NET_WM_STATE_HIDDEN");
    xcb_change_property(c(), XCB_PROP_MODE_REPLACE, beta, x_.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &hidden);
    // Only one client at a time may select substructure redirection on the root, which is what
    // makes it the window manager. The checked request waits for the server's verdict, so a null
    // result means the role was obtained and the mask is in force.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    ASSERT_EQ(xcb_request_check(c(), xcb_change_window_attributes_checked(c(), x_.root(), XCB_CW_EVENT_MASK, &mask)),
              nullptr);

    const auto windows = desktop_.windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_FALSE(windows[0].minimized);
    EXPECT_TRUE(windows[1].minimized);

    // The source indication 2 (a pager or task list) is data[0] of
    // _NET_ACTIVE_WINDOW and data[1] of _NET_CLOSE_WINDOW.
    auto rootMessage = [&](const char* type, xcb_window_t window, int sourceField) {
        const xcb_atom_t atom = x_.atom(type);
        return waitForEvent(
            c(),
            [=](const xcb_generic_event_t& e) {
                if ((e.response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
                const auto& m = reinterpret_cast<const xcb_client_message_event_t&>(e);
                return m.type == atom && m.window == window && m.data.data32[sourceField] == 2;
            },
            std::chrono::seconds(2));
    };
    EXPECT_TRUE(desktop_.activateWindow(beta));
    EXPECT_TRUE(rootMessage("_NET_ACTIVE_WINDOW", beta, 0));
    EXPECT_TRUE(desktop_.closeWindow(alpha));
    EXPECT_TRUE(rootMessage("_NET_CLOSE_WINDOW", alpha, 1));

    // The minimized window's icon goes to the first place of the bottom row.
    desktop_.arrangeMinimizedWindows();
    EXPECT_EQ(cardinalsProperty(x_, beta, "_NET_WM_ICON_GEOMETRY", XCB_ATOM_CARDINAL),
              (std::vector<uint32_t>{21, 420, 32, 32}));
    // Alpha is not minimized, so it must not be given a place for an icon.
    EXPECT_TRUE(cardinalsProperty(x_, alpha, "_NET_WM_ICON_GEOMETRY", XCB_ATOM_CARDINAL).empty());
}

// The calls without a check pass simply by returning. Clearing the wallpaper, which succeeds on a
// running server, has to fail here, and the screen's width is 0 rather than a guess.
TEST(DesktopWithoutX, EveryServiceReportsFailureAndNothingHangs)
{
    fakes::ScratchDirectory scratch("nuvolar-nox-");
    const platform::ProgramFiles files(scratch.path(), scratch / "nuvolar");
    // Relies on no X server having this display number on the machine.
    platform::XConnection nowhere(":1987");
    platform::LinuxDesktop desktop(nowhere, files);
    EXPECT_FALSE(desktop.screenSaverActive());
    desktop.setScreenSaverActive(false);
    desktop.startScreenSaver();
    EXPECT_FALSE(desktop.mouseButtonsSwapped());
    desktop.setMouseButtonsSwapped(true);
    EXPECT_FALSE(desktop.setWallpaper("/usr/share/pixmaps/debian-logo.png"));
    EXPECT_FALSE(desktop.setWallpaper(""));
    desktop.repaintDesktop(640, 480);
    EXPECT_EQ(desktop.screenSize().width, 0);
    EXPECT_FALSE(desktop.keyDown(Key::Control));
    desktop.beep(platform::Beep::Hand);
    EXPECT_TRUE(desktop.windows().empty());
    EXPECT_FALSE(desktop.activateWindow(1));
    EXPECT_FALSE(desktop.closeWindow(1));
    desktop.arrangeMinimizedWindows();
}

// The failure lasts: asking a second time gives the same answer, and the connection handed out is
// null.
TEST(DesktopWithoutX, AFailedOpeningInTheBackgroundIsAFailedAttempt)
{
    platform::XConnection nowhere(":1987");
    nowhere.openInBackground();
    EXPECT_FALSE(nowhere.ready());
    EXPECT_FALSE(nowhere.ready());
    EXPECT_EQ(nowhere.get(), nullptr);
}

}  // namespace
}  // namespace nuvolar::testing
