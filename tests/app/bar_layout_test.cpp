#include "BarFormFixture.h"

#include "app/BarLayout.h"
#include "app/BarPanel.h"
#include "app/StatusArea.h"
#include "app/ResourceGauge.h"
#include "components/SegmentedMeter.h"

#include <QLabel>
#include <QToolButton>

namespace nuvolar::app::testing {
namespace {

using LayoutTest = BarFormFixture;

int rightOf(const QWidget* widget) { return widget->x() + widget->width(); }

TEST_F(LayoutTest, BarLiesAcrossTheBottomOfTheScreen)
{
    EXPECT_EQ(bar.geometry(), QRect(0, 453, 640, 27));
    EXPECT_EQ(bar.Pnl->geometry(), QRect(0, 0, 640, 27));
    EXPECT_EQ(bar.ReferenceHeight, 480);
    EXPECT_TRUE(bar.isShown());
    EXPECT_EQ(bar.windowTitle(), QStringLiteral("Nuvolar 1.10"));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// From the left: Start, clock, reminder panel, title label, gauge, shutdown
// button, with the documented gaps.
TEST_F(LayoutTest, ControlsFollowEachOtherFromBothEnds)
{
    EXPECT_EQ(bar.Start->geometry(), QRect(6, 1, 66, 22));
    EXPECT_EQ(bar.CSht->x(), 640 - 25 - 7);
    EXPECT_EQ(rightOf(bar.Gg), bar.CSht->x() - 5);
    EXPECT_EQ(rightOf(bar.Lbl), bar.Gg->x() - 5);
    EXPECT_EQ(bar.Lbl1->x(), 78);
    EXPECT_EQ(bar.Rem->x(), rightOf(bar.Lbl1) + 2);
    EXPECT_EQ(rightOf(bar.Rem), bar.Lbl->x() - 6);
    EXPECT_EQ(bar.Lbl1->y(), (27 - bar.Lbl1->height()) / 2);
    EXPECT_EQ(bar.Lbl->y(), (27 - bar.Lbl->height()) / 2);
    EXPECT_EQ(bar.Lbl->text(), QStringLiteral("Nuvolar 1.10"));
}

TEST_F(LayoutTest, HidingTheGaugeGivesItsRoomToTheReminderPanel)
{
    const int remWidth = bar.Rem->width();
    setOption(config::Option::ShowPercentFree, false);
    bar.layOut();
    EXPECT_TRUE(bar.Gg->isHidden());
    EXPECT_EQ(rightOf(bar.Lbl), bar.CSht->x() - 5);
    EXPECT_EQ(bar.Rem->width(), remWidth + bar.Gg->width() + 5);
}

TEST_F(LayoutTest, HidingTheClockStartsTheReminderPanelBesideStart)
{
    setOption(config::Option::ShowTime, false);
    bar.layOut();
    EXPECT_TRUE(bar.Lbl1->isHidden());
    EXPECT_EQ(bar.Rem->x(), rightOf(bar.Start) + 4);
    EXPECT_EQ(rightOf(bar.Rem), bar.Lbl->x() - 6);
}

TEST_F(LayoutTest, LayoutFollowsAnotherScreenSize)
{
    fake.desktop.setScreenSize({800, 600});
    bar.setReferenceHeight(600);
    bar.layOut();
    EXPECT_EQ(bar.geometry(), QRect(0, 573, 800, 27));
    EXPECT_EQ(bar.CSht->x(), 800 - 25 - 7);
}

TEST_F(LayoutTest, LargerFontWidensTheClockAndNarrowsTheReminderPanel)
{
    bar.tick();
    const int clockWidth = bar.Lbl1->width();
    const int remWidth = bar.Rem->width();
    bar.setBarFont({"Arial", 14, false, false, false, false});
    bar.layOut();
    EXPECT_GT(bar.Lbl1->width(), clockWidth);
    EXPECT_EQ(bar.Rem->width(), remWidth - (bar.Lbl1->width() - clockWidth));
    // The bar keeps its height: it follows the Start button, not the font.
    EXPECT_EQ(bar.height(), 27);
    // The title label keeps the form's design font.
    EXPECT_NE(bar.Lbl->font().pointSize(), 14);
}

TEST_F(LayoutTest, ProgressMeterStandsInForTheReminderPanel)
{
    const QRect rem = bar.Rem->geometry();
    bar.showProgress(true, 40);
    EXPECT_TRUE(bar.Rem->isHidden());
    EXPECT_EQ(bar.IOGauge->geometry(), QRect(rem.x(), rem.y(), rem.width(), 21));
    EXPECT_EQ(bar.IOGauge->percent(), 40);

    bar.showProgress(false, 0);
    EXPECT_FALSE(bar.Rem->isHidden());
    EXPECT_EQ(bar.IOGauge->y(), bar.height());
    EXPECT_EQ(bar.IOGauge->percent(), 0);
}

TEST_F(LayoutTest, ProgressMeterIsTheBlueSixPixelMeter)
{
    EXPECT_EQ(bar.IOGauge->segmentWidth(), 6);
    EXPECT_EQ(bar.IOGauge->segmentColor(), QColor(0, 0, 255));
    // Out of sight below the bar until a load or save shows it.
    EXPECT_GE(bar.IOGauge->y(), bar.Pnl->client()->height());
}

struct LayoutCase {
    const char* name;
    bool clock;
    bool gauge;
    int remLeft;
    int lblLeft;
};

// The pure layout with round numbers: a 66-wide Start at 6, a 25-wide
// shutdown button, a 35-wide gauge, a 60-wide title and a 50-wide clock.
TEST(BarLayout, RulesForEachCombinationOfClockAndGauge)
{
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
        in.cShtWidth = 25;
        in.ggVisible = c.gauge;
        in.ggWidth = 35;
        in.lblWidth = 60;
        in.lblHeight = 13;
        in.lbl1Visible = c.clock;
        in.lbl1Left = 78;
        in.lbl1Width = 50;
        in.lbl1Height = 14;
        const BarLayoutResult out = layoutBar(in, 210);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(out.bar, QRect(0, 453, 640, 27));
        EXPECT_EQ(out.cShtLeft, 608);
        EXPECT_EQ(out.ggLeft, c.gauge ? 608 - 5 - 35 : 210);
        EXPECT_EQ(out.lblLeft, c.lblLeft);
        EXPECT_EQ(out.remLeft, c.remLeft);
        EXPECT_EQ(out.remWidth, c.lblLeft - c.remLeft - 6);
        EXPECT_EQ(out.lbl1Top, 6);
        EXPECT_EQ(out.lblTop, 7);
    }
}

TEST(BarLayout, SlidePathsMovePixelByPixelOrJump)
{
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
