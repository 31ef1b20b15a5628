/*
 * Checks a segmented progress meter in two ways: its static geometry functions are called with
 * plain sizes and numbers, and a live widget is painted and then examined pixel by pixel. The
 * widget tests share a fixture that shows a host window, lets the first paint finish and clears
 * the paint counters, so later counts belong to the test body. No events are processed after that,
 * so the tests expect a setter to have painted by the time it returns. Expected pixel positions
 * come from the layout table: a 4-pixel margin and, by default, 8-pixel segments with 2-pixel
 * gaps.
 */
#include "components/controls/SegmentedMeter.h"
#include "support/QtTestApplication.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace nuvolar::components {
namespace {

// Navy is the default segment colour; grey and white are the two frame colours. Pixels are
// compared for exact equality, so these must match what the meter paints.
const QColor kNavy(0, 0, 128);
const QColor kGrey(128, 128, 128);
const QColor kWhite(255, 255, 255);

TEST(SegmentedMeterGeometry, SegmentsFollowTheDocumentedLayout)
{
    struct Case {
        QSize size;
        int percent;
        int segmentWidth;
        int segmentGap;
        // The number of rectangles returned, which can be lower than the rounded share of n
        // because positions that run into the margin are dropped.
        std::size_t drawn;
        // First and last follow the filling order, so in a vertical meter the first rectangle is
        // the lowest one.
        QRect first;
        QRect last;
    };
    // Worked example for 100x18 at 50%: the pitch is 8 + 2 = 10, n is 10, half of that is 5, and
    // the fifth segment starts at 4 + 4 * 10 = 44. At 100% the tenth would cover 94 to 101, past
    // the margin that begins at 96, so nine remain. Thickness is the short side less both margins:
    // 18 - 8 = 10.
    const std::vector<Case> cases{
        // Horizontal defaults: n = 10, the tenth position never fits.
        {{100, 18}, 50, 8, 2, 5, QRect(4, 4, 8, 10), QRect(44, 4, 8, 10)},
        {{100, 18}, 90, 8, 2, 9, QRect(4, 4, 8, 10), QRect(84, 4, 8, 10)},
        {{100, 18}, 100, 8, 2, 9, QRect(4, 4, 8, 10), QRect(84, 4, 8, 10)},
        {{100, 18}, 1, 8, 2, 0, {}, {}},
        // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4.
        {{100, 18}, 5, 8, 2, 0, {}, {}},
        {{100, 18}, 15, 8, 2, 2, QRect(4, 4, 8, 10), QRect(14, 4, 8, 10)},
        {{100, 18}, 25, 8, 2, 2, QRect(4, 4, 8, 10), QRect(14, 4, 8, 10)},
        {{100, 18}, 35, 8, 2, 4, QRect(4, 4, 8, 10), QRect(34, 4, 8, 10)},
        // The last of the n positions ends 2 pixels short of the control's
        // edge, inside the 4-pixel margin: not drawn.
        {{94, 18}, 100, 8, 2, 8, QRect(4, 4, 8, 10), QRect(74, 4, 8, 10)},
        {{18, 94}, 100, 8, 2, 8, QRect(4, 82, 10, 8), QRect(4, 12, 10, 8)},
        // Ending exactly at the margin still fits.
        {{96, 18}, 100, 8, 2, 9, QRect(4, 4, 8, 10), QRect(84, 4, 8, 10)},
        {{18, 96}, 100, 8, 2, 9, QRect(4, 84, 10, 8), QRect(4, 4, 10, 8)},
        // The bar's progress meter: 6-pixel segments.
        {{200, 18}, 100, 6, 2, 24, QRect(4, 4, 6, 10), QRect(188, 4, 6, 10)},
        // Vertical: from the bottom up.
        {{18, 100}, 50, 8, 2, 5, QRect(4, 88, 10, 8), QRect(4, 48, 10, 8)},
        {{18, 100}, 100, 8, 2, 9, QRect(4, 88, 10, 8), QRect(4, 8, 10, 8)},
        // Square counts as vertical; the fifth top (-2) is above the margin.
        {{50, 50}, 100, 8, 2, 4, QRect(4, 38, 42, 8), QRect(4, 8, 42, 8)},
        {{100, 18}, 0, 8, 2, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.width() << "x" << c.size.height() << " at " << c.percent << "%");
        const std::vector<QRect> rects = SegmentedMeter::segmentRects(c.size, c.percent, c.segmentWidth, c.segmentGap);
        // Must stop the test on a mismatch, since front() and back() below are undefined on an
        // empty vector.
        ASSERT_EQ(rects.size(), c.drawn);
        if (c.drawn == 0) continue;
        EXPECT_EQ(rects.front(), c.first);
        EXPECT_EQ(rects.back(), c.last);
    }
}

TEST(SegmentedMeterGeometry, OrientationAndFrame)
{
    EXPECT_TRUE(SegmentedMeter::isHorizontal({100, 18}));
    EXPECT_FALSE(SegmentedMeter::isHorizontal({18, 100}));
    EXPECT_FALSE(SegmentedMeter::isHorizontal({40, 40}));

    // The order of the pieces matters as well as their positions: left, top, right, bottom. The
    // top piece overlaps the right one at (99, 0), and the left overlaps the bottom one at (0,
    // 17), so the later piece decides the colour of those corners.
    const std::vector<SegmentedMeter::FramePiece> frame = SegmentedMeter::frameRects({100, 18});
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].rect, QRect(0, 0, 1, 18));
    EXPECT_EQ(frame[1].rect, QRect(0, 0, 100, 1));
    EXPECT_EQ(frame[2].rect, QRect(99, 0, 1, 18));
    EXPECT_EQ(frame[3].rect, QRect(0, 17, 100, 1));
    EXPECT_TRUE(frame[0].firstColour && frame[1].firstColour);
    EXPECT_FALSE(frame[2].firstColour || frame[3].firstColour);
    EXPECT_EQ(SegmentedMeter::frameInside({100, 18}), QRect(1, 1, 98, 16));
}

