/*
 * Draws the style's focus rectangle on a transparent widget laid over another control. mark()
 * moves the marker to that control's parent and watches the control through an event filter, and
 * follow() copies its geometry whenever it moves or changes size.
 */
#include "app/bar/FocusMarker.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace nuvolar::app {

FocusMarker::FocusMarker(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("focusMarker"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusMarker::mark(QWidget* control)
{
    // The old control's filter goes first, so its later moves and hiding no longer reach the
    // marker.
    if (control_) control_->removeEventFilter(this);
    control_ = control;
    if (control_ == nullptr) {
        hide();
        return;
    }
    // geometry() is relative to the parent, so the marker must share the control's parent for the
    // coordinates to match. setParent() also hides a widget, which is why show() comes after it.
    setParent(control_->parentWidget());
    control_->installEventFilter(this);
    follow();
    show();
    raise();
}

// Inside a framed control's frame (the reminder panel's sunken bevel),
// where the frame does not hide it.
void FocusMarker::follow()
{
    if (!control_) return;
    const auto* frame = qobject_cast<const QFrame*>(control_.data());
    // A frame 2 pixels wide gives an inset of 3 on each side.
    const int inset = frame != nullptr ? frame->frameWidth() + 1 : 0;
    setGeometry(control_->geometry().adjusted(inset, inset, -inset, -inset));
}

bool FocusMarker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) follow();
    if (watched == control_ && event->type() == QEvent::Hide) hide();
    return false;
}

void FocusMarker::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect();
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace nuvolar::app
