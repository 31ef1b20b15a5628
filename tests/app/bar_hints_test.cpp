/*
 * Checks where a control's tip appears and when it goes away. Plain tests feed numbers to
 * placeHint and keepOnScreen: the first moves a proposed tip and sets its wrapping width, the
 * second shifts a rectangle back onto the screen. The HintTest cases then send real tooltip events
 * to widgets and read the window that bar.hints() shows, so they cover both steps together. A tip
 * stays up until hideTip or a leave event, which is why tests that show one usually hide it before
 * they end.
 */
#include "BarFormFixture.h"

#include "app/bar/BarHints.h"
#include "components/look/ClassicStyle.h"
#include "app/bar/HintPlacement.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolButton>

namespace nuvolar::app::testing {
namespace {

// The pointer row and cursor height keep their defaults, because a bar tip is placed from the
// reminder panel's height alone.
HintSituation onTheBar(bool screenAtReference)
{
    HintSituation situation;
    situation.barControl = true;
    situation.screenAtReference = screenAtReference;
    situation.reminderHeight = 21;
    return situation;
}

// barControl keeps its default; the third case below needs that to mean a control outside the bar.
HintSituation elsewhere(int pointerScreenY, int cursorHeight)
{
    HintSituation situation;
    situation.pointerScreenY = pointerScreenY;
    situation.cursorHeight = cursorHeight;
    return situation;
}

// The pointer is 30 and 12 pixels into its control; each tip starts there.
TEST(HintPlacement, BarTipsGoUpOutOfTheWayAndOtherTipsGoUnderThePointer)
{
    struct Case {
        const char* what;
        HintInfo hint;
        HintSituation situation;
        QPoint position;
        int maxWidth;
    };
    // A hint holds the proposed corner, the widest allowed width and the pointer's offset in its
    // control. The offset moves x in all three cases, as in 7 + 30 = 37. For y, the first case
    // subtracts 2 * 21 = 42, while the third drops the proposed 200 and takes pointer row 150 plus
    // cursor height 32, which is 182.
    const Case cases[] = {
        {"a bar tip goes up by twice the reminder panel",
         {{7, 476}, 640, {30, 5}},
         onTheBar(true),
         {37, 476 - 42},
         640},
        {"a bar tip on a changed screen stays where proposed",
         {{7, 476}, 640, {30, 5}},
         onTheBar(false),
         {37, 476},
         640},
        {"another form's tip goes a cursor below the pointer and wraps narrowly",
         {{100, 200}, 640, {12, 3}},
         elsewhere(150, 32),
         {112, 182},
         110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // placeHint changes its argument in place and the cases are const, so it works on a copy.
        HintInfo hint = c.hint;
        placeHint(hint, c.situation);
        EXPECT_EQ(hint.position, c.position);
        EXPECT_EQ(hint.maxWidth, c.maxWidth);
    }
}

TEST(HintPlacement, TipsAreMovedOntoTheScreenAtEveryEdge)
{
    const QRect screen(0, 0, 640, 480);
    struct Case {
        QRect tip;
        QRect kept;
    };
    // A tip past the right end is moved, not cut: 640 - 80 = 560. For the 700-wide tip the same
    // sum gives -60, so the left edge has to win, and the tip starts at 0 with its right end off
    // the screen.
    const Case cases[] = {
        {{100, 100, 50, 20}, {100, 100, 50, 20}},  // inside: as it is
        {{620, 400, 80, 20}, {560, 400, 80, 20}},  // past the right end
        {{-30, 400, 80, 20}, {0, 400, 80, 20}},    // before the left end
        {{300, -10, 80, 20}, {300, 0, 80, 20}},    // above the top
        {{300, 470, 80, 20}, {300, 460, 80, 20}},  // below the bottom
        {{600, 470, 700, 20}, {0, 460, 700, 20}},  // wider than the screen: from its left
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keepOnScreen(c.tip, screen), c.kept) << c.tip.x() << "," << c.tip.y();
    }
    // An empty screen rectangle must leave the tip alone; clamping to it would drag the tip to the
    // corner.
    EXPECT_EQ(keepOnScreen(QRect(700, 0, 10, 10), QRect()), QRect(700, 0, 10, 10)) << "no screen known";
}

TEST(ClassicStyle, HintsComeHalfASecondAfterThePointerStops)
{
    components::ClassicStyle style;
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(style.baseStyle()->name().toLower(), QStringLiteral("windows"));
}

class HintTest : public BarFormFixture {
protected:
    // What Qt sends a control when its tip is due, the pointer at `at`.
    bool requestTip(QWidget* control, QPoint at)
    {
        QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
        return QCoreApplication::sendEvent(control, &help);
    }

    QLabel* tip() const { return bar.hints()->tipWindow(); }

