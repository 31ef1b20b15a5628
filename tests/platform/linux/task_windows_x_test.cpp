// The task bar's windows over EWMH on a virtual X server, with the test
// window manager stand-in keeping the lists and answering the requests,
// and windows made by the test window program.
#include "XTestHelpers.h"
#include "XvfbServer.h"

#include "platform/linux/EwmhTaskWindows.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace nuvolar::testing {
namespace {

using namespace std::chrono_literals;
using platform::TaskWindow;
using platform::TaskWindows;
using platform::WindowCommand;

// A helper program on the test's display whose standard output the test
// reads line by line.
class Helper {
public:
    // The environment has to be set before start(), which hands it to the new process. Error
    // output goes straight to the test's own, which leaves standard output to the lines that
    // waitForLine reads. The constructor does not wait for the program to be up; callers wait for
    // its "ready" line.
    Helper(const XvfbServer& x, const char* program, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(x.display()));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QString::fromLatin1(program), arguments);
    }
    // Closes the program's standard input and asks it to end, and kills it if it is still there
    // after 3 seconds, so that a hanging helper cannot hold up the test run.
    ~Helper()
    {
        process_.closeWriteChannel();
        process_.terminate();
        if (!process_.waitForFinished(3000)) process_.kill();
    }

    // The first line starting with `prefix` that comes within the limit.
    std::string waitForLine(const std::string& prefix)
    {
        // Stays empty when the time runs out, so the caller's comparison fails instead of the test
        // hanging.
        std::string found;
        eventually(
            [&] {
                // Takes all complete lines already buffered before waiting for more.
                while (process_.canReadLine()) {
                    const std::string line = process_.readLine().trimmed().toStdString();
                    // rfind with position 0 can match only at the start, which makes it a prefix
                    // test.
                    if (line.rfind(prefix, 0) == 0) {
                        found = line;
                        return true;
                    }
                    // A line passed over is not looked at again by a later call, so lines must be
                    // waited for in the order the program writes them.
                    seen_.push_back(line);
                }
                // No Qt event loop runs here, so this call is what moves the program's output into
                // the buffer. The short limit lets the outer time limit be checked often.
                process_.waitForReadyRead(10);
                return false;
            },
            10s);
        return found;
    }
    // Sends a command and waits until it is carried out.
    void send(const std::string& command)
    {
        process_.write((command + "\n").c_str());
        process_.waitForBytesWritten(1000);
        // "done" tells that the program has acted, not that windows_ has heard of it through the X
        // server; tests therefore still wait for the effect.
        EXPECT_EQ(waitForLine("done"), "done") << command;
    }
    // The state is asked first because waitForFinished returns false for a process that has
    // already ended.
    bool finished(std::chrono::milliseconds limit)
    {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(static_cast<int>(limit.count()));
    }

private:
    QProcess process_;
    std::vector<std::string> seen_;
};

// Window ids from a "ready 0x... 0x..." line.
std::vector<std::uint64_t> idsOf(const std::string& ready)
{
    // For "ready 0x400001 0x400002" the first space is at 5; stoull takes the 0x prefix in base 16
    // and stops at the next space, giving two ids. An empty line, as after a timeout, has no space
    // and gives no ids.
    std::vector<std::uint64_t> ids;
    std::size_t at = ready.find(' ');
    while (at != std::string::npos) {
        ids.push_back(std::stoull(ready.substr(at + 1), nullptr, 16));
        at = ready.find(' ', at + 1);
    }
    return ids;
}

