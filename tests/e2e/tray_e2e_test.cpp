// The notification area with real clients, the bar on its own X server and
// its own session bus: a Qt program with a QSystemTrayIcon, which speaks
// the D-Bus protocol when a watcher is on its bus and the X protocol when
// none is, and an X tray icon written for the test. The icons are found by
// their colours on the screen.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

#include <csignal>

namespace nuvolar::e2e {
namespace {

#ifdef NUVOLAR_TRAY_PROBE_PATH
constexpr const char* kTrayProbe = NUVOLAR_TRAY_PROBE_PATH;
#else
constexpr const char* kTrayProbe = "";
#endif
#ifdef NUVOLAR_XEMBED_PROBE_PATH
constexpr const char* kXEmbedProbe = NUVOLAR_XEMBED_PROBE_PATH;
#else
constexpr const char* kXEmbedProbe = "";
#endif

// Colours nothing else on the bar has (the gauge is lime).
constexpr std::uint32_t kMagenta = 0xff00ff, kViolet = 0x8000ff, kSky = 0x00c0ff, kAmber = 0xffc000;
constexpr int kBarHeight = 27;
constexpr int kIconSize = 16;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    int middleX() const { return (left + right) / 2; }
    int middleY() const { return (top + bottom) / 2; }
};

// The bar's strip as it is on the screen, read from the root window.
class BarPixels {
public:
    BarPixels(xcb_connection_t* c, int screenWidth, int screenHeight) : width_(screenWidth), top_(screenHeight - kBarHeight)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, static_cast<std::int16_t>(top_),
                          static_cast<std::uint16_t>(width_), kBarHeight, ~0u),
            nullptr);
        if (image == nullptr) return;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        if (xcb_get_image_data_length(image) >= width_ * kBarHeight * 4) pixels_.assign(data, data + width_ * kBarHeight);
        std::free(image);
    }
    // 0xRRGGBB at a place on the screen.
    std::uint32_t at(int x, int y) const
    {
        return pixels_.empty() ? 0 : pixels_[static_cast<std::size_t>((y - top_) * width_ + x)] & 0xffffff;
    }
    // Where the pixels of exactly `colour` are, on the screen.
    std::optional<Box> find(std::uint32_t colour) const
    {
        std::optional<Box> box;
        for (int y = top_; y < top_ + kBarHeight && !pixels_.empty(); ++y) {
            for (int x = 0; x < width_; ++x) {
                if (at(x, y) != colour) continue;
                if (!box) box = Box{x, y, x, y};
                box->left = std::min(box->left, x);
                box->right = std::max(box->right, x);
                box->bottom = y;
            }
        }
        return box;
    }

private:
    int width_;
    int top_;
    std::vector<std::uint32_t> pixels_;
};

class TrayEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    }
    void TearDown() override
    {
        probes_.clear();
        sessionBus_.reset();
    }

    bool startSessionBus()
    {
        const fs::path socket = screen.root() / "session-bus";
        busAddress_ = "unix:path=" + socket.string();
        sessionBus_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + busAddress_},
            std::map<std::string, std::string>{}, screen.root() / "session-bus.log");
        return waitUntil([&] { return fs::exists(socket); });
    }
    std::string onBus(const std::string& command) const
    {
        return commandOutput("DBUS_SESSION_BUS_ADDRESS=" + busAddress_ + " " + command + " 2>&1");
    }
    // The bar has taken the D-Bus tray: a program starting now finds a host.
    bool hostRegistered() const
    {
        return waitUntil([this] {
            return onBus("dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher "
                         "/StatusNotifierWatcher org.freedesktop.DBus.Properties.Get "
                         "string:org.kde.StatusNotifierWatcher string:IsStatusNotifierHostRegistered")
                       .find("boolean true") != std::string::npos;
        });
    }
    // The bar on the test's session bus, or on none (its X tray alone).
    bool startBar(bool withBus)
    {
        return screen.startBar({}, {{"DBUS_SESSION_BUS_ADDRESS", withBus ? busAddress_ : ""}});
    }

    xcb_connection_t* x() const { return screen.windows().connection(); }
    xcb_atom_t traySelection() const { return screen.windows().atom("_NET_SYSTEM_TRAY_S0"); }
    xcb_window_t trayOwner() const
    {
        xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(x(), xcb_get_selection_owner(x(), traySelection()), nullptr);
        const xcb_window_t owner = reply != nullptr ? reply->owner : 0;
        std::free(reply);
        return owner;
    }
    xcb_window_t parentOf(xcb_window_t window) const
    {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x(), xcb_query_tree(x(), window), nullptr);
        const xcb_window_t parent = tree != nullptr ? tree->parent : 0;
        std::free(tree);
        return parent;
    }

    BarPixels pixels() const { return BarPixels(x(), kScreenWidth, kScreenHeight); }
    std::optional<Box> waitForColour(std::uint32_t colour) const
    {
        std::optional<Box> box;
        waitUntil([&] { return (box = pixels().find(colour)).has_value(); });
        return box;
    }
    bool waitForNoColour(std::uint32_t colour) const
    {
        return waitUntil([&] { return !pixels().find(colour).has_value(); });
    }

    // A client; `withBus`: on the test's session bus, else on none.
    ChildProcess& startProbe(const std::vector<std::string>& argv, bool withBus)
    {
        const std::map<std::string, std::string> environment{
            {"DISPLAY", screen.displayName()},
            {"QT_QPA_PLATFORM", "xcb"},
            {"DBUS_SESSION_BUS_ADDRESS", withBus ? busAddress_ : ""}};
        const fs::path log = screen.root() / ("probe" + std::to_string(probes_.size()) + ".log");
        probes_.push_back(std::make_unique<ChildProcess>(argv, environment, log));
        return *probes_.back();
    }
    fs::path record(const std::string& name) const { return screen.root() / name; }
    bool recorded(const std::string& name, const std::string& line) const
    {
        return waitUntil([&] {
            const std::vector<std::string> lines = readLines(record(name));
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }
    ChildProcess& startQtProbe(const std::string& name, bool withBus)
    {
        return startProbe({kTrayProbe, record(name).string(), "#ff00ff", "#8000ff"}, withBus);
    }

    ProbeScreen screen;
    std::string busAddress_;
    std::unique_ptr<ChildProcess> sessionBus_;
    std::vector<std::unique_ptr<ChildProcess>> probes_;
};

TEST_F(TrayEndToEnd, AQtProgramsStatusNotifierItemShowsAndTakesClicksAndItsMenu)
{
    ASSERT_TRUE(startSessionBus());
    ASSERT_TRUE(startBar(true));
    ASSERT_TRUE(hostRegistered()) << "the bar serves no watcher with a host";
    ChildProcess& probe = startQtProbe("qt", true);
    ASSERT_TRUE(recorded("qt", "ready"));

    const std::optional<Box> icon = waitForColour(kMagenta);
    ASSERT_TRUE(icon.has_value()) << "the icon does not show on the bar";
    screen.screenshot("tray-dbus-icon");
    EXPECT_EQ(icon->width(), kIconSize);
    EXPECT_EQ(icon->height(), kIconSize);
    EXPECT_GT(icon->left, kScreenWidth / 2) << "left of the title label, at the right end";

    screen.click(icon->middleX(), icon->middleY());
    EXPECT_TRUE(recorded("qt", "activated trigger"));

    ASSERT_TRUE(screen.waitPastDoubleClick());
    const std::vector<Window> before = screen.programWindows();
    screen.click(icon->middleX(), icon->middleY(), 3);
    const std::optional<Window> menu = screen.waitForNewWindow(before);
    ASSERT_TRUE(menu.has_value()) << "the icon's menu did not open";
    EXPECT_LE(menu->bottom(), kScreenHeight - kBarHeight) << "above the bar";
    ASSERT_TRUE(screen.waitForKeys(*menu));
    screen.screenshot("tray-dbus-menu");
    screen.key("Down Return");
    EXPECT_TRUE(recorded("qt", "chose Open probe"));

    // Its middle click asks for attention: its attention icon shows.
    ASSERT_TRUE(screen.waitPastDoubleClick());
    screen.click(icon->middleX(), icon->middleY(), 2);
    EXPECT_TRUE(recorded("qt", "activated middle"));
    const std::optional<Box> attention = waitForColour(kViolet);
    ASSERT_TRUE(attention.has_value()) << "the attention icon does not show";
    screen.screenshot("tray-dbus-attention");
    EXPECT_TRUE(attention->left >= icon->left && attention->right <= icon->right) << "in the icon's place";
    const std::uint32_t frame = pixels().at(icon->left, icon->top);
    EXPECT_NE(frame, kViolet) << "framed";
    EXPECT_EQ(pixels().at(icon->right, icon->bottom), frame);

    probe.stop();
    EXPECT_TRUE(waitForNoColour(kViolet)) << "the icon stays after its program ended";
    EXPECT_FALSE(pixels().find(kMagenta).has_value());
}

TEST_F(TrayEndToEnd, TheIconOfAProgramThatCrashesGoes)
{
    ASSERT_TRUE(startSessionBus());
    ASSERT_TRUE(startBar(true));
    ASSERT_TRUE(hostRegistered());
    ChildProcess& probe = startQtProbe("qt", true);
    ASSERT_TRUE(waitForColour(kMagenta).has_value());
    ::kill(probe.pid(), SIGKILL);
    EXPECT_TRUE(waitForNoColour(kMagenta));
}

// Docked by XEmbed in the bar's window, drawn by the bar from its 32-bit
// window (its transparent corners show the bar), clicked where it is.
TEST_F(TrayEndToEnd, AnXEmbedIconDocksDrawsWithAlphaAndTakesItsClicks)
{
    ASSERT_TRUE(startBar(false));
    ASSERT_TRUE(waitUntil([this] { return trayOwner() != 0; })) << "the bar did not take the X tray";
    ChildProcess& probe = startProbe({kXEmbedProbe, record("x").string(), "icon", "#00c0ff", "#ffc000"}, false);
    ASSERT_TRUE(recorded("x", "embedded"));
    const std::optional<Box> middle = waitForColour(kSky);
    ASSERT_TRUE(middle.has_value()) << "the icon's picture does not show";
    screen.screenshot("tray-xembed-icon");
    EXPECT_EQ(middle->width(), kIconSize / 2) << "its opaque middle";
    const BarPixels shown = pixels();
    const int cellLeft = middle->left - kIconSize / 4;
    const int cellTop = middle->top - kIconSize / 4;
    const std::uint32_t face = shown.at(cellLeft - 2, middle->middleY());
    EXPECT_EQ(shown.at(cellLeft, cellTop), face) << "a transparent corner shows the bar behind it";
    EXPECT_EQ(shown.at(cellLeft + kIconSize - 1, cellTop + kIconSize - 1), face);

    const std::optional<Window> bar = screen.barWindow();
    ASSERT_TRUE(bar.has_value());
    const std::vector<std::string> icons = screen.windows().named("XEmbed probe");
    ASSERT_EQ(icons.size(), 1u);
    const auto iconWindow = static_cast<xcb_window_t>(std::stoul(icons.front()));
    EXPECT_EQ(parentOf(parentOf(iconWindow)), static_cast<xcb_window_t>(std::stoul(bar->id)))
        << "in a container of the bar's window";

    screen.click(middle->middleX(), middle->middleY());
    EXPECT_TRUE(recorded("x", "pressed 1"));
    ASSERT_TRUE(screen.waitPastDoubleClick());
    screen.click(middle->middleX(), middle->middleY(), 2);
    EXPECT_TRUE(recorded("x", "pressed 2"));
    EXPECT_TRUE(waitForColour(kAmber).has_value()) << "its new picture does not show";

    ASSERT_TRUE(screen.waitPastDoubleClick());
    screen.click(middle->middleX(), middle->middleY(), 3);
    std::optional<std::pair<int, int>> menu;
    waitUntil([&] {
        for (const std::string& line : readLines(record("x"))) {
            int mx = 0, my = 0;
            if (std::sscanf(line.c_str(), "menu %d %d", &mx, &my) == 2) menu = std::make_pair(mx, my);
        }
        return menu.has_value();
    });
    ASSERT_TRUE(menu.has_value()) << "its own menu did not open";
    screen.click(menu->first + 20, menu->second + 10);
    EXPECT_TRUE(recorded("x", "chose item"));

    ::kill(probe.pid(), SIGKILL);
    EXPECT_TRUE(waitForNoColour(kAmber)) << "the icon of a crashed program stays";
    EXPECT_TRUE(waitUntil([&] { return screen.windows().named("XEmbed probe").empty(); }));
}

// The docked windows are the programs': when the bar ends (here by
// SIGTERM, as a session's end does) they go back to the root window, and
// their programs go on; the bar ends cleanly, not in its tray's teardown.
TEST_F(TrayEndToEnd, DockedIconsAreGivenBackWhenTheBarEnds)
{
    ASSERT_TRUE(startBar(false));
    ASSERT_TRUE(waitUntil([this] { return trayOwner() != 0; }));
    ChildProcess& probe = startProbe({kXEmbedProbe, record("x").string(), "icon", "#00c0ff", "#ffc000"}, false);
    ASSERT_TRUE(recorded("x", "embedded"));
    ASSERT_TRUE(waitForColour(kSky).has_value());
    const std::vector<std::string> icons = screen.windows().named("XEmbed probe");
    ASSERT_EQ(icons.size(), 1u);
    const auto iconWindow = static_cast<xcb_window_t>(std::stoul(icons.front()));

    ::kill(screen.barPid(), SIGTERM);
    EXPECT_EQ(screen.waitForExit(), std::optional<int>(0));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x())).data->root;
    EXPECT_EQ(parentOf(iconWindow), root) << "the icon's window went with the bar";
    EXPECT_TRUE(probe.running());
}