// A meter on a shown window, so setters really paint and the screen's
// picture can be read back.
class SegmentedMeterOnScreen : public ::testing::Test {
protected:
    // The meter is created before the host is shown, so it appears together with it. Processing
    // events delivers the initial paint; resetting the counters before that would let the paint
    // leak into a test's counts.
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(300, 200);
        meter = new SegmentedMeter(host.get());
        meter->move(10, 10);
        host->show();
        QCoreApplication::processEvents();
        meter->resetCounters();
    }

    // What the window shows now, in the meter's coordinates, without asking
    // anything to paint again.
    QImage onScreen() const
    {
        // Reads pixels already on the screen, whereas QWidget::grab() would render the widget
        // afresh and hide a setter that failed to paint. The meter is a direct child of the
        // window, so its geometry() is also its rectangle within the shot, provided one widget
        // unit is one image pixel.
        const QPixmap shot = host->screen()->grabWindow(host->winId());
        return shot.toImage().copy(meter->geometry());
    }

    // Segment positions of the horizontal default meter whose inside shows
    // the segment colour.
    int filledPositions(const QImage& picture) const
    {
        int filled = 0;
        for (int position = 0; position < 10; ++position) {
            // Margin, plus pitch, plus half a segment: position 0 is sampled at x = 8 and position
            // 9 at x = 98. The pitch is fixed at 10, so this helper suits only the default segment
            // width and gap.
            const int x = 4 + position * 10 + 4;
            // Stops at the right margin; in a 100-pixel picture the tenth sample, 98, is past the
            // limit of 96.
            if (x >= picture.width() - 4) break;
            if (picture.pixelColor(x, 9) == meter->segmentColor()) ++filled;
        }
        return filled;
    }

    // Owns the meter through Qt's parent-child relation, so the raw pointer below must not be
    // deleted separately.
    std::unique_ptr<QWidget> host;
    SegmentedMeter* meter = nullptr;
};

TEST_F(SegmentedMeterOnScreen, StartsWithTheDocumentedDefaults)
{
    // An untouched widget supplies the expected background, because the palette depends on the
    // platform and style.
    const QWidget plain;
    EXPECT_EQ(meter->percent(), 0);
    EXPECT_EQ(meter->backgroundColor(), plain.palette().color(QPalette::Button));
    EXPECT_EQ(meter->segmentColor(), kNavy);
    EXPECT_EQ(meter->segmentWidth(), 8);
    EXPECT_EQ(meter->segmentGap(), 2);
    EXPECT_EQ(meter->bevel(), SegmentedMeter::Bevel::Lowered);
    EXPECT_EQ(meter->size(), QSize(100, 18));
}

TEST_F(SegmentedMeterOnScreen, DefaultsShowFiveSegmentsAtHalfAndNineWhenFull)
{
    meter->setPercent(50);
    EXPECT_EQ(filledPositions(onScreen()), 5);
    meter->setPercent(100);
    EXPECT_EQ(filledPositions(onScreen()), 9);
    EXPECT_EQ(meter->lastSegmentsDrawn(), 9);
}

