#include "components/controls/SegmentedMeter.h"

#include "components/look/ClassicColors.h"
#include "config/ColorValue.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace nuvolar::components {

namespace {

std::int16_t clampPercent(std::int16_t value) { return std::clamp<std::int16_t>(value, 0, 100); }

// The pixels a GDI-style rectangle (left, top, right, bottom) covers: the
// right and bottom coordinates are outside it.
QRect rasterRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

SegmentedMeter::SegmentedMeter(QWidget* parent) : QWidget(parent), backgroundColor_(palette().color(QPalette::Button))
{
    // The segments are drawn over what the last paint left; Qt must neither
    // clear the control nor paint the parent below it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse moves are reported with and without a button held, as the base
    // control's move event is.
    setMouseTracking(true);
    resize(kDefaultWidth, kDefaultHeight);
}

int SegmentedMeter::roundedSegmentCount(int n, int percent)
{
    const int product = n * percent;
    int count = product / 100;
    const int remainder = product % 100;
    if (remainder > 50 || (remainder == 50 && count % 2 != 0)) ++count;
    return count;
}

std::vector<QRect> SegmentedMeter::segmentRects(QSize size, int percent, int segmentWidth, int segmentGap)
{
    const int w = size.width();
    const int h = size.height();
    const int step = segmentWidth + segmentGap;
    std::vector<QRect> rects;
    if (step <= 0) return rects;

    if (isHorizontal(size)) {
        const int count = roundedSegmentCount(w / step, percent);
        int left = kMargin;
        int right = kMargin + segmentWidth;
        for (int i = 0; i < count; ++i, left += step, right += step) {
            if (right <= w - kMargin) rects.push_back(rasterRect(left, kMargin, right, h - kMargin));
        }
    } else {
        const int count = roundedSegmentCount(h / step, percent);
        int top = h - segmentWidth - kMargin;
        int bottom = h - kMargin;
        for (int i = 0; i < count; ++i, top -= step, bottom -= step) {
            if (top >= kMargin) rects.push_back(rasterRect(kMargin, top, w - kMargin, bottom));
        }
    }
    return rects;
}

// The frame is drawn with a 2-pixel pen along the lines (0,H)-(0,0)-(W-1,0)
// in the first colour and on to (W-1,H-1)-(0,H-1) in the second. Of each
// 2-pixel band only the outer pixel survives: the other one lies outside the
// control or under the inside fill. The second path starts on the top-right
// corner and ends on the bottom-left one, so those two corners take the
// second colour.
std::vector<SegmentedMeter::FramePiece> SegmentedMeter::frameRects(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    return {
        {QRect(0, 0, 1, h), true},       // left
        {QRect(0, 0, w, 1), true},       // top
        {QRect(w - 1, 0, 1, h), false},  // right
        {QRect(0, h - 1, w, 1), false},  // bottom
    };
}

QRect SegmentedMeter::frameInside(QSize size) { return rasterRect(1, 1, size.width() - 1, size.height() - 1); }

void SegmentedMeter::setBevel(Bevel style)
{
    if (style == bevel_) return;
    bevel_ = style;
    paintAll();
    showCanvas();
}

void SegmentedMeter::setSegmentGap(std::int16_t gap)
{
    if (gap <= 0 || gap == segmentGap_) return;
    segmentGap_ = gap;
    paintAll();
    showCanvas();
}

void SegmentedMeter::setSegmentWidth(std::int16_t width)
{
    if (width <= 0 || width == segmentWidth_) return;
    segmentWidth_ = width;
    paintAll();
    showCanvas();
}

void SegmentedMeter::setSegmentColor(const QColor& colour)
{
    if (colour == segmentColor_) return;
    segmentColor_ = colour;
    paintAll();
    showCanvas();
}

void SegmentedMeter::setBackgroundColor(const QColor& colour)
{
    if (colour == backgroundColor_) return;
    backgroundColor_ = colour;
    paintAll();
    showCanvas();
}

// A falling value (or a drop to 0) redraws the whole control so the surplus
// segments go; a rising one only draws segments over the old picture.
void SegmentedMeter::setPercent(std::int16_t value)
{
    if (value == percent_) return;
    const std::int16_t previous = percent_;
    percent_ = clampPercent(value);
    if (percent_ == 0 || value < previous) paintAll();
    paintSegments();
    showCanvas();
}

void SegmentedMeter::resetCounters()
{
    fullPaints_ = 0;
    segmentPaints_ = 0;
    lastSegmentsDrawn_ = 0;
    paintEvents_ = 0;
}

bool SegmentedMeter::canvasFits() const
{
    const qreal ratio = devicePixelRatioF();
    return !canvas_.isNull() && canvas_.devicePixelRatio() == ratio && canvas_.size() == size() * ratio;
}

void SegmentedMeter::paintAll()
{
    ++fullPaints_;
    if (!canvasFits()) {
        const qreal ratio = devicePixelRatioF();
        canvas_ = QImage(size() * ratio, QImage::Format_RGB32);
        canvas_.setDevicePixelRatio(ratio);
    }
    {
        QPainter painter(&canvas_);
        const QSize area = size();
        if (bevel_ == Bevel::None) {
            painter.fillRect(QRect(QPoint(0, 0), area), backgroundColor_);
        } else {
            const bool lowered = bevel_ == Bevel::Lowered;
            const QColor grey = plainColor(config::colors::clGray);
            const QColor white = plainColor(config::colors::clWhite);
            const QColor first = lowered ? grey : white;
            const QColor second = lowered ? white : grey;
            for (const FramePiece& piece : frameRects(area)) {
                painter.fillRect(piece.rect, piece.firstColour ? first : second);
            }
            painter.fillRect(frameInside(area), backgroundColor_);
        }
    }
    if (percent_ > 0) paintSegments();
}

void SegmentedMeter::paintSegments()
{
    // Segments need a picture to go over; a control that was resized since
    // its last paint gets the full paint instead.
    if (!canvasFits()) {
        paintAll();
        return;
    }
    ++segmentPaints_;
    const std::vector<QRect> rects = segmentRects(size(), percent_, segmentWidth_, segmentGap_);
    QPainter painter(&canvas_);
    for (const QRect& rect : rects) painter.fillRect(rect, segmentColor_);
    lastSegmentsDrawn_ = static_cast<int>(rects.size());
}

// Shows at once what a setter drew, without running the paint operation
// again for it.
void SegmentedMeter::showCanvas()
{
    canvasCurrent_ = true;
    repaint();
    canvasCurrent_ = false;
}

void SegmentedMeter::paintEvent(QPaintEvent* event)
{
    ++paintEvents_;
    if (!canvasCurrent_ || !canvasFits()) paintAll();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, canvas_);
}

void SegmentedMeter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void SegmentedMeter::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

// A click is a left press and release with the pointer still on the control.
void SegmentedMeter::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton && leftPressed_) {
        leftPressed_ = false;
        if (rect().contains(position)) emit clicked();
    }
    emit mouseReleased(event->button(), event->modifiers(), position);
}

void SegmentedMeter::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

}  // namespace nuvolar::components
