/*
 * Pins down when runAfterFirstFrame runs its work: from the event loop, once, after the window's
 * first exposure, and not at all if the context object has been destroyed before then. The
 * fixture's counter records the runs, and the tests turn the event loop themselves, so they can
 * check the count before and after each stage.
 */
#include "app/startup/AfterFirstFrame.h"

#include "support/EventLoopWait.h"
#include "support/QtTestApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace nuvolar::app {
namespace {

// Runs the event loop until `done`, for at most five seconds.
bool processUntil(const std::function<bool()>& done)
{
    return widget_testing::runEventsUntil(done, std::chrono::seconds(5));
}

// Notes whether the work had run when the window was first exposed.
class ExposureWatch : public QObject {
public:
    explicit ExposureWatch(const int& runs) : runs_(runs) {}
    // Stays -1 until an exposure is seen, so a later 0 proves both that the window was exposed and
    // that the work had not run by then.
    int runsAtFirstExposure = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* window = qobject_cast<QWindow*>(watched);
        // An expose event is also sent when a window stops being exposed, so isExposed() is
        // checked as well.
        if (event->type() == QEvent::Expose && window && window->isExposed() && runsAtFirstExposure < 0) {
            runsAtFirstExposure = runs_;
        }
        return false;
    }

private:
    const int& runs_;
};

class AfterFirstFrameTest : public ::testing::Test {
protected:
    AfterFirstFrameTest() { window.resize(120, 24); }

    std::function<void()> count()
    {
        return [this] { ++runs; };
    }

    QObject context;
    QWidget window;
    int runs = 0;
};

TEST_F(AfterFirstFrameTest, RunsOnceFromTheLoopAfterTheFirstExposureAndNeverBefore)
{
    runAfterFirstFrame(window, &context, count());
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "the window is not on the screen yet";

    ExposureWatch watch(runs);
    // Creates the native window; before that windowHandle() is null and there is nothing to put
    // the filter on.
    window.winId();
    window.windowHandle()->installEventFilter(&watch);
    window.show();
    ASSERT_TRUE(processUntil([this] { return runs > 0; }));
    EXPECT_EQ(watch.runsAtFirstExposure, 0) << "the exposure is painted before the work runs";

    // Showing the window again brings a second exposure, which must not run the work again.
    window.hide();
    window.show();
    processUntil([this] { return window.windowHandle()->isExposed(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "only the first frame counts";
}

TEST_F(AfterFirstFrameTest, AWindowAlreadyOnTheScreenHasTheWorkRunSoon)
{
    window.show();
    ASSERT_TRUE(processUntil([this] { return window.windowHandle()->isExposed(); }));
    runAfterFirstFrame(window, &context, count());
    EXPECT_EQ(runs, 0) << "from the loop, not at once";
    EXPECT_TRUE(processUntil([this] { return runs > 0; }));
}

TEST_F(AfterFirstFrameTest, NothingRunsOnceTheContextIsGone)
{
    auto shortLived = std::make_unique<QObject>();
    runAfterFirstFrame(window, shortLived.get(), count());
    // The context goes before the window is shown, so the exposure that follows finds no receiver
    // for the work.
    shortLived.reset();
    window.show();
    ASSERT_TRUE(processUntil([this] { return window.windowHandle()->isExposed(); }));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace nuvolar::app
