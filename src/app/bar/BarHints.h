#pragma once

#include "app/bar/HintPlacement.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <functional>

class QHelpEvent;

namespace nuvolar::app {

// The program's tool tips, installed on the application by the bar.
// Qt's own tool tip puts itself at the pointer and keeps off the screen's
// edges by its own rules; the bar wants its tips placed by placeHint(), so
// this shows them in a tip window of its own at exactly that place.
//
// A tip starts from the place the classic library proposed: the control's
// bottom-left corner on the screen, with the screen's width as its widest.
// It hides when the pointer leaves its control, on any click, key or wheel,
// and after the hide pause.
class BarHints : public QObject {
    Q_OBJECT
public:
    static constexpr int kHidePauseMs = 2500;

    // Describes the moment for a control whose tip is due.
    using Situation = std::function<HintSituation(QWidget& control, QPoint globalPointer)>;

    explicit BarHints(Situation situation, QObject* parent = nullptr);
    ~BarHints() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The tip window while a tip is (or was last) shown; for tests.
    QLabel* tipWindow() const { return tip_; }
    bool tipShown() const;
    void hideTip();

    // The proposal for `control` before placeHint() changes it.
    static HintInfo proposal(QWidget& control, QPoint cursorInControl);

private:
    bool showTipFor(QWidget& control, const QHelpEvent& help);
    void showTip(const QString& text, const HintInfo& hint, const QRect& screen);

    Situation situation_;
    QLabel* tip_ = nullptr;
    QPointer<QWidget> control_;
    QTimer hideTimer_;
};

}  // namespace nuvolar::app
