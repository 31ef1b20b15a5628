#include "components/look/ProductLogo.h"

#include "components/look/ClassicColors.h"
#include "config/ColorValue.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nuvolar::components {

namespace {

// Mostly the colours of the classic 16-colour palette, so the picture sits
// well on a button-face dialog and on the splash window's black background;
// the sky's two lighter blues are the picture's own.
QColor navy() { return plainColor(config::colors::clNavy); }
QColor silver() { return plainColor(config::colors::clSilver); }
QColor grey() { return plainColor(config::colors::clGray); }
QColor yellow() { return plainColor(config::colors::clYellow); }
const QColor kSky(0, 128, 255);
const QColor kPaleSky(160, 208, 255);

// Sky and border are drawn in device pixels, so that every pixel of the
// picture is covered at any scale and the border stays one pixel wide.
void paintSky(QPainter& p, const QRect& target)
{
    QLinearGradient sky(target.topLeft(), target.bottomLeft());
    sky.setColorAt(0.0, navy());
    sky.setColorAt(0.55, kSky);
    sky.setColorAt(1.0, kPaleSky);
    p.fillRect(target, sky);
}

void paintBorder(QPainter& p, const QRect& target)
{
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(target.adjusted(0, 0, -1, -1));
}

QPainterPath cloudShape(qreal dx, qreal dy)
{
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QRectF(5 + dx, 26 + dy, 20, 16));
    cloud.addEllipse(QRectF(14 + dx, 13 + dy, 24, 24));
    cloud.addEllipse(QRectF(29 + dx, 21 + dy, 22, 20));
    cloud.addRoundedRect(QRectF(12 + dx, 30 + dy, 32, 12), 5, 5);
    return cloud.simplified();
}

void paintCloud(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(silver());
    p.drawPath(cloudShape(1.5, 2));
    p.setPen(QPen(grey(), 1));
    p.setBrush(Qt::white);
    p.drawPath(cloudShape(0, 0));
}

// An arrow rising from the bar to the cloud: programs launched from below.
void paintLaunchArrow(QPainter& p)
{
    const QPolygonF arrow{{28.5, 48}, {44, 66}, {35, 66}, {35, 90}, {22, 90}, {22, 66}, {13, 66}};
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(yellow());
    p.drawPolygon(arrow);
}

void paintRaised(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(silver());
    p.drawRect(r);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QPen(grey(), 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// The bar itself: a face-coloured strip with a Start button and a sunken
// status panel, as the program looks on the screen.
void paintBar(QPainter& p)
{
    const QRectF strip(3.5, 97.5, ProductLogo::kDesignWidth - 7, 17);
    paintRaised(p, strip);
    const QRectF start(6.5, 100.5, 18, 11);
    paintRaised(p, start);
    p.setPen(Qt::NoPen);
    p.setBrush(navy());
    p.drawRect(QRectF(9, 103, 4, 3));
    p.setBrush(Qt::red);
    p.drawRect(QRectF(14, 103, 4, 3));
    p.setBrush(Qt::darkGreen);
    p.drawRect(QRectF(9, 107, 4, 3));
    p.setBrush(yellow());
    p.drawRect(QRectF(14, 107, 4, 3));
    const QRectF status(30.5, 100.5, 20, 11);
    p.setPen(QPen(grey(), 1));
    p.setBrush(silver());
    p.drawRect(status);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(34, 106), QPointF(47, 106));
}

}  // namespace

ProductLogo::ProductLogo(QWidget* parent) : QWidget(parent) {}

void ProductLogo::paint(QPainter& painter, const QRect& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintSky(painter, target);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(target.topLeft());
    painter.scale(static_cast<qreal>(target.width()) / kDesignWidth,
                  static_cast<qreal>(target.height()) / kDesignHeight);
    paintCloud(painter);
    paintLaunchArrow(painter);
    paintBar(painter);
    painter.restore();
    paintBorder(painter, target);
    painter.restore();
}

QPixmap ProductLogo::picture(const QSize& size, qreal scale)
{
    QPixmap pixmap(size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRect(QPoint(0, 0), size));
    return pixmap;
}

void ProductLogo::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    paint(painter, rect());
}

void ProductLogo::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace nuvolar::components