TEST_F(SegmentedMeterOnScreen, PercentIsKeptWithinRange)
{
    // Starts from a non-zero value so that reaching 0 proves the clamp acted, not that the default
    // survived.
    meter->setPercent(40);
    meter->setPercent(-5);
    EXPECT_EQ(meter->percent(), 0);
    EXPECT_EQ(filledPositions(onScreen()), 0);
    meter->setPercent(250);
    EXPECT_EQ(meter->percent(), 100);
    EXPECT_EQ(filledPositions(onScreen()), 9);
}

TEST_F(SegmentedMeterOnScreen, SegmentSizesMustBePositive)
{
    for (const std::int16_t bad : {std::int16_t{0}, std::int16_t{-3}}) {
        meter->setSegmentWidth(bad);
        meter->setSegmentGap(bad);
    }
    EXPECT_EQ(meter->segmentWidth(), 8);
    EXPECT_EQ(meter->segmentGap(), 2);
    // Rejected sizes must not cost a repaint either; below, the two accepted ones cost one full
    // paint each.
    EXPECT_EQ(meter->fullPaintCount(), 0);

    meter->setSegmentWidth(6);
    meter->setSegmentGap(3);
    EXPECT_EQ(meter->segmentWidth(), 6);
    EXPECT_EQ(meter->segmentGap(), 3);
    EXPECT_EQ(meter->fullPaintCount(), 2);
}

TEST_F(SegmentedMeterOnScreen, AnUnchangedValueDrawsNothing)
{
    meter->setPercent(40);
    meter->resetCounters();

    // Each setter here receives the value the meter already holds, partly from the defaults and
    // partly from the call above.
    meter->setPercent(40);
    meter->setSegmentColor(kNavy);
    meter->setBevel(SegmentedMeter::Bevel::Lowered);
    meter->setBackgroundColor(meter->backgroundColor());
    meter->setSegmentWidth(8);

    EXPECT_EQ(meter->fullPaintCount(), 0);
    EXPECT_EQ(meter->segmentPaintCount(), 0);
    EXPECT_EQ(meter->paintEventCount(), 0);
}

TEST_F(SegmentedMeterOnScreen, AFallingValueErasesTheSurplusSegments)
{
    meter->setPercent(80);
    ASSERT_EQ(filledPositions(onScreen()), 8);
    meter->resetCounters();

    meter->setPercent(30);

    // Removing segments needs the background restored beneath them, hence one full paint here, in
    // contrast to a rising value.
    EXPECT_EQ(meter->fullPaintCount(), 1);
    EXPECT_GE(meter->paintEventCount(), 1);
    const QImage picture = onScreen();
    EXPECT_EQ(filledPositions(picture), 3);
    // x = 58 lies in the sixth segment, which was filled at 80% and must be background at 30%.
    EXPECT_EQ(picture.pixelColor(4 + 5 * 10 + 4, 9), meter->backgroundColor());
}

TEST_F(SegmentedMeterOnScreen, ARisingValueOnlyAddsSegments)
{
    meter->setPercent(30);
    meter->resetCounters();

    meter->setPercent(80);

    EXPECT_EQ(meter->fullPaintCount(), 0);
    // Growth is handled by a single segment pass with no full paint. The count of segments drawn
    // is 8, the total for 80%, not the 5 that were added.
    EXPECT_EQ(meter->segmentPaintCount(), 1);
    EXPECT_EQ(meter->lastSegmentsDrawn(), 8);
    EXPECT_GE(meter->paintEventCount(), 1);
    const QImage picture = onScreen();
    EXPECT_EQ(filledPositions(picture), 8);
    // The frame and the gaps are what the earlier paint left.
    EXPECT_EQ(picture.pixelColor(0, 0), kGrey);
    // The first segment covers x = 4 to 11 and the second starts at 14, so 13 falls in the gap.
    EXPECT_EQ(picture.pixelColor(13, 9), meter->backgroundColor());
}

TEST_F(SegmentedMeterOnScreen, ARisingValueAfterAResizeRedrawsTheWholeControl)
{
    meter->setPercent(30);
    // The last full paint was made for a width of 100. Adding segments alone would leave the
    // frame's right edge at x = 99 and the new area unpainted, so the next change must redraw
    // everything.
    meter->resize(150, 18);
    meter->resetCounters();

    meter->setPercent(40);

    EXPECT_EQ(meter->fullPaintCount(), 1);
    const QImage picture = onScreen();
    EXPECT_EQ(picture.pixelColor(149, 9), kWhite);
    // Lies beyond the old width and inside a segment position that 40% leaves empty: 6 of 15
    // segments end at x = 61.
    EXPECT_EQ(picture.pixelColor(120, 9), meter->backgroundColor());
}

