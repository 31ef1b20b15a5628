#include "components/controls/BarPanel.h"

#include <QPainter>

namespace nuvolar::components {

BarPanel::BarPanel(QWidget* parent) : QWidget(parent), client_(new QWidget(this))
{
    client_->setObjectName(QStringLiteral("panelClient"));
}

void BarPanel::resizeEvent(QResizeEvent* /*event*/)
{
    client_->setGeometry(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder));
}

void BarPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // The raised bevel just inside the border: light on the top and left,
    // shadow on the bottom and right.
    const QRect bevel = rect().adjusted(kBorder, kBorder, -kBorder - 1, -kBorder - 1);
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());
}

}  // namespace nuvolar::components
