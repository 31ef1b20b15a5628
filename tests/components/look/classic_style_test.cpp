// The program's style draws the four arrows itself.
#include "components/look/ClassicStyle.h"
#include "support/QtTestApplication.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace nuvolar::components {
namespace {

struct ArrowCase {
    QStyle::PrimitiveElement arrow;
    QPoint tip;   // a point inside the triangle, near its tip
    QPoint back;  // a point outside it, on the side the arrow points away from
};

// A 16-pixel square, as a menu item's submenu arrow gets it.
QImage drawn(const ClassicStyle& style, QStyle::PrimitiveElement arrow, bool enabled)
{
    QImage canvas(16, 16, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QStyleOption option;
    option.rect = canvas.rect();
    option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    option.palette.setColor(QPalette::ButtonText, Qt::black);
    option.palette.setColor(QPalette::Mid, Qt::gray);
    option.palette.setColor(QPalette::Light, Qt::yellow);
    QPainter painter(&canvas);
    style.drawPrimitive(arrow, &option, &painter);
    return canvas;
}

TEST(ClassicStyle, ArrowsPointTheirWayInTheTextColourOrEtchedWhenDisabled)
{
    widget_testing::qtTestApplication();
    ClassicStyle style;
    const ArrowCase cases[] = {
        {QStyle::PE_IndicatorArrowRight, {9, 8}, {3, 8}},
        {QStyle::PE_IndicatorArrowLeft, {6, 8}, {12, 8}},
        {QStyle::PE_IndicatorArrowUp, {8, 6}, {8, 12}},
        {QStyle::PE_IndicatorArrowDown, {8, 9}, {8, 3}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.arrow);
        const QImage enabled = drawn(style, c.arrow, true);
        EXPECT_EQ(enabled.pixelColor(c.tip), QColor(Qt::black));
        EXPECT_EQ(enabled.pixelColor(c.back), QColor(Qt::white));
        const QImage disabled = drawn(style, c.arrow, false);
        EXPECT_EQ(disabled.pixelColor(c.tip), QColor(Qt::gray));
        EXPECT_EQ(disabled.pixelColor(c.back), QColor(Qt::white));
    }
}

}  // namespace
}  // namespace nuvolar::components