// Without a watcher on its bus a Qt program docks an X tray icon, and
// shows its own menu.
TEST_F(TrayEndToEnd, AQtProgramWithoutAWatcherUsesTheXTray)
{
    ASSERT_TRUE(startBar(false));
    ASSERT_TRUE(waitUntil([this] { return trayOwner() != 0; }));
    ChildProcess& probe = startQtProbe("qt", false);
    const std::optional<Box> icon = waitForColour(kMagenta);
    ASSERT_TRUE(icon.has_value());
    screen.screenshot("tray-qt-xembed");
    screen.click(icon->middleX(), icon->middleY());
    EXPECT_TRUE(recorded("qt", "activated trigger"));

    ASSERT_TRUE(screen.waitPastDoubleClick());
    screen.click(icon->middleX(), icon->middleY(), 3);
    std::optional<Window> menu;
    waitUntil([&] {
        for (const std::string& id : screen.windows().ofProcess(probe.pid())) {
            const WindowGeometry place = VirtualDisplay::geometry(id);
            if (place.height > kIconSize * 2) menu = Window{id, place.x, place.y, place.width, place.height};
        }
        return menu.has_value();
    });
    ASSERT_TRUE(menu.has_value()) << "the program's menu did not open";
    ASSERT_TRUE(screen.waitForKeys(*menu));
    screen.key("Down Return");
    EXPECT_TRUE(recorded("qt", "chose Open probe"));

    probe.stop();
    EXPECT_TRUE(waitForNoColour(kMagenta));
}

