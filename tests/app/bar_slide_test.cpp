#include "BarFormFixture.h"

#include "app/BarPanel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace nuvolar::app::testing {
namespace {

using SlideTest = BarFormFixture;

TEST_F(SlideTest, WithoutAnimationTheBarJumpsBetweenItsTwoPlaces)
{
    bar.slideOut();
    EXPECT_EQ(bar.y(), 478);
    EXPECT_TRUE(bar.isSlidOut());
    bar.slideIn();
    EXPECT_EQ(bar.y(), 453);
    EXPECT_EQ(tops, (std::vector<int>{478, 453}));
}

TEST_F(SlideTest, WithAnimationTheBarMovesOnePixelAtATime)
{
    setOption(config::Option::Animation, true);
    bar.slideOut();
    ASSERT_EQ(tops.size(), 25u);
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(tops[i], 454 + static_cast<int>(i));
    tops.clear();
    bar.slideIn();
    ASSERT_EQ(tops.size(), 25u);
    for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_EQ(tops[i], 477 - static_cast<int>(i));
}

TEST_F(SlideTest, SlidingToWhereTheBarIsDoesNothing)
{
    bar.slideIn();
    bar.slideOut();
    bar.slideOut();
    EXPECT_EQ(tops, std::vector<int>{478});
}

TEST_F(SlideTest, HideTimerSlidesOutOnlyWithThePointerAboveAndTheBarNotHeld)
{
    bar.KeepShown = true;
    setPointerY(100);
    bar.Tmr->start();
    bar.TmrTimer();
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(bar.Tmr->isActive());

    bar.KeepShown = false;
    setPointerY(460);  // on the bar
    bar.TmrTimer();
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(bar.Tmr->isActive());

    setPointerY(452);  // one row above it
    bar.TmrTimer();
    EXPECT_TRUE(bar.isSlidOut());
    EXPECT_FALSE(bar.Tmr->isActive());
}

TEST_F(SlideTest, HideTimerLeavesTheBarWhenTheScreenChangedSize)
{
    fake.desktop.setScreenSize({640, 400});
    setPointerY(10);
    bar.TmrTimer();
    EXPECT_TRUE(tops.empty());
}

TEST_F(SlideTest, PointerOverThePanelStartsTheHideTimerAndBringsTheBarBack)
{
    bar.slideOut();
    tops.clear();
    sendMouse(bar.Pnl->client(), QEvent::MouseMove, Qt::NoButton, {300, 0});
    EXPECT_TRUE(bar.Tmr->isActive());
    EXPECT_EQ(bar.Tmr->interval(), 3000);
    EXPECT_TRUE(bar.isShown());
    EXPECT_EQ(tops, std::vector<int>{453});
}

TEST_F(SlideTest, PointerOverTheClockDoesNotStartTheHideTimer)
{
    sendMouse(bar.Lbl1, QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(bar.Tmr->isActive());
}

TEST_F(SlideTest, DeactivationWithThePointerAwayLetsTheBarGo)
{
    bar.KeepShown = true;
    setPointerY(200);
    bar.AppDeactivate();
    EXPECT_FALSE(bar.KeepShown);
    EXPECT_TRUE(bar.isSlidOut());
}

TEST_F(SlideTest, DeactivationWithThePointerOnTheBarKeepsIt)
{
    bar.KeepShown = true;
    setPointerY(470);
    bar.AppDeactivate();
    EXPECT_TRUE(bar.KeepShown);
    EXPECT_TRUE(bar.isShown());
}

TEST_F(SlideTest, ActivationBringsTheBarBack)
{
    bar.slideOut();
    bar.AppActivate();
    EXPECT_TRUE(bar.isShown());
}

TEST_F(SlideTest, ClickOnThePanelOrTheReminderHoldsTheBar)
{
    for (QWidget* target : {bar.Pnl->client(), static_cast<QWidget*>(bar.Rem)}) {
        bar.KeepShown = false;
        bar.Tmr->start();
        click(target);
        EXPECT_TRUE(bar.KeepShown);
        EXPECT_FALSE(bar.Tmr->isActive());
    }
}

TEST_F(SlideTest, HoldShownStopsTheTimerAndSlidesIn)
{
    bar.slideOut();
    bar.Tmr->start();
    bar.holdShown();
    EXPECT_TRUE(bar.KeepShown);
    EXPECT_FALSE(bar.Tmr->isActive());
    EXPECT_TRUE(bar.isShown());
}

// The commands of other parts attach through the hooks.
TEST_F(SlideTest, ControlsReportToTheirHooks)
{
    std::vector<std::string> heard;
    bar.hooks().StartClick = [&] { heard.push_back("StartClick"); };
    bar.hooks().startButtonReleased = [&](Qt::MouseButton b, QPoint) {
        heard.push_back(b == Qt::RightButton ? "StartMouseUp right" : "StartMouseUp left");
    };
    bar.hooks().shutDown = [&] { heard.push_back("p0Click"); };
    bar.hooks().shutdownButtonReleased = [&](Qt::MouseButton b, QPoint) {
        heard.push_back(b == Qt::RightButton ? "CShtMouseUp right" : "CShtMouseUp left");
    };
    bar.hooks().titlePressed = [&](Qt::MouseButton b, QPoint) {
        heard.push_back(b == Qt::RightButton ? "LblMouseDown right" : "LblMouseDown left");
    };
    bar.hooks().openOnControlClick = [&] { heard.push_back("LblClick"); };
    bar.hooks().chooseReminderColor = [&] { heard.push_back("RemDblClick"); };

    bar.Start->click();
    click(bar.Start, Qt::RightButton);
    bar.CSht->click();
    click(bar.CSht, Qt::RightButton);
    click(bar.Lbl, Qt::RightButton);
    click(bar.Lbl);
    sendMouse(bar.Rem, QEvent::MouseButtonDblClick, Qt::LeftButton);

    EXPECT_EQ(heard, (std::vector<std::string>{"StartClick", "StartMouseUp right", "p0Click", "CShtMouseUp right",
                                               "LblMouseDown right", "LblMouseDown left", "LblClick",
                                               "RemDblClick"}));
}

TEST_F(SlideTest, CloseQueryDecidesWhetherTheBarCloses)
{
    bool allow = false;
    int asked = 0;
    bar.hooks().closeQuery = [&] {
        ++asked;
        return allow;
    };
    QCloseEvent refused;
    QCoreApplication::sendEvent(&bar, &refused);
    EXPECT_FALSE(refused.isAccepted());
    allow = true;
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&bar, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(asked, 2);
}

TEST_F(SlideTest, FirstShowingRunsOnce)
{
    int shown = 0;
    bar.hooks().run = [&] { ++shown; };
    bar.show();
    bar.hide();
    bar.show();
    EXPECT_EQ(shown, 1);
    bar.hide();
}

}  // namespace
}  // namespace nuvolar::app::testing
