/*
 * Checks where the bar and its controls lie, at two levels. The LayoutTest cases change an option,
 * font or screen size on a real bar, call layOut, and compare widget geometry; since text widths
 * depend on the installed fonts, they mostly compare controls with each other. The BarLayout cases
 * call layOutBar and slidePath directly with fixed numbers, so their results can be worked out by
 * hand. Both levels share the same gaps, so a changed gap has to be changed in both.
 */
#include "BarFormFixture.h"

#include "app/bar/BarLayout.h"
#include "components/controls/BarPanel.h"
#include "components/controls/ResourceGauge.h"
#include "app/bar/StatusArea.h"
#include "components/controls/SegmentedMeter.h"

#include <QLabel>
#include <QToolButton>

namespace nuvolar::app::testing {
namespace {

using LayoutTest = BarFormFixture;

// The first column after the widget, one more than QRect::right(), so that gaps can be added to it
// directly.
int rightOf(const QWidget* widget) { return widget->x() + widget->width(); }

TEST_F(LayoutTest, BarLiesAcrossTheBottomOfTheScreen)
{
    // The top is the screen height less the bar height: 480 - 27 = 453.
    EXPECT_EQ(bar.geometry(), QRect(0, 453, 640, 27));
    EXPECT_EQ(panel()->geometry(), QRect(0, 0, 640, 27));
    EXPECT_EQ(bar.referenceHeight(), 480);
    EXPECT_TRUE(bar.isShown());
    EXPECT_EQ(bar.windowTitle(), QStringLiteral("Nuvolar 1.10"));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// From the left: Start, clock, reminder panel, title label, gauge, shutdown
// button, with the documented gaps.
TEST_F(LayoutTest, ControlsFollowEachOtherFromBothEnds)
{
    EXPECT_EQ(startButton()->geometry(), QRect(6, 1, 66, 22));
    EXPECT_EQ(shutdownButton()->x(), 640 - 25 - 7);
    EXPECT_EQ(rightOf(gauge()), shutdownButton()->x() - 5);
    EXPECT_EQ(rightOf(titleLabel()), gauge()->x() - 5);
    EXPECT_EQ(clock()->x(), 78);
    EXPECT_EQ(reminderPanel()->x(), rightOf(clock()) + 2);
    EXPECT_EQ(rightOf(reminderPanel()), titleLabel()->x() - 6);
    EXPECT_EQ(clock()->y(), (27 - clock()->height()) / 2);
    EXPECT_EQ(titleLabel()->y(), (27 - titleLabel()->height()) / 2);
    EXPECT_EQ(titleLabel()->text(), QStringLiteral("Nuvolar 1.10"));
}

TEST_F(LayoutTest, HidingTheGaugeGivesItsRoomToTheReminderPanel)
{
    // Read before the option changes, because the gain is measured against it: the gauge's own
    // width plus the 5-pixel gap beside it.
    const int reminderWidth = reminderPanel()->width();
    setOption(config::Option::ShowPercentFree, false);
    bar.layOut();
    EXPECT_TRUE(gauge()->isHidden());
    EXPECT_EQ(rightOf(titleLabel()), shutdownButton()->x() - 5);
    EXPECT_EQ(reminderPanel()->width(), reminderWidth + gauge()->width() + 5);
}

TEST_F(LayoutTest, HidingTheClockStartsTheReminderPanelBesideStart)
{
    setOption(config::Option::ShowTime, false);
    bar.layOut();
    EXPECT_TRUE(clock()->isHidden());
    EXPECT_EQ(reminderPanel()->x(), rightOf(startButton()) + 4);
    EXPECT_EQ(rightOf(reminderPanel()), titleLabel()->x() - 6);
}

TEST_F(LayoutTest, LayoutFollowsAnotherScreenSize)
{
    fake.desktop.setScreenSize({800, 600});
    // layOut works from the stored reference height, so a test that resizes the screen by hand
    // sets this too before laying out.
    bar.setReferenceHeight(600);
    bar.layOut();
    EXPECT_EQ(bar.geometry(), QRect(0, 573, 800, 27));
    EXPECT_EQ(shutdownButton()->x(), 800 - 25 - 7);
}

TEST_F(LayoutTest, LargerFontWidensTheClockAndNarrowsTheReminderPanel)
{
    bar.tick();
    // Both widths are read after the tick and before the font change, so the comparison shows the
    // effect of the font.
    const int clockWidth = clock()->width();
    const int reminderWidth = reminderPanel()->width();
    bar.setBarFont({"Arial", 14, false, false, false, false});
    bar.layOut();
    EXPECT_GT(clock()->width(), clockWidth);
    // The title keeps its font and place, so the reminder panel loses exactly the pixels that the
    // clock gains.
    EXPECT_EQ(reminderPanel()->width(), reminderWidth - (clock()->width() - clockWidth));
    // The bar keeps its height: it follows the Start button, not the font.
    EXPECT_EQ(bar.height(), 27);
    // The title label keeps the form's design font.
    EXPECT_NE(titleLabel()->font().pointSize(), 14);
}

TEST_F(LayoutTest, ProgressMeterStandsInForTheReminderPanel)
{
    // Kept from before the swap, since the meter takes over this left, top and width but has its
    // own height of 21.
    const QRect rem = reminderPanel()->geometry();
    bar.showProgress(true, 40);
    EXPECT_TRUE(reminderPanel()->isHidden());
    EXPECT_EQ(progressMeter()->geometry(), QRect(rem.x(), rem.y(), rem.width(), 21));
    EXPECT_EQ(progressMeter()->percent(), 40);

    bar.showProgress(false, 0);
    EXPECT_FALSE(reminderPanel()->isHidden());
    // When finished, the meter is parked just under the bar's last row instead of being hidden.
    EXPECT_EQ(progressMeter()->y(), bar.height());
    EXPECT_EQ(progressMeter()->percent(), 0);
}

TEST_F(LayoutTest, ProgressMeterIsTheBlueSixPixelMeter)
{
    EXPECT_EQ(progressMeter()->segmentWidth(), 6);
    EXPECT_EQ(progressMeter()->segmentColor(), QColor(0, 0, 255));
    // Out of sight below the bar until a load or save shows it.
    EXPECT_GE(progressMeter()->y(), panel()->client()->height());
}

struct LayoutCase {
    const char* name;
    bool clock;
    bool gauge;
    int reminderLeft;
    int titleLeft;
};

// The pure layout with round numbers: a 66-wide Start at 6, a 25-wide
// shutdown button, a 35-wide gauge, a 60-wide title and a 50-wide clock.
TEST(BarLayout, RulesForEachCombinationOfClockAndGauge)
{
    // For "both", the right end is worked out leftwards from the shutdown button at 640 - 25 - 7 =
    // 608: gauge at 568, title at 503. The reminder panel starts at 78 + 50 + 2 = 130 and is 503 -
    // 130 - 6 = 367 wide. Without a clock it starts 4 pixels after Start, at 76.
    const std::vector<LayoutCase> cases{
        {"both", true, true, 78 + 50 + 2, 608 - 5 - 35 - 5 - 60},
        {"no gauge", true, false, 78 + 50 + 2, 608 - 5 - 60},
        {"no clock", false, true, 6 + 66 + 4, 608 - 5 - 35 - 5 - 60},
        {"neither", false, false, 6 + 66 + 4, 608 - 5 - 60},
    };
    for (const LayoutCase& c : cases) {
        BarLayoutInput in;
        in.screenWidth = 640;
        in.referenceHeight = 480;
        in.start = QRect(6, 1, 66, 22);
        in.shutdownWidth = 25;
        in.gaugeVisible = c.gauge;
        in.gaugeWidth = 35;
        in.titleWidth = 60;
        in.titleHeight = 13;
        in.clockVisible = c.clock;
        in.clockLeft = 78;
        in.clockWidth = 50;
        in.clockHeight = 14;
        // The 210 comes back as gaugeLeft when the gauge is hidden, so a hidden gauge keeps the
        // place passed in.
        const BarLayoutResult out = layOutBar(in, 210);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(out.bar, QRect(0, 453, 640, 27));
        EXPECT_EQ(out.shutdownLeft, 608);
        EXPECT_EQ(out.gaugeLeft, c.gauge ? 608 - 5 - 35 : 210);
        EXPECT_EQ(out.titleLeft, c.titleLeft);
        EXPECT_EQ(out.reminderLeft, c.reminderLeft);
        EXPECT_EQ(out.reminderWidth, c.titleLeft - c.reminderLeft - 6);
        // The halves are dropped: (27 - 14) / 2 gives 6 and (27 - 13) / 2 gives 7.
        EXPECT_EQ(out.clockTop, 6);
        EXPECT_EQ(out.titleTop, 7);
    }
}

// The middle with a tray and the window list: round numbers as above, clock
// and gauge shown, so the title starts at 503 and the middle at 130.
TEST(BarLayout, TrayAndWindowListShareTheMiddleWithTheReminderPanel)
{
    struct Case {
        const char* name;
        bool list;
        int wanted;
        int tray;
        int reminderLeft, reminderWidth, listLeft, listWidth, trayLeft;
    };
    // The middle runs from 130 to 497, and a 40-wide tray at 458 cuts it to 452. With a list, the
    // reminder panel sits at the right end with its wanted width and the list ends 5 pixels before
    // it: 497 - 100 = 397, and 397 - 5 - 130 = 262. An empty reminder needs no gap, so the list
    // gets all 367. A wish for 1000 is cut to 367 and leaves the list nothing.
    const std::vector<Case> cases{
        {"tray only", false, 0, 40, 130, 458 - 130 - 6, 0, 0, 503 - 5 - 40},
        {"list, reminder empty", true, 0, 0, 497, 0, 130, 367, 0},
        {"list and reminder", true, 100, 0, 397, 100, 130, 262, 0},
        {"list, tray and reminder", true, 100, 40, 352, 100, 130, 217, 458},
        {"reminder wider than the middle", true, 1000, 0, 130, 367, 130, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clock and gauge visibility keep their defaults, which must be "shown" for the title to
        // come out at 503 and the middle at 130.
        BarLayoutInput in;
        in.screenWidth = 640;
        in.referenceHeight = 480;
        in.start = QRect(6, 1, 66, 22);
        in.shutdownWidth = 25;
        in.gaugeWidth = 35;
        in.titleWidth = 60;
        in.clockLeft = 78;
        in.clockWidth = 50;
        in.taskListShown = c.list;
        in.reminderWantedWidth = c.wanted;
        in.trayWidth = c.tray;
        const BarLayoutResult out = layOutBar(in, 210);
        EXPECT_EQ(out.titleLeft, 503);
        EXPECT_EQ(out.reminderLeft, c.reminderLeft);
        EXPECT_EQ(out.reminderWidth, c.reminderWidth);
        EXPECT_EQ(out.taskListLeft, c.listLeft);
        EXPECT_EQ(out.taskListWidth, c.listWidth);
        EXPECT_EQ(out.trayLeft, c.trayLeft);
    }
}

TEST(BarLayout, SlidePathsMovePixelByPixelOrJump)
{
    // A path leaves out the starting row and includes the last one, so 453 to 478 gives 25 steps.
    const std::vector<int> out = slidePath(453, 478, SlideDirection::Down, true);
    ASSERT_EQ(out.size(), 25u);
    EXPECT_EQ(out.front(), 454);
    EXPECT_EQ(out.back(), 478);
    const std::vector<int> in = slidePath(478, 453, SlideDirection::Up, true);
    ASSERT_EQ(in.size(), 25u);
    EXPECT_EQ(in.front(), 477);
    EXPECT_EQ(in.back(), 453);
    EXPECT_EQ(slidePath(453, 478, SlideDirection::Down, false), std::vector<int>{478});
    // Already beyond the line: an animation never moves the other way.
    EXPECT_TRUE(slidePath(479, 478, SlideDirection::Down, true).empty());
    EXPECT_TRUE(slidePath(400, 453, SlideDirection::Up, true).empty());
}

}  // namespace
}  // namespace nuvolar::app::testing
