#include "BarFormFixture.h"

#include "app/BarHints.h"
#include "app/ClassicStyle.h"
#include "app/HintPlacement.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolButton>

namespace nuvolar::app::testing {
namespace {

TEST(HintPlacement, BarTipsGoUpByTwiceTheReminderPanelAndStartAtThePointer)
{
    HintInfo hint{{7, 476}, 640, {30, 5}};
    HintSituation situation;
    situation.barControl = true;
    situation.screenAtReference = true;
    situation.reminderHeight = 21;
    placeHint(hint, situation);
    EXPECT_EQ(hint.position, QPoint(37, 476 - 42));
    EXPECT_EQ(hint.maxWidth, 640);
}

TEST(HintPlacement, BarTipsStayWhereProposedOnAChangedScreen)
{
    HintInfo hint{{7, 476}, 640, {30, 5}};
    HintSituation situation;
    situation.barControl = true;
    situation.screenAtReference = false;
    situation.reminderHeight = 21;
    placeHint(hint, situation);
    EXPECT_EQ(hint.position, QPoint(37, 476));
}

TEST(HintPlacement, OtherTipsGoUnderThePointerAndWrapNarrowly)
{
    HintInfo hint{{100, 200}, 640, {12, 3}};
    HintSituation situation;
    situation.pointerScreenY = 150;
    situation.cursorHeight = 32;
    placeHint(hint, situation);
    EXPECT_EQ(hint.position, QPoint(112, 182));
    EXPECT_EQ(hint.maxWidth, 110);
}

TEST(ClassicStyle, HintsComeHalfASecondAfterThePointerStops)
{
    ClassicStyle style;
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

TEST_F(HintTest, TipOfAnotherFormShowsUnderThePointerWrappedAt110Pixels)
{
    QWidget dialog;
    dialog.setGeometry(100, 100, 300, 200);
    auto* field = new QLabel(QStringLiteral("field"), &dialog);
    field->setGeometry(10, 10, 100, 20);
    field->setToolTip(QStringLiteral("A tip long enough that it has to wrap onto a second line or more"));
    fake.desktop.setCursorHeight(20);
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
