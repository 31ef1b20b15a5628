/*
 * Leaves nearly all drawing to Qt's "Windows" style and answers two kinds of request itself: the
 * tool tip delay and the four arrow primitives. An arrow passes from drawPrimitive to drawArrow,
 * which works from the option's rectangle, state and palette alone and puts the painter back as it
 * was.
 */
#include "components/look/ClassicStyle.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace nuvolar::components {

// QProxyStyle takes ownership of the style made here.
ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay) return kHintPauseMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    switch (element) {
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
        // drawArrow takes references, so a null option or painter goes to the base style instead.
        if (option != nullptr && painter != nullptr) {
            drawArrow(element, *option, *painter);
            return;
        }
        break;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// A solid triangle in the text colour, pointing its way from the middle of
// the option's square; a disabled one is etched (light shadow, mid face).
void ClassicStyle::drawArrow(PrimitiveElement direction, const QStyleOption& option, QPainter& painter)
{
    const QRect area = option.rect;
    // Rounded down to an even number so that the tip lies on a whole pixel: a 13 x 9 area gives
    // side 8, half 4, inset 1 and a corner 2 pixels in from the left.
    const int side = 2 * (std::min(area.width(), area.height()) / 2);
    if (side < 2) {
        return;
    }
    const int half = side / 2;
    const int inset = side / 5;
    const QPoint corner(area.x() + (area.width() - side) / 2, area.y() + (area.height() - side) / 2);
    QPolygon triangle;
    // The base is twice as long as the triangle is deep, so the slopes step evenly at 45 degrees;
    // inset / 2 shifts it towards the middle. With side 16 the up arrow is (3,9), (8,4), (13,9).
    switch (direction) {
    case PE_IndicatorArrowUp:
        triangle << QPoint(inset, half + inset / 2) << QPoint(half, inset + inset / 2)
                 << QPoint(side - inset, half + inset / 2);
        break;
    case PE_IndicatorArrowDown:
        triangle << QPoint(inset, half - inset / 2) << QPoint(half, side - inset - inset / 2)
                 << QPoint(side - inset, half - inset / 2);
        break;
    case PE_IndicatorArrowLeft:
        triangle << QPoint(half - inset / 2, inset) << QPoint(inset + inset / 2, half)
                 << QPoint(half - inset / 2, side - inset);
        break;
    default:  // right
        triangle << QPoint(half - inset / 2, inset) << QPoint(side - inset - inset / 2, half)
                 << QPoint(half - inset / 2, side - inset);
        break;
    }
    triangle.translate(corner);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto fill = [&](const QColor& colour, QPoint offset) {
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawPolygon(triangle.translated(offset));
    };
    if (option.state & State_Enabled) {
        fill(option.palette.buttonText().color(), {});
    } else {
        // The light copy goes first, one pixel right and down; the mid one then covers all of it
        // but an edge.
        fill(option.palette.light().color(), {1, 1});
        fill(option.palette.mid().color(), {});
    }
    painter.restore();
}

}  // namespace nuvolar::components
