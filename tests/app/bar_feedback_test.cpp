// A launch's feedback held while its program starts: the hourglass, the
// reminder panel's caption, colours and repaint, and the slide in take
// effect at once when the hold ends, in the order asked; the held caption
// is what the bar answers meanwhile.
#include "BarFormFixture.h"

#include "components/look/ClassicColors.h"
#include "config/ColorValue.h"
#include "support/EventLoopWait.h"
#include "support/PaintCounter.h"

#include <QGuiApplication>
#include <QWindow>

namespace nuvolar::app::testing {
namespace {

using config::colors::clAqua;
using config::colors::clBlack;

using nuvolar::testing::PaintCounter;

class FeedbackTest : public BarFormFixture {
protected:
    FeedbackTest()
    {
        bar.show();
        exposed = widget_testing::runEventsUntil([this] { return bar.windowHandle()->isExposed(); },
                                                 std::chrono::seconds(5));
        bar.setReminderCaption("Dentist at 4");
    }
    ~FeedbackTest() override
    {
        while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
    }

    // What a launch asks of the bar before its program starts.
    void askForTheLaunchFeedback()
    {
        bar.setBusyCursor(true);
        bar.setReminderCaption("Opening calc.exe");
        bar.setReminderColors(clAqua, clBlack);
        bar.repaintReminderNow();
        bar.slideIn();
    }

    bool exposed = false;  // painting needs the window on the screen
};

TEST_F(FeedbackTest, HeldFeedbackWaitsForTheHoldsEndAndThenShowsAtOnce)
{
    ASSERT_TRUE(exposed);
    bar.slideOut();
    PaintCounter panel(*reminderPanel());
    const QColor before = reminderPanel()->palette().color(QPalette::Window);

    bar.holdFeedback();
    askForTheLaunchFeedback();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(reminderPanel()->text(), "Dentist at 4");
    EXPECT_EQ(reminderPanel()->palette().color(QPalette::Window), before);
    EXPECT_EQ(panel.paints, 0);
    EXPECT_TRUE(bar.isSlidOut());
    EXPECT_EQ(bar.reminderCaption(), "Opening calc.exe") << "the bar answers with what it was asked to show";

    bar.showFeedback();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(reminderPanel()->text(), "Opening calc.exe");
    EXPECT_EQ(reminderPanel()->palette().color(QPalette::Window), components::classicColor(clAqua));
    EXPECT_EQ(panel.paints, 1) << "painted once, before showFeedback returned";
    EXPECT_FALSE(bar.isSlidOut());
    EXPECT_EQ(bar.reminderCaption(), "Opening calc.exe");
}

TEST_F(FeedbackTest, WithoutAHoldTheFeedbackShowsAsItIsAskedFor)
{
    ASSERT_TRUE(exposed);
    bar.slideOut();
    PaintCounter panel(*reminderPanel());
    askForTheLaunchFeedback();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(reminderPanel()->text(), "Opening calc.exe");
    EXPECT_EQ(panel.paints, 1);
    EXPECT_FALSE(bar.isSlidOut());

    // Nothing is left over for a later end of a hold to show again.
    bar.showFeedback();
    EXPECT_EQ(panel.paints, 1);
}

TEST_F(FeedbackTest, TheLastWordDuringAHoldCounts)
{
    bar.holdFeedback();
    bar.setBusyCursor(true);
    bar.setBusyCursor(false);
    bar.setReminderCaption("Opening a");
    bar.setReminderCaption("Dentist at 4");
    bar.showFeedback();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(reminderPanel()->text(), "Dentist at 4");
}

}  // namespace
}  // namespace nuvolar::app::testing
