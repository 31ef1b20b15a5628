/*
 * Checks that an icon made from a drawing function draws on demand, once for a scale, keeps its
 * proportions in a smaller size and takes its disabled look from the style. The drawing used here
 * records each scale it is called with, and the tests compare that record with what they asked
 * for.
 */
#include "components/look/DrawnIcon.h"
#include "support/QtTestApplication.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace nuvolar::components {
namespace {

// A picture that shows the scale it was drawn at: a red square in the top
// left corner, one logical pixel large, on blue.
class CountingDrawing {
public:
    QPixmap operator()(qreal scale)
    {
        scales->push_back(scale);
        // The pixmap is sized in device pixels, 32x16 at scale 2. Once its ratio is set the
        // painter works in logical units, so the red square covers 2x2 device pixels.
        QPixmap pixmap(qRound(16 * scale), qRound(8 * scale));
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::blue);
        QPainter painter(&pixmap);
        painter.fillRect(QRectF(0, 0, 1, 1), Qt::red);
        return pixmap;
    }
    // Shared between copies, so calls made on a copy of the drawing held by the icon still show up
    // in the test's own object.
    std::shared_ptr<std::vector<qreal>> scales = std::make_shared<std::vector<qreal>>();
};

TEST(DrawnIcon, DrawsOnlyTheScaleAskedForAndOnlyOnce)
{
    CountingDrawing drawing;
    const QIcon icon = DrawnIcon::make(QSize(16, 8), drawing);
    EXPECT_TRUE(drawing.scales->empty()) << "nothing is drawn before it is asked for";
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 8)});

    const QPixmap single = icon.pixmap(QSize(16, 8), 1.0);
    EXPECT_EQ(single.size(), QSize(16, 8));
    const QPixmap twice = icon.pixmap(QSize(16, 8), 2.0);
    EXPECT_EQ(twice.size(), QSize(32, 16));
    EXPECT_EQ(twice.toImage().pixelColor(1, 1), QColor(Qt::red)) << "drawn at its scale, not blown up";
    EXPECT_EQ(twice.toImage().pixelColor(2, 2), QColor(Qt::blue));
    // Repeats of both scales, which must add nothing to the record.
    icon.pixmap(QSize(16, 8), 1.0);
    icon.pixmap(QSize(16, 8), 2.0);
    EXPECT_EQ(*drawing.scales, (std::vector<qreal>{1.0, 2.0}));
}

TEST(DrawnIcon, APictureFitsTheSizeAskedFor)
{
    CountingDrawing drawing;
    const QIcon icon = DrawnIcon::make(QSize(16, 8), drawing);
    const QPixmap square = icon.pixmap(QSize(8, 8), 1.0);
    EXPECT_LE(square.width(), 8);
    EXPECT_LE(square.height(), 8);
    // A picture twice as wide as high becomes 8x4 in an 8x8 square.
    EXPECT_EQ(icon.actualSize(QSize(8, 8)), QSize(8, 4));
}

TEST(DrawnIcon, DisabledLooksAreTheStylesOwn)
{
    CountingDrawing drawing;
    const QIcon icon = DrawnIcon::make(QSize(16, 8), drawing);
    const QPixmap normal = icon.pixmap(QSize(16, 8), 1.0, QIcon::Normal);
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    const QImage expected = QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option).toImage();
    EXPECT_EQ(icon.pixmap(QSize(16, 8), 1.0, QIcon::Disabled).toImage(), expected);
    // Without this, a style that leaves pictures unchanged would let the comparison above pass for
    // nothing.
    EXPECT_NE(expected, normal.toImage());
    EXPECT_EQ(drawing.scales->size(), 1u) << "the disabled look is made from the normal picture";
}

}  // namespace
}  // namespace nuvolar::components