TEST_F(TrayEndToEnd, ASecondTrayIsLeftAloneUntilItEnds)
{
    ChildProcess& other = startProbe({kXEmbedProbe, record("other").string(), "manager"}, false);
    ASSERT_TRUE(recorded("other", "managing"));
    const xcb_window_t otherOwner = trayOwner();
    ASSERT_NE(otherOwner, 0u);
    ASSERT_TRUE(startBar(false));
    const fs::path log = screen.root() / "bar.log";
    ASSERT_TRUE(waitUntil([&] { return readText(log).find("another notification area") != std::string::npos; }))
        << readText(log);
    EXPECT_EQ(trayOwner(), otherOwner);

    other.stop();
    EXPECT_TRUE(waitUntil([&] { return trayOwner() != 0 && trayOwner() != otherOwner; })) << "the bar does not take over";
    startProbe({kXEmbedProbe, record("x").string(), "icon", "#00c0ff", "#ffc000"}, false);
    EXPECT_TRUE(recorded("x", "embedded"));
    EXPECT_TRUE(waitForColour(kSky).has_value());
    const std::string said = readText(log);
    EXPECT_EQ(said.find("another notification area"), said.rfind("another notification area")) << "said once";
}

// With "Show tray" off the bar takes neither tray.
TEST_F(TrayEndToEnd, WithShowTrayOffTheBarTakesNoTray)
{
    ASSERT_TRUE(startSessionBus());
    screen.writeConfiguration("[info]\nversion=1.10\n[opt]\nShow tray=0\n");
    ASSERT_TRUE(startBar(true));
    ASSERT_TRUE(screen.barHasCaughtUp());
    EXPECT_EQ(trayOwner(), 0u);
    EXPECT_EQ(onBus("dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                    "org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher")
                  .find("boolean true"),
              std::string::npos);
}

}  // namespace
}  // namespace nuvolar::e2e