TEST_F(SegmentedMeterOnScreen, VerticalMeterFillsUpwards)
{
    meter->resize(18, 100);
    meter->setPercent(50);
    const QImage picture = onScreen();
    EXPECT_EQ(picture.pixelColor(9, 95), kNavy);  // lowest segment
    EXPECT_EQ(picture.pixelColor(9, 52), kNavy);  // fifth from the bottom
    // Row 45 is the bottom row of the sixth segment, the first one left empty at 50%.
    EXPECT_EQ(picture.pixelColor(9, 45), meter->backgroundColor());
    EXPECT_EQ(picture.pixelColor(9, 10), meter->backgroundColor());
}

TEST_F(SegmentedMeterOnScreen, BevelsDrawTheirFrames)
{
    struct Case {
        SegmentedMeter::Bevel style;
        QColor topLeft;
        QColor bottomRight;
    };
    // Differs from both frame colours, so an edge pixel tells a drawn frame from plain background.
    const QColor green(0, 160, 0);
    const std::vector<Case> cases{
        {SegmentedMeter::Bevel::Raised, kWhite, kGrey},
        {SegmentedMeter::Bevel::Lowered, kGrey, kWhite},
        {SegmentedMeter::Bevel::None, green, green},
    };
    meter->setBackgroundColor(green);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        meter->setBevel(c.style);
        const QImage picture = meter->grab().toImage();
        EXPECT_EQ(picture.pixelColor(0, 5), c.topLeft);        // left edge
        EXPECT_EQ(picture.pixelColor(50, 0), c.topLeft);       // top edge
        EXPECT_EQ(picture.pixelColor(99, 5), c.bottomRight);   // right edge
        EXPECT_EQ(picture.pixelColor(50, 17), c.bottomRight);  // bottom edge
        EXPECT_EQ(picture.pixelColor(99, 0), c.bottomRight);   // corners of the second path
        EXPECT_EQ(picture.pixelColor(0, 17), c.bottomRight);
        EXPECT_EQ(picture.pixelColor(1, 1), green);
    }
}

TEST_F(SegmentedMeterOnScreen, NoFrameFillsTheWholeControlWithTheBackground)
{
    const QColor background(10, 200, 30);
    meter->setBackgroundColor(background);
    meter->setBevel(SegmentedMeter::Bevel::None);
    const QImage picture = meter->grab().toImage();
    // Percent is still 0, so no segment may appear. Counting the mismatches gives one failure
    // instead of up to 1800, one for each pixel.
    int other = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) != background) ++other;
        }
    }
    EXPECT_EQ(other, 0);
}

TEST_F(SegmentedMeterOnScreen, MouseEventsReachTheHandlers)
{
    int clicks = 0;
    int doubleClicks = 0;
    std::vector<QPoint> downs;
    std::vector<QPoint> ups;
    QObject::connect(meter, &SegmentedMeter::clicked, [&] { ++clicks; });
    QObject::connect(meter, &SegmentedMeter::doubleClicked, [&] { ++doubleClicks; });
    QObject::connect(meter, &SegmentedMeter::mousePressed,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint at) { downs.push_back(at); });
    QObject::connect(meter, &SegmentedMeter::mouseReleased,
                     [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint at) { ups.push_back(at); });

    auto send = [&](QEvent::Type type, QPoint at) {
        const QPointF local(at);
        // A release names the left button as the cause but reports no buttons as held, as Qt does
        // for real input. sendEvent() delivers synchronously, so the event can live on the stack.
        QMouseEvent event(type, local, meter->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(meter, &event);
    };
    send(QEvent::MouseButtonPress, {5, 5});
    send(QEvent::MouseButtonRelease, {6, 5});
    send(QEvent::MouseButtonDblClick, {6, 5});
    send(QEvent::MouseButtonRelease, {6, 5});
    // Released away from the control: no click.
    send(QEvent::MouseButtonPress, {5, 5});
    send(QEvent::MouseButtonRelease, {150, 5});

    // Only the first press and release pair counts as a click; the release after the double click
    // adds none. The double click does count as a press, which gives three downs, and the release
    // outside the control is still reported as an up.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(downs, (std::vector<QPoint>{{5, 5}, {6, 5}, {5, 5}}));
    EXPECT_EQ(ups.size(), 3u);
}

}  // namespace
}  // namespace nuvolar::components