// Runs each test on an X server of its own. The usual order is startWindowManager, watch,
// makeWindows and then a wait with titlesBecome, since changes reach windows_ some time after the
// helper programs have reported them.
class TaskWindowsOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping here, like a failed assertion in SetUp, keeps the test body from running.
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(x_.running()) << "no free display for Xvfb";
    }

    void startWindowManager()
    {
        // Waits for "ready" so that windows made afterwards find the manager in place.
        manager_ = std::make_unique<Helper>(x_, NUVOLAR_TEST_WINDOW_MANAGER_PATH, QStringList{});
        ASSERT_EQ(manager_->waitForLine("ready"), "ready");
    }
    // Windows of a test program of their own; their ids in order.
    std::vector<std::uint64_t> makeWindows(QStringList arguments)
    {
        // One process for each call, kept in order of the calls, so program(0) is the one that
        // made the first windows.
        programs_.push_back(std::make_unique<Helper>(x_, NUVOLAR_TEST_WINDOW_PATH, arguments));
        return idsOf(programs_.back()->waitForLine("ready"));
    }
    Helper& program(std::size_t index = 0) { return *programs_.at(index); }

    void watch()
    {
        windows_.watch([this](TaskWindows::Change change, std::uint64_t window) { told_.push_back({change, window}); });
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> shown;
        for (const TaskWindow& window : windows_.windows()) shown.push_back(window.title);
        return shown;
    }
    // Gives nothing for a window that is not listed. The tests dereference the result, so they
    // call this only after titlesBecome has seen the window.
    std::optional<TaskWindow> windowOf(std::uint64_t id) const
    {
        for (const TaskWindow& window : windows_.windows()) {
            if (window.id == id) return window;
        }
        return std::nullopt;
    }
    // Compares the whole list, so order counts and a window too many also fails.
    bool titlesBecome(const std::vector<std::string>& expected)
    {
        return eventually([&] { return titles() == expected; }, 10s);
    }
    // Sends a client message to the root window, as pagers and the like do.
    void sendToRoot(xcb_window_t window, const char* type, std::uint32_t first)
    {
        // Starts from zeros, so the unused data words are sent as 0. With format 32 the receiver
        // reads the data as 32 bit words.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = x_.atom(type);
        message.data.data32[0] = first;
        // Sent to the root window with the substructure masks, the event reaches the client that
        // manages windows, as EWMH prescribes for requests.
        xcb_send_event(x_.connection(), 0, x_.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        // xcb buffers requests; without the flush the message could stay here while the test waits
        // for its effect.
        xcb_flush(x_.connection());
    }

    // One call of the watcher. The defaulted comparison lets told_ be searched and compared by
    // value.
    struct Told {
        TaskWindows::Change change;
        std::uint64_t window;
        bool operator==(const Told&) const = default;
    };

    // Must stay ahead of windows_, whose initializer uses its display name. Members are destroyed
    // in reverse, so the server outlives the service and the helper programs.
    XvfbServer x_;
    std::unique_ptr<Helper> manager_;
    std::vector<std::unique_ptr<Helper>> programs_;
    platform::EwmhTaskWindows windows_{x_.display()};
    std::vector<Told> told_;
};

TEST_F(TaskWindowsOnX, WindowsAppearInTheManagersOrderWithTheirTitlesClassesAndIcons)
{
    startWindowManager();
    watch();
    const auto ids = makeWindows({"--count", "3", "--title", "Document", "--class", "Writer", "--icon", "ff0000",
                                  "--icon-sizes", "16,32"});
    ASSERT_EQ(ids.size(), 3u);
    ASSERT_TRUE(titlesBecome({"Document 1", "Document 2", "Document 3"})) << ::testing::PrintToString(titles());
    EXPECT_EQ(told_.front().change, TaskWindows::Change::List);

    const TaskWindow first = windows_.windows().front();
    EXPECT_EQ(first.id, ids[0]);
    EXPECT_EQ(first.windowClass, "Writer");
    EXPECT_EQ(first.instanceName, "writer");
    EXPECT_FALSE(first.minimized);
    EXPECT_FALSE(first.demandsAttention);

    const std::vector<platform::WindowIcon> icons = windows_.icons(ids[0]);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].width, 16);
    EXPECT_EQ(icons[1].width, 32);
    // Pixels lie row by row: 16 * 32 + 4 is row 16, column 4 of the 32 pixel icon. The value is
    // ff0000 with full alpha in front.
    EXPECT_EQ(icons[1].argb[16 * 32 + 4], 0xffff0000u) << "a pixel inside the frame, left of the dot";
}