    // A field with a tip on a form of its own (not the bar), at `geometry`.
    QLabel* fieldOnAnotherForm(const QRect& geometry, const QString& tipText)
    {
        otherForm.setGeometry(geometry);
        auto* field = new QLabel(QStringLiteral("field"), &otherForm);
        field->setGeometry(10, 10, 100, 20);
        field->setToolTip(tipText);
        return field;
    }

    QWidget otherForm;
};

TEST_F(HintTest, StartButtonsTipShowsAboveTheBarFromThePointer)
{
    requestTip(startButton(), {20, 10});
    ASSERT_TRUE(bar.hints()->tipShown());
    EXPECT_EQ(tip()->text(), QStringLiteral("Click here to begin"));
    const QPoint startBottomLeft = startButton()->mapToGlobal(QPoint(0, startButton()->height()));
    EXPECT_EQ(tip()->geometry().x(), startBottomLeft.x() + 20);
    EXPECT_EQ(tip()->geometry().y(), startBottomLeft.y() - 2 * reminderPanel()->height());
    EXPECT_LE(tip()->geometry().bottom(), bar.y());
    bar.hints()->hideTip();
}

TEST_F(HintTest, EveryBarControlsTipShowsAboveTheBar)
{
    setFreeResources(50);
    bar.tick();
    sendMouse(clock(), QEvent::MouseMove, Qt::NoButton);
    // The casts give the list one element type, whatever class each control has. No tip is hidden
    // between rounds, so a new request must also replace the text and place of the one still
    // showing.
    for (QWidget* control : {static_cast<QWidget*>(clock()), static_cast<QWidget*>(titleLabel()),
                             static_cast<QWidget*>(shutdownButton())}) {
        SCOPED_TRACE(control->objectName().toStdString());
        requestTip(control, {1, 1});
        ASSERT_TRUE(bar.hints()->tipShown());
        EXPECT_LE(tip()->geometry().bottom(), bar.y());
        EXPECT_EQ(tip()->text(), control->toolTip());
    }
    bar.hints()->hideTip();
}

// "End the session" from the pointer near the right end of the shutdown
// button would run past the screen's right edge; a form partly left of the
// screen would start its tip before the left edge.
TEST_F(HintTest, TipsAtBothEndsOfTheScreenStayOnIt)
{
    // With the 25-pixel button at x 608 the pointer is at 608 + 23 = 631, which leaves 9 columns
    // for the text.
    requestTip(shutdownButton(), {shutdownButton()->width() - 2, 1});
    ASSERT_TRUE(bar.hints()->tipShown());
    EXPECT_EQ(tip()->text(), QStringLiteral("End the session"));
    // QRect::right() is the last column inside the rectangle, so 639 means flush with a 640-wide
    // screen.
    EXPECT_EQ(tip()->geometry().right(), 639);
    EXPECT_LE(tip()->geometry().bottom(), bar.y());

    requestTip(fieldOnAnotherForm({-200, 100, 300, 200}, QStringLiteral("Left")), {5, 5});
    ASSERT_TRUE(bar.hints()->tipShown());
    EXPECT_EQ(tip()->geometry().x(), 0);
    bar.hints()->hideTip();
}

TEST_F(HintTest, TipOfAnotherFormShowsUnderThePointerWrappedAt110Pixels)
{
    QLabel* field = fieldOnAnotherForm(
        {100, 100, 300, 200}, QStringLiteral("A tip long enough that it has to wrap onto a second line or more"));
    fake.desktop.setCursorHeight(20);
    // The form at (100, 100) and the field at (10, 10) put the pointer at (125, 118), so the tip
    // belongs at (125, 138).
    const QPoint at(15, 8);
    requestTip(field, at);
    ASSERT_TRUE(bar.hints()->tipShown());
    EXPECT_EQ(tip()->geometry().y(), field->mapToGlobal(at).y() + 20);
    EXPECT_EQ(tip()->geometry().x(), field->mapToGlobal(QPoint(0, 0)).x() + 15);
    EXPECT_EQ(tip()->width(), 110);
    EXPECT_TRUE(tip()->wordWrap());
    bar.hints()->hideTip();
}

TEST_F(HintTest, ControlWithoutTipLeavesTheEventToItsParent)
{
    requestTip(reminderPanel(), {3, 3});
    EXPECT_FALSE(bar.hints()->tipShown());
}

TEST_F(HintTest, TipHidesWhenThePointerLeavesItsControl)
{
    requestTip(startButton(), {5, 5});
    ASSERT_TRUE(bar.hints()->tipShown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(startButton(), &leave);
    EXPECT_FALSE(bar.hints()->tipShown());
}

}  // namespace
}  // namespace nuvolar::app::testing
