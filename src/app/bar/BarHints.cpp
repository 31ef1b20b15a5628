/*
 * Shows tool tips in a label window of its own. eventFilter() answers a ToolTip event by having
 * showTipFor() build a proposal, ask the situation callback about the moment and let placeHint()
 * adjust the result; showTip() then sizes the label, keeps it on the screen and starts the hide
 * timer. control_ records whose tip is up, so that only leaving that control hides it.
 */
#include "app/bar/BarHints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>

namespace nuvolar::app {

BarHints::BarHints(Situation situation, QObject* parent) : QObject(parent), situation_(std::move(situation))
{
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kHidePauseMs);
    connect(&hideTimer_, &QTimer::timeout, this, &BarHints::hideTip);
}

// The label is created without a parent, so no other object deletes it.
BarHints::~BarHints() { delete tip_; }

bool BarHints::tipShown() const { return tip_ != nullptr && tip_->isVisible(); }

void BarHints::hideTip()
{
    hideTimer_.stop();
    control_ = nullptr;
    if (tip_ != nullptr) tip_->hide();
}

HintInfo BarHints::proposal(QWidget& control, QPoint cursorInControl)
{
    HintInfo hint;
    hint.position = control.mapToGlobal(QPoint(0, control.height()));
    const QScreen* screen = control.screen();
    hint.maxWidth = screen != nullptr ? screen->geometry().width() : 640;
    hint.cursorInControl = cursorInControl;
    return hint;
}

bool BarHints::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (auto* control = qobject_cast<QWidget*>(watched))
            return showTipFor(*control, *static_cast<QHelpEvent*>(event));
        break;
    case QEvent::Leave:
        // Leave events of other widgets pass through here too; only the one from the tip's own
        // control counts.
        if (watched == control_) hideTip();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (tipShown()) hideTip();
        break;
    default: break;
    }
    // Clicks, keys and wheel turns hide the tip but still reach their receiver. Only a ToolTip
    // event that was answered is consumed.
    return false;
}

// A control without a tip lets the event travel on to its parent, as Qt
// does, so a label inside a panel shows the panel's tip.
bool BarHints::showTipFor(QWidget& control, const QHelpEvent& help)
{
    const QString text = control.toolTip();
    if (text.isEmpty()) return false;
    HintInfo hint = proposal(control, help.pos());
    HintSituation situation = situation_(control, help.globalPos());
    placeHint(hint, situation);
    // An empty rectangle means the screen is unknown, and keepOnScreen() would then leave the tip
    // where it is, so the control's own screen steps in.
    if (situation.screen.isEmpty() && control.screen() != nullptr) situation.screen = control.screen()->geometry();
    control_ = &control;
    showTip(text, hint, situation.screen);
    return true;
}

void BarHints::showTip(const QString& text, const HintInfo& hint, const QRect& screen)
{
    if (tip_ == nullptr) {
        tip_ = new QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        tip_->setObjectName(QStringLiteral("barHint"));
        // Dark text on the pale tool tip colour, in a thin frame of the text's colour.
        tip_->setPalette(QToolTip::palette());
        tip_->setBackgroundRole(QPalette::ToolTipBase);
        tip_->setForegroundRole(QPalette::ToolTipText);
        tip_->setAutoFillBackground(true);
        tip_->setFont(QToolTip::font());
        tip_->setFrameStyle(QFrame::Box | QFrame::Plain);
        tip_->setMargin(1);
        tip_->setIndent(1);
    }
    // The label is reused, so wrapping left on by an earlier wide tip must go first; otherwise
    // sizeHint() would not give the one-line width.
    tip_->setWordWrap(false);
    tip_->setText(text);
    QSize size = tip_->sizeHint();
    // With a maxWidth of 110, a text 300 pixels wide becomes 110 wide and as high as its wrapped
    // lines need.
    if (size.width() > hint.maxWidth) {
        tip_->setWordWrap(true);
        size = QSize(hint.maxWidth, tip_->heightForWidth(hint.maxWidth));
    }
    tip_->setGeometry(keepOnScreen(QRect(hint.position, size), screen));
    tip_->show();
    tip_->raise();
    // Starting a running timer restarts it, so a tip that replaces another gets the full pause.
    hideTimer_.start();
}

}  // namespace nuvolar::app