TEST_F(TaskWindowsOnX, SkipTaskbarWindowsAndWindowsOfOtherDesktopsAreLeftOut)
{
    startWindowManager();
    watch();
    makeWindows({"--title", "Here"});
    makeWindows({"--title", "Skipped", "--skip-taskbar"});
    makeWindows({"--title", "Elsewhere", "--desktop", "1"});
    // 4294967295 is 0xFFFFFFFF, the EWMH desktop number for a window shown on all desktops.
    makeWindows({"--title", "Everywhere", "--desktop", "4294967295"});
    ASSERT_TRUE(titlesBecome({"Here", "Everywhere"})) << ::testing::PrintToString(titles());

    // The test window manager changes desktops on this request; the expected list shows that the
    // windows are filtered again without any window having changed.
    sendToRoot(x_.root(), "_NET_CURRENT_DESKTOP", 1);
    EXPECT_TRUE(titlesBecome({"Elsewhere", "Everywhere"})) << ::testing::PrintToString(titles());
    sendToRoot(x_.root(), "_NET_CURRENT_DESKTOP", 0);
    EXPECT_TRUE(titlesBecome({"Here", "Everywhere"})) << ::testing::PrintToString(titles());
}

TEST_F(TaskWindowsOnX, TitlesIconsAndCallsForAttentionAreToldAsTheyChange)
{
    startWindowManager();
    watch();
    const auto ids = makeWindows({"--count", "2", "--title", "Chat"});
    ASSERT_TRUE(titlesBecome({"Chat 1", "Chat 2"}));
    const std::uint64_t second = ids[1];

    // Forgets the reports from making the windows, so that front() below is the first one after
    // this point.
    told_.clear();
    // A property the task bar does not show changes nothing for it.
    const std::uint32_t time = 12345;
    xcb_change_property(x_.connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(second),
                        x_.atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &time);
    program().send("title 2 Chat with Ann");
    ASSERT_TRUE(titlesBecome({"Chat 1", "Chat with Ann"}));
    // A report for the user time property ahead of the title's would be at the front and fail
    // here.
    EXPECT_EQ(told_.front(), (Told{TaskWindows::Change::Window, second}));

    program().send("icon 2 00ff00");
    ASSERT_TRUE(eventually([&] { return !told_.empty() && told_.back().change == TaskWindows::Change::Icon; }, 10s));
    EXPECT_EQ(told_.back().window, second);
    // Row 4, column 4 of an icon 16 pixels wide, now opaque green.
    EXPECT_EQ(windows_.icons(second).front().argb[16 * 4 + 4], 0xff00ff00u);

    program().send("urgent 2 1");
    EXPECT_TRUE(eventually([&] { return windowOf(second)->demandsAttention; }, 10s)) << "the urgency hint";
    // The hint has to be gone before the next step, or the check of _NET_WM_STATE would pass on
    // what the hint left behind.
    program().send("urgent 2 0");
    EXPECT_TRUE(eventually([&] { return !windowOf(second)->demandsAttention; }, 10s));
    program().send("attention 2 1");
    EXPECT_TRUE(eventually([&] { return windowOf(second)->demandsAttention; }, 10s)) << "_NET_WM_STATE";
}

