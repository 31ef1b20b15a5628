#pragma once

#include <QProxyStyle>

namespace nuvolar::components {

// The program's look: Qt's "Windows" style (the classic flat grey
// controls), with the bar's hint pause: a tool tip comes 500 ms after the
// pointer stops over a control.
//
// The four arrows (a menu item's submenu arrow, scroll and spin arrows) are
// drawn straight onto the painter. The base style draws them into pixmaps
// kept in the application's pixmap cache under a name that includes the
// palette; the highlighted item of a menu gets a palette of its own at every
// paint, so each opening of a submenu would leave another arrow behind.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kHintPauseMs = 500;

    ClassicStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    static void drawArrow(PrimitiveElement direction, const QStyleOption& option, QPainter& painter);
};

}  // namespace nuvolar::components
