#pragma once

#include <QProxyStyle>

namespace nuvolar::app {

// The program's look: Qt's "Windows" style (the classic flat grey
// controls), with the bar's hint pause: a tool tip comes 500 ms after the
// pointer stops over a control.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kHintPauseMs = 500;

    ClassicStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace nuvolar::app
