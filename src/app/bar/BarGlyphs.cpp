/*
 * Draws the bar's icons in code instead of loading image files. Each glyph function takes a scale,
 * paints on a transparent pixmap from blankGlyph and returns it. The public methods hand such a
 * function, with its design size, to DrawnIcon::make.
 */
#include "app/bar/BarGlyphs.h"

#include "components/look/DrawnIcon.h"
#include "components/look/ProductLogo.h"

#include <QPainter>
#include <QPainterPath>

namespace nuvolar::app {

namespace {

QPixmap blankGlyph(qreal scale)
{
    // The pixmap is sized in device pixels, rounded to whole ones for fractional scales.
    QPixmap pixmap(qRound(BarGlyphs::kSize * scale), qRound(BarGlyphs::kSize * scale));
    // With this ratio set, painters work in design units, so the drawing code's coordinates hold
    // at every scale.
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap drawStartGlyph(qreal scale)
{
    QPixmap pixmap = blankGlyph(scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath cloud;
    cloud.addEllipse(QRectF(1.5, 5.5, 6, 5));
    cloud.addEllipse(QRectF(4.5, 2.5, 7, 7));
    cloud.addEllipse(QRectF(9.5, 5.0, 5.5, 5.5));
    cloud.addRect(QRectF(4, 7.5, 8.5, 3));
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(Qt::white);
    // Merging the overlapping shapes leaves one outline; otherwise the pen would also trace the
    // edges inside the cloud.
    painter.drawPath(cloud.simplified());
    // The launch line under the cloud.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(1, 12, 14, 3), QColor(0, 0, 128));
    painter.fillRect(QRect(2, 13, 4, 1), QColor(0, 255, 255));
    return pixmap;
}

QPixmap drawShutdownGlyph(qreal scale)
{
    QPixmap pixmap = blankGlyph(scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor red(192, 0, 0);
    painter.setPen(QPen(red, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // The ring of the power sign, open at the top, and its stroke.
    painter.drawArc(QRectF(2.5, 3.5, 11, 11), 60 * 16, -300 * 16);
    // Qt counts arc angles in sixteenths of a degree: from 60 degrees, 300 clockwise ends at 120,
    // leaving a 60-degree gap centred on this stroke at x = 8.
    painter.drawLine(QPointF(8, 1.5), QPointF(8, 8));
    return pixmap;
}

const QSize kGlyphSize(BarGlyphs::kSize, BarGlyphs::kSize);

}  // namespace

QIcon BarGlyphs::startGlyph() { return components::DrawnIcon::make(kGlyphSize, drawStartGlyph); }

QIcon BarGlyphs::shutdownGlyph() { return components::DrawnIcon::make(kGlyphSize, drawShutdownGlyph); }

QIcon BarGlyphs::formIcon()
{
    const QSize design(components::ProductLogo::kDesignWidth, components::ProductLogo::kDesignHeight);
    // The size is captured by value, so the function stays valid after this method returns.
    return components::DrawnIcon::make(design, [design](qreal scale) { return components::ProductLogo::picture(design, scale); });
}

}  // namespace nuvolar::app
