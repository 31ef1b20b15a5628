/*
 * Checks how the bar slides between its shown place and the two rows it leaves on the screen, and
 * what may start or stop that. The fixture's tops vector collects the bar's top as it moves, so a
 * test can tell a jump from a pixel-by-pixel slide and from no move. Pointer, activation and
 * screen changes are simulated, and the hide timer's handler, slideOutWhenLeft, is called directly
 * instead of waiting for the timer. Later tests cover the signals, the close query and the
 * reservation of the screen's edge.
 */
#include "BarFormFixture.h"

#include "app/bar/RevealStrip.h"
#include "components/controls/BarPanel.h"

#include <QEnterEvent>

#include <QCloseEvent>

#include <cmath>
#include <string>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace nuvolar::app::testing {
namespace {

using SlideTest = BarFormFixture;

TEST_F(SlideTest, WithoutAnimationTheBarJumpsBetweenItsTwoPlaces)
{
    bar.slideOut();
    // Slid out, the top is 480 - 2 = 478, which leaves two rows for the pointer to find.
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
    // Emptied so that the way back is counted on its own; it runs from 477 up to 453.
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
    // One entry for three calls: neither the first slideIn nor the second slideOut had anywhere to
    // go.
    EXPECT_EQ(tops, std::vector<int>{478});
}

TEST_F(SlideTest, HideTimerSlidesOutOnlyWithThePointerAboveAndTheBarNotHeld)
{
    // The three parts change one condition at a time. While the bar is held, or the pointer is on
    // it, the timer must stay active so that the question is asked again later. Once the bar has
    // slid out, the timer stops.
    bar.setKeepShown(true);
    setPointerY(100);
    hideTimer()->start();
    bar.slideOutWhenLeft();
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(hideTimer()->isActive());

    bar.setKeepShown(false);
    setPointerY(460);  // on the bar
    bar.slideOutWhenLeft();
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(hideTimer()->isActive());

    // The bar's first row is 453, so 452 is the nearest row that counts as having left it.
    setPointerY(452);  // one row above it
    bar.slideOutWhenLeft();
    EXPECT_TRUE(bar.isSlidOut());
    EXPECT_FALSE(hideTimer()->isActive());
}

TEST_F(SlideTest, HideTimerLeavesTheBarWhenTheScreenChangedSize)
{
    // The bar still refers to a height of 480 here. The pointer at row 10 would otherwise be
    // enough to let it go, so the mismatch alone keeps it in place.
    fake.desktop.setScreenSize({640, 400});
    setPointerY(10);
    bar.slideOutWhenLeft();
    EXPECT_TRUE(tops.empty());
}

// A RandR change: the bar moves to the new bottom edge, and the hide timer
// works again there instead of waiting for a restart.
TEST_F(SlideTest, AScreenChangeMovesTheBarToTheNewBottomAndItSlidesThere)
{
    // Starting slid out shows that following a screen change also brings the bar back in: 600 - 27
    // = 573.
    bar.slideOut();
    fake.desktop.setScreenSize({800, 600});
    bar.followScreenChange();
    EXPECT_EQ(bar.referenceHeight(), 600);
    EXPECT_EQ(bar.geometry(), QRect(0, 573, 800, 27));
    EXPECT_TRUE(bar.isShown());

    setPointerY(10);
    bar.slideOutWhenLeft();
    EXPECT_EQ(bar.y(), 598);

    fake.desktop.setScreenSize({640, 480});
    bar.followScreenChange();
    EXPECT_EQ(bar.geometry(), QRect(0, 453, 640, 27));
}

// A primary screen that does not start at the desktop's corner (another
// screen left of it or above it): the bar spans it and slides along its
// bottom edge.
TEST_F(SlideTest, TheBarSpansThePrimaryScreenWhereverItLies)
{
    struct Case {
        platform::ScreenPoint origin;
        QRect shown;
        int out;
    };
    // The origin's y is added to both places. For the screen at 768 the bottom is 768 + 600 =
    // 1368, so the bar shows at 1368 - 27 = 1341 and slides out to 1368 - 2 = 1366.
    const Case cases[] = {{{1024, 0}, QRect(1024, 573, 800, 27), 598}, {{0, 768}, QRect(0, 1341, 800, 27), 1366}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.x + c.origin.y);
        fake.desktop.setScreenOrigin(c.origin);
        fake.desktop.setScreenSize({800, 600});
        // Origin and size are both set before this call, because the bar takes its new place from
        // them here.
        bar.followScreenChange();
        EXPECT_EQ(bar.geometry(), c.shown);
        EXPECT_TRUE(bar.isShown());
        bar.slideOut();
        EXPECT_EQ(bar.y(), c.out);
        EXPECT_TRUE(bar.isSlidOut());
        bar.slideIn();
        EXPECT_EQ(bar.geometry(), c.shown);
    }
}

