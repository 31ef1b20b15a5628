#include "app/bar/FocusMarker.h"

#include <QEvent>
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
    if (control_) control_->removeEventFilter(this);
    control_ = control;
    if (control_ == nullptr) {
        hide();
        return;
    }
    setParent(control_->parentWidget());
    control_->installEventFilter(this);
    follow();
    show();
    raise();
}

void FocusMarker::follow()
{
    if (control_) setGeometry(control_->geometry());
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