TEST_F(TaskWindowsOnX, CommandsAreAskedOfTheWindowManagerAsAPagerAsksThem)
{
    startWindowManager();
    watch();
    const auto ids = makeWindows({"--count", "2", "--title", "Editor"});
    ASSERT_TRUE(titlesBecome({"Editor 1", "Editor 2"}));
    const std::uint64_t first = ids[0];

    windows_.command(first, WindowCommand::Activate);
    // Source 2 is how EWMH marks a request from a pager, as opposed to an ordinary application.
    // QString::number writes no prefix, hence the added 0x.
    EXPECT_EQ(manager_->waitForLine("active"), "active 0x" + QString::number(first, 16).toStdString() + " source 2");
    ASSERT_TRUE(eventually([&] { return windows_.activeWindow() == first; }, 10s));
    // Searches all reports, as others may have come before or after this one.
    EXPECT_NE(std::find(told_.begin(), told_.end(), Told{TaskWindows::Change::Active, first}), told_.end());

    windows_.command(first, WindowCommand::Minimize);
    ASSERT_TRUE(eventually([&] { return windowOf(first)->minimized; }, 10s));
    // 0 means that no window is active; minimizing the active one must not leave its id behind.
    EXPECT_EQ(windows_.activeWindow(), 0u);
    windows_.command(first, WindowCommand::Restore);
    // Restoring a minimized window also activates it. Both are awaited together because they are
    // separate properties and may arrive one after the other.
    ASSERT_TRUE(eventually([&] { return !windowOf(first)->minimized && windows_.activeWindow() == first; }, 10s));

    windows_.command(first, WindowCommand::Maximize);
    ASSERT_TRUE(eventually([&] { return windowOf(first)->maximized; }, 10s));
    // The same command now undoes maximizing, as the window is not minimized.
    windows_.command(first, WindowCommand::Restore);
    ASSERT_TRUE(eventually([&] { return !windowOf(first)->maximized; }, 10s));

    windows_.command(first, WindowCommand::Close);
    EXPECT_EQ(manager_->waitForLine("close"), "close 0x" + QString::number(first, 16).toStdString() + " source 2");
    ASSERT_TRUE(titlesBecome({"Editor 2"}));
    windows_.command(ids[1], WindowCommand::Close);
    EXPECT_TRUE(titlesBecome({})) << "the list empties when they close";
    // The window program ends by itself once its last window has closed.
    EXPECT_TRUE(program().finished(10s));
}

TEST_F(TaskWindowsOnX, WithoutAWindowManagerThereAreNoneUntilOneComes)
{
    // Watching starts before there is a manager, so the service has to notice its arrival by
    // itself.
    watch();
    makeWindows({"--title", "Unmanaged"});
    EXPECT_TRUE(windows_.windows().empty()) << "no client list: nothing is guessed from the windows there are";
    EXPECT_FALSE(windows_.available());

    startWindowManager();
    EXPECT_TRUE(eventually([this] { return windows_.available(); }, 10s));
    EXPECT_EQ(told_.front().change, TaskWindows::Change::List);
    makeWindows({"--title", "Managed"});
    // The window made before the manager came stays out, because only the manager's list counts.
    EXPECT_TRUE(titlesBecome({"Managed"})) << ::testing::PrintToString(titles());
}

TEST_F(TaskWindowsOnX, StoppedItHasNoWindowsAndHearsNothing)
{
    startWindowManager();
    watch();
    const auto ids = makeWindows({"--title", "Editor"});
    ASSERT_TRUE(titlesBecome({"Editor"}));
    windows_.stopWatching();
    told_.clear();
    // The test's own connection hears of the change; by then the stopped
    // service would have too.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x_.connection(), static_cast<xcb_window_t>(ids[0]), XCB_CW_EVENT_MASK, &mask);
    // A request with a reply makes the round trip to the server, so the event mask is in force
    // before the title changes. The reply is allocated by xcb and freed here.
    std::free(xcb_get_input_focus_reply(x_.connection(), xcb_get_input_focus(x_.connection()), nullptr));
    program().send("title 1 Changed");
    // The mask 0x7f removes the bit that marks events sent by other clients, leaving the event
    // type.
    EXPECT_TRUE(waitForEvent(
        x_.connection(), [](const xcb_generic_event_t& event) { return (event.response_type & 0x7f) == XCB_PROPERTY_NOTIFY; },
        10s));
    EXPECT_TRUE(windows_.windows().empty());
    EXPECT_TRUE(told_.empty());
    watch();
    // The title changed while nothing was watched, so starting again has to read the present state
    // instead of showing the old one.
    EXPECT_TRUE(titlesBecome({"Changed"}));
}

}  // namespace
}  // namespace nuvolar::testing