TEST_F(SlideTest, PointerOverThePanelStartsTheHideTimerAndBringsTheBarBack)
{
    bar.slideOut();
    // Drops the 478 recorded by slideOut, so that the check below sees the return alone.
    tops.clear();
    sendMouse(panel()->client(), QEvent::MouseMove, Qt::NoButton, {300, 0});
    EXPECT_TRUE(hideTimer()->isActive());
    EXPECT_EQ(hideTimer()->interval(), 3000);
    EXPECT_TRUE(bar.isShown());
    EXPECT_EQ(tops, std::vector<int>{453});
}

// Qt passes on no move to the very place where it last saw the pointer: a
// pointer back there (pushed against the screen's last row) only enters.
TEST_F(SlideTest, ThePointerEnteringTheSlidOutBarBringsItBack)
{
    bar.slideOut();
    // The three points are local, scene and global. With the bar's top at 478, local row 1 is
    // global row 479, the last one on the screen.
    QEnterEvent enter(QPointF(300, 1), QPointF(300, 1), QPointF(300, 479));
    QCoreApplication::sendEvent(&bar, &enter);
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(hideTimer()->isActive());
}

// At least two device rows stay, the last one among them, however the
// window system rounds: two logical rows at 1 and 2, more at fractions
// where two would round away (the rows here are counted as Qt counts them,
// for the smallest device height that rounds to the logical one).
TEST(RevealStrip, KeepsTwoDeviceRowsAtEveryScale)
{
    // At scale 0.5, 768 device rows make 1536 logical ones. Keeping two would start the strip at
    // device row 767 and leave one row; keeping four starts it at 766 and leaves two.
    const struct {
        int deviceHeight;
        double scale;
        int logicalRows;
    } cases[]{
        {480, 1.0, 2}, {768, 1.0, 2}, {1536, 2.0, 2}, {1537, 2.0, 2}, {768, 1.5, 2},
        {1080, 1.5, 2}, {768, 1.25, 2}, {768, 1.75, 2}, {1536, 3.0, 2}, {768, 0.5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceHeight) + " at " + std::to_string(c.scale));
        // Adding 0.5 before floor rounds halves up: 1537 / 2.0 = 768.5 becomes 769.
        const int logicalHeight = static_cast<int>(std::floor(c.deviceHeight / c.scale + 0.5));
        const int rows = revealRows(logicalHeight, c.scale);
        EXPECT_EQ(rows, c.logicalRows);
        const int deviceTop = static_cast<int>(std::floor((logicalHeight - rows) * c.scale + 0.5));
        EXPECT_GE(c.deviceHeight - deviceTop, 2) << "device rows on the screen";
    }
}

TEST_F(SlideTest, PointerOverTheClockDoesNotStartTheHideTimer)
{
    sendMouse(clock(), QEvent::MouseMove, Qt::NoButton);
    EXPECT_FALSE(hideTimer()->isActive());
}

TEST_F(SlideTest, DeactivationWithThePointerAwayLetsTheBarGo)
{
    bar.setKeepShown(true);
    setPointerY(200);
    // With the pointer away, one call both drops the hold and slides the bar out, without waiting
    // for the hide timer.
    bar.releaseWhenDeactivated();
    EXPECT_FALSE(bar.keepsShown());
    EXPECT_TRUE(bar.isSlidOut());
}

TEST_F(SlideTest, DeactivationWithThePointerOnTheBarKeepsIt)
{
    bar.setKeepShown(true);
    // Row 470 lies within the bar's rows 453 to 479, so the hold has to survive the deactivation.
    setPointerY(470);
    bar.releaseWhenDeactivated();
    EXPECT_TRUE(bar.keepsShown());
    EXPECT_TRUE(bar.isShown());
}

TEST_F(SlideTest, ActivationBringsTheBarBack)
{
    bar.slideOut();
    bar.applicationActivated();
    EXPECT_TRUE(bar.isShown());
}

TEST_F(SlideTest, ClickOnThePanelOrTheReminderHoldsTheBar)
{
    for (QWidget* target : {panel()->client(), static_cast<QWidget*>(reminderPanel())}) {
        // The hold is dropped and the timer restarted for each target, so the second cannot pass
        // on what the first click left behind.
        bar.setKeepShown(false);
        hideTimer()->start();
        click(target);
        EXPECT_TRUE(bar.keepsShown());
        EXPECT_FALSE(hideTimer()->isActive());
    }
}

TEST_F(SlideTest, HoldShownStopsTheTimerAndSlidesIn)
{
    bar.slideOut();
    hideTimer()->start();
    bar.holdShown();
    EXPECT_TRUE(bar.keepsShown());
    EXPECT_FALSE(hideTimer()->isActive());
    EXPECT_TRUE(bar.isShown());
}

