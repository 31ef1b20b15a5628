/*
 * Drives the stopwatch on a fake clock, so the readings depend on the time a test advances and not
 * on how long it runs. The formatting of an elapsed time is checked first, as a plain function.
 * One fixture then owns a window directly and calls startOrStop() and tick() by hand, while
 * another goes through the command that opens, reuses and forgets a window. A reading changes on
 * the panel when the watch starts, ticks or closes; advancing the clock alone changes nothing
 * there.
 */
#include "dialogs/desk/StopwatchWindow.h"

#include "WidgetTestSupport.h"
#include "components/help/HelpContext.h"
#include "dialogs/desk/StopwatchCommand.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeDesktop.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace nuvolar::dialogs {
namespace {

using namespace std::chrono_literals;
using testing::pressKey;

TEST(StopwatchReadingTest, SplitsTheElapsedTimeWithoutPadding)
{
    struct Case {
        StopwatchWindow::Duration elapsed;
        const char* shown;
        const char* blinked;
    };
    // Fields are hours, minutes, seconds and tenths; blinking replaces just the first colon with a
    // space. Tenths are cut, not rounded: 2299ms leaves 299ms after two seconds and shows 2. The
    // two microsecond rows fix the order of the steps: 999'600 rounds to 1000ms and carries into
    // the seconds, while 1'099'400 rounds to 1099ms and still shows tenth 0.
    const Case cases[] = {
        {0ms, "0:0:0:0", "0 0:0:0"},
        {10min + 5s, "0:10:5:0", "0 10:5:0"},
        {1h + 2min + 3450ms, "1:2:3:4", "1 2:3:4"},
        {2299ms, "0:0:2:2", "0 0:2:2"},
        // Rounded to the nearest millisecond before the tenths are cut off.
        {std::chrono::microseconds(999'600), "0:0:1:0", "0 0:1:0"},
        {std::chrono::microseconds(1'099'400), "0:0:1:0", "0 0:1:0"},
        {23h + 59min + 59s + 999ms, "23:59:59:9", "23 59:59:9"},
        // The hours start again after a day.
        {24h, "0:0:0:0", "0 0:0:0"},
        {25h + 1s, "1:0:1:0", "1 0:1:0"},
        {72h + 3h + 4min, "3:4:0:0", "3 4:0:0"},
        // A clock set back during the run: zero rather than nonsense.
        {-5s, "0:0:0:0", "0 0:0:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(StopwatchWindow::elapsedText(c.elapsed, false).toStdString(), c.shown);
        EXPECT_EQ(StopwatchWindow::elapsedText(c.elapsed, true).toStdString(), c.blinked);
    }
}

class StopwatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::testApplication();
        window.show();
    }
    QLabel* display() const { return testing::child<QLabel>(window, "display"); }
    QPushButton* startStopButton() const { return testing::child<QPushButton>(window, "startStopButton"); }
    QTimer* timer() const { return testing::child<QTimer>(window, "timer"); }
    std::string panel() const { return display()->text().toStdString(); }
    std::string button() const { return startStopButton()->text().toStdString(); }

    // Members are constructed in this order and destroyed in reverse, so the application, clock
    // and desktop exist before the window built from them and outlast it. Keep the window last.
    testing::WithApplication application;
    fakes::FakeClock clock;
    fakes::FakeDesktop desktop;
    StopwatchWindow window{clock, desktop, "Nuvolar 1.10"};
};

TEST_F(StopwatchTest, NewWindowIsStoppedWithAnEmptyPanel)
{
    EXPECT_EQ(window.objectName(), "stopwatch");
    EXPECT_EQ(window.windowTitle(), "Nuvolar 1.10 Timer");
    EXPECT_EQ(window.size(), QSize(217, 40));
    EXPECT_EQ(components::helpContext(&window), 34);
    EXPECT_EQ(display()->geometry(), QRect(8, 8, 129, 25));
    EXPECT_EQ(display()->font().family(), "Courier New");
    EXPECT_EQ(display()->font().pixelSize(), 13);
    EXPECT_EQ(startStopButton()->geometry(), QRect(144, 8, 65, 25));
    EXPECT_EQ(startStopButton()->toolTip(), "Start/stop timer");
    EXPECT_EQ(components::helpContext(startStopButton()), 34);
    EXPECT_TRUE(startStopButton()->isDefault());
    EXPECT_EQ(timer()->interval(), 500);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(button(), "&Start");
    EXPECT_EQ(panel(), "");
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(StopwatchTest, CountsFromTheClockWithABlinkingSeparator)
{
    window.startOrStop();
    EXPECT_EQ(button(), "&Stop");
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(panel(), "0:0:0:0");

    // The panel alternates on each tick: blank, colon, blank. The third tick comes at 24h 10min 5s
    // in total, so it shows the blank again and the whole day drops out of the hours.
    clock.advance(10min + 5s);
    window.tick();
    EXPECT_EQ(panel(), "0 10:5:0") << "the first tick of a new window shows the blank";
    window.tick();
    EXPECT_EQ(panel(), "0:10:5:0");

    clock.advance(24h);
    window.tick();
    EXPECT_EQ(panel(), "0 10:5:0") << "hours wrap after a day";
}

TEST_F(StopwatchTest, StopKeepsTheLastReadingAndRestartBeginsAtZero)
{
    window.startOrStop();
    clock.advance(2s);
    window.tick();
    // These 300ms pass without a tick, and stopping does not redraw, so the panel stays at the 2s
    // reading, blank included, instead of showing 2.3s.
    clock.advance(300ms);
    window.startOrStop();
    EXPECT_EQ(button(), "&Start");
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(panel(), "0 0:2:0");

    clock.advance(1h);
    window.startOrStop();
    EXPECT_EQ(panel(), "0:0:0:0");
    clock.advance(2300ms);
    window.tick();
    // The colon shows here because the blink phase carries over a restart: the tick before the
    // stop showed the blank, so this one shows the colon. Starting itself always draws the colon
    // form of zero.
    EXPECT_EQ(panel(), "0:0:2:3") << "counted from the new start";
}

TEST_F(StopwatchTest, EnterPressesTheButton)
{
    // The first key goes to the window and reaches the button as its default; the second goes to
    // the button itself and stops the watch again.
    pressKey(&window, Qt::Key_Return);
    EXPECT_TRUE(window.running());
    pressKey(startStopButton(), Qt::Key_Enter);
    EXPECT_FALSE(window.running());
}

TEST_F(StopwatchTest, ClosingStopsAndEmptiesTheWindow)
{
    int closed = 0;
    QObject::connect(&window, &StopwatchWindow::closed, [&closed] { ++closed; });
    window.startOrStop();
    clock.advance(5s);
    window.tick();
    // Closing clears the panel, whereas a plain stop keeps the last reading. The window is a
    // fixture member, so it still exists after close() and can be examined.
    window.close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_FALSE(window.running());
    EXPECT_EQ(button(), "&Start");
    EXPECT_EQ(panel(), "");
}

class StopwatchCommandTest : public ::testing::Test {
protected:
    void SetUp() override { testing::testApplication(); }
    // Objects given to deleteLater() die only when their DeferredDelete event is delivered. No
    // event loop runs in the test body, so this delivers those events for every receiver at once.
    static void destroyClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    testing::WithApplication application;
    fakes::FakeClock clock;
    fakes::FakeDesktop desktop;
    StopwatchCommand command{clock, desktop, "Nuvolar 1.10"};
};

TEST_F(StopwatchCommandTest, OpensOneWindowAndBringsItForward)
{
    EXPECT_FALSE(command.hasWindow());
    command.open();
    StopwatchWindow* first = command.window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(command.hasWindow());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parent(), nullptr);

    // Running and minimized are set so that the second open() has to restore the same window
    // without resetting its count.
    first->startOrStop();
    first->setWindowState(Qt::WindowMinimized);
    command.open();
    EXPECT_EQ(command.window(), first);
    EXPECT_TRUE(first->running()) << "an open stopwatch is brought forward unchanged";
    EXPECT_FALSE(first->windowState() & Qt::WindowMinimized);
}

TEST_F(StopwatchCommandTest, ClosingForgetsTheWindowAndTheNextOneStartsStopped)
{
    command.open();
    // A QPointer turns null when its object is destroyed, so it can be tested after the deletion,
    // where a raw pointer would dangle.
    QPointer<StopwatchWindow> first = command.window();
    first->startOrStop();
    clock.advance(3s);
    first->tick();
    first->close();
    // Checked before the deferred deletion is delivered: the command lets go of the window on
    // closing, not on destruction.
    EXPECT_FALSE(command.hasWindow());
    destroyClosedWindows();
    EXPECT_TRUE(first.isNull()) << "a closed stopwatch is destroyed";
    EXPECT_EQ(command.window(), nullptr);

    command.open();
    ASSERT_NE(command.window(), nullptr);
    EXPECT_TRUE(command.hasWindow());
    EXPECT_FALSE(command.window()->running());
    EXPECT_EQ(testing::child<QLabel>(*command.window(), "display")->text(), "");
    EXPECT_EQ(testing::child<QPushButton>(*command.window(), "startStopButton")->text(), "&Start");
}

TEST_F(StopwatchCommandTest, WindowIsCentredOnTheScreen)
{
    // The size is set before open(), which places the window. Halves are cut to whole pixels: a
    // frame 217 wide would start at (640 - 217) / 2 = 211.
    desktop.setScreenSize({640, 480});
    command.open();
    const QRect frame = command.window()->frameGeometry();
    EXPECT_EQ(frame.left(), (640 - frame.width()) / 2);
    EXPECT_EQ(frame.top(), (480 - frame.height()) / 2);
}

}  // namespace
}  // namespace nuvolar::dialogs
