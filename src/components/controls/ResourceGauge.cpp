/*
 * Keeps a percentage and a colour, and schedules a repaint when either changes; painting puts the
 * frame first, then the fill, then the text, so the number stays on top.
 */
#include "components/controls/ResourceGauge.h"

#include <QPainter>

#include <algorithm>

namespace nuvolar::components {

ResourceGauge::ResourceGauge(QWidget* parent) : QWidget(parent) {}

void ResourceGauge::setProgress(int percent)
{
    // Clamped before the comparison, so 150 on a full gauge counts as no change.
    percent = std::clamp(percent, 0, 100);
    if (percent == progress_) return;
    progress_ = percent;
    update();
}

void ResourceGauge::setForeColor(const QColor& colour)
{
    if (colour == foreColor_) return;
    foreColor_ = colour;
    update();
}

QRect ResourceGauge::fillRect() const
{
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    // Multiplied before dividing: an inside width of 98 at 50 gives 4900 / 100 = 49.
    return QRect(inside.topLeft(), QSize(inside.width() * progress_ / 100, inside.height()));
}

void ResourceGauge::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(fillRect(), foreColor_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(progress_) + QLatin1Char('%'));
}

}  // namespace nuvolar::components