// The commands of other parts hear the controls through the bar's signals.
TEST_F(SlideTest, ControlsReportThroughTheirSignals)
{
    std::vector<std::string> heard;
    const auto button = [](Qt::MouseButton b) { return b == Qt::RightButton ? " right" : " left"; };
    QObject::connect(&bar, &Bar::startClicked, [&] { heard.push_back("startClicked"); });
    QObject::connect(&bar, &Bar::startButtonReleased, [&](Qt::MouseButton b, QPoint) {
        heard.push_back(std::string("startButtonReleased") + button(b));
    });
    QObject::connect(&bar, &Bar::shutdownClicked, [&] { heard.push_back("shutdownClicked"); });
    QObject::connect(&bar, &Bar::shutdownButtonReleased, [&](Qt::MouseButton b, QPoint) {
        heard.push_back(std::string("shutdownButtonReleased") + button(b));
    });
    QObject::connect(&bar, &Bar::titlePressed,
                     [&](Qt::MouseButton b, QPoint) { heard.push_back(std::string("titlePressed") + button(b)); });
    QObject::connect(&bar, &Bar::titleClicked, [&] { heard.push_back("titleClicked"); });
    QObject::connect(&bar, &Bar::reminderDoubleClicked, [&] { heard.push_back("reminderDoubleClicked"); });

    // QAbstractButton::click() sends no mouse event, so the list below has no left-button release
    // for either button. The title label reports a press for both buttons but a click for the left
    // one alone.
    startButton()->click();
    click(startButton(), Qt::RightButton);
    shutdownButton()->click();
    click(shutdownButton(), Qt::RightButton);
    click(titleLabel(), Qt::RightButton);
    click(titleLabel());
    sendMouse(reminderPanel(), QEvent::MouseButtonDblClick, Qt::LeftButton);

    EXPECT_EQ(heard, (std::vector<std::string>{"startClicked", "startButtonReleased right", "shutdownClicked",
                                               "shutdownButtonReleased right", "titlePressed right",
                                               "titlePressed left", "titleClicked", "reminderDoubleClicked"}));
}

TEST_F(SlideTest, CloseQueryDecidesWhetherTheBarCloses)
{
    bool allow = false;
    int asked = 0;
    // The query reads allow by reference, so changing the variable changes the answer to the
    // second close.
    bar.setCloseQuery([&] {
        ++asked;
        return allow;
    });
    // A QCloseEvent starts out accepted, so the bar has to ignore it explicitly for the refusal to
    // show.
    QCloseEvent refused;
    QCoreApplication::sendEvent(&bar, &refused);
    EXPECT_FALSE(refused.isAccepted());
    allow = true;
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&bar, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(asked, 2);
}

// "Stay visible": the bar never slides out, and the screen's bottom edge is
// reserved for it where it stands, once per place; off, the edge is given
// back and the bar slides again.
TEST_F(SlideTest, StayVisibleKeepsTheBarAndReservesItsEdge)
{
    // The comparison is exact for all three fields, so a reservation repeated with another scale
    // would count as a different one.
    struct Reservation {
        QRect place;
        double scale;
        bool reserve;
        bool operator==(const Reservation&) const = default;
    };
    std::vector<Reservation> reservations;
    bar.setEdgeReservation(
        [&](const QRect& place, double scale, bool reserve) { reservations.push_back({place, scale, reserve}); });
    EXPECT_TRUE(reservations.empty()) << "nothing is reserved while the option is off";

    // Sliding out first gives the option something to undo when it is turned on.
    bar.slideOut();
    setOption(config::Option::StayVisible, true);
    EXPECT_TRUE(bar.isShown()) << "turned on, the bar comes in";
    const QRect shown(0, 453, 640, 27);
    ASSERT_EQ(reservations, (std::vector<Reservation>{{shown, 1.0, true}}));

    // With the pointer above the bar, the next calls would normally send it away, and layOut works
    // out its place again. Neither may move the bar or add a reservation.
    setPointerY(100);
    bar.releaseWhenDeactivated();
    hideTimer()->start();
    bar.slideOutWhenLeft();
    bar.slideOut();
    bar.layOut();
    EXPECT_TRUE(bar.isShown());
    EXPECT_EQ(reservations.size(), 1u) << "the same place is not reserved again";

    fake.desktop.setScreenSize({800, 600});
    bar.followScreenChange();
    ASSERT_EQ(reservations.size(), 2u);
    EXPECT_EQ(reservations.back(), (Reservation{QRect(0, 573, 800, 27), 1.0, true}));

    setOption(config::Option::StayVisible, false);
    ASSERT_EQ(reservations.size(), 3u);
    // Giving the edge back is one more call to the same callback, with reserve false.
    EXPECT_FALSE(reservations.back().reserve);
    bar.slideOut();
    EXPECT_TRUE(bar.isSlidOut());
}

TEST_F(SlideTest, FirstShowingRunsOnce)
{
    int shown = 0;
    QObject::connect(&bar, &Bar::firstShown, [&] { ++shown; });
    bar.show();
    // Hiding and showing again must not repeat the signal, so work connected to it runs a single
    // time.
    bar.hide();
    bar.show();
    EXPECT_EQ(shown, 1);
    bar.hide();
}

}  // namespace
}  // namespace nuvolar::app::testing
