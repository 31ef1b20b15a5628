/*
 * Draws a percentage as a framed bar with the number centred over it; the setters ask for a
 * repaint only when the value differs.
 */
#include "app/TGauge.h"

#include <QPainter>

#include <algorithm>

namespace nuvolar::app {

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == progress_) return;
    progress_ = percent;
    update();
}

void TGauge::SetForeColor(const QColor& colour)
{
    if (colour == foreColor_) return;
    foreColor_ = colour;
    update();
}

void TGauge::SetBackColor(const QColor& colour)
{
    if (colour == backColor_) return;
    backColor_ = colour;
    update();
}

QRect TGauge::fillRect() const
{
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    // Multiplying before dividing keeps the fraction: a gauge 35 wide has 33 inside, and 50
    // percent fills 33 * 50 / 100 = 16.
    return QRect(inside.topLeft(), QSize(inside.width() * progress_ / 100, inside.height()));
}

void TGauge::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(backColor_);
    // A one-pixel outline extends one pixel beyond the rectangle's size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(fillRect(), foreColor_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(progress_) + QLatin1Char('%'));
}

}  // namespace nuvolar::app
