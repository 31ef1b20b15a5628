#include "app/tray/TrayButton.h"

#include "app/tray/TrayIconPicture.h"
#include "app/tray/TrayMenu.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

namespace nuvolar::app {

TrayButton::TrayButton(platform::TrayItem& item, int size, QWidget* parent)
    : QAbstractButton(parent), item_(item), size_(size)
{
    setObjectName(QStringLiteral("trayButton"));
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(size_, size_);
    connect(this, &QAbstractButton::clicked, this, &TrayButton::activate);
    refresh();
}

void TrayButton::refresh()
{
    const QString title = QString::fromStdString(item_.title());
    const QString tip = QString::fromStdString(item_.toolTip());
    setToolTip(tip.isEmpty() ? title : tip);
    // Accelerator marks mean nothing on an icon; screen readers get none.
    QString name = title.isEmpty() ? tip.section(QLatin1Char('\n'), 0, 0) : title;
    setAccessibleName(name.remove(QLatin1Char('&')));
    setAccessibleDescription(tip);
    const platform::TrayIcon icon = item_.icon();
    picture_ = TrayIconPicture::draw(icon, size_, devicePixelRatioF());
    unknownIcon_ = picture_.isNull() && !icon.themeName.empty();
    update();
}

// An icon named for a theme that does not have it shows its program's
// initial, so it can still be seen and clicked.
void TrayButton::drawInitial(QPainter& painter)
{
    const QString name = accessibleName();
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.drawText(rect(), Qt::AlignCenter, name.left(1).toUpper());
}

void TrayButton::changeEvent(QEvent* event)
{
    // Moved to a screen of another scale: the picture is drawn for it.
    if (event->type() == QEvent::ScreenChangeInternal) refresh();
    QAbstractButton::changeEvent(event);
}

void TrayButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!picture_.isNull()) {
        const QSizeF shown = picture_.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), picture_);
    } else if (unknownIcon_) {
        drawInitial(painter);
    }
    if (needsAttention()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus() && keyboardFocus_) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// The focus frame shows when the keyboard brought the focus, not when the
// bar's window was merely activated with the focus on an icon.
void TrayButton::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void TrayButton::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

platform::ScreenPoint TrayButton::pointerAt(QPoint global) const { return {global.x(), global.y()}; }

QPoint TrayButton::centre() const { return mapToGlobal(rect().center()); }

void TrayButton::activate()
{
    if (item_.isMenu() && item_.hasMenu()) {
        openMenu(centre());
        return;
    }
    item_.activate(pointerAt(centre()));
}

// The left button is QAbstractButton's (a click is a press and a release
// over the button); the others act on their release.
void TrayButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    event->accept();
}

void TrayButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    switch (event->button()) {
    case Qt::LeftButton: QAbstractButton::mouseReleaseEvent(event); return;
    case Qt::MiddleButton: item_.secondaryActivate(pointerAt(global)); break;
    case Qt::RightButton: openMenu(global); break;
    default: break;
    }
    event->accept();
}

void TrayButton::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (delta.y() != 0) item_.scroll(delta.y(), false);
    if (delta.x() != 0) item_.scroll(delta.x(), true);
    event->accept();
}

void TrayButton::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        openMenu(centre());
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        activate();
    } else {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    event->accept();
}

// A menu the bar can read opens once its lines have come; an icon without
// one shows its program's own.
void TrayButton::openMenu(QPoint at)
{
    emit menuOpening();
    if (!item_.hasMenu()) {
        item_.contextMenu(pointerAt(at));
        return;
    }
    QPointer<TrayButton> self(this);
    item_.readMenu([self](const platform::TrayMenuEntry& root) {
        if (self) self->showMenu(root);
    });
}

void TrayButton::showMenu(const platform::TrayMenuEntry& root)
{
    if (root.children.empty()) return;
    auto* menu = new TrayMenu(root, item_, this);
    menu->setObjectName(QStringLiteral("trayMenu"));
    menu->setAccessibleName(accessibleName());
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    // Above the bar, as the bar's other menus open, its left edge at the
    // button's.
    const int barTop = window()->mapToGlobal(QPoint(0, 0)).y();
    menu->popup(QPoint(mapToGlobal(QPoint(0, 0)).x(), barTop - menu->sizeHint().height()));
}

}  // namespace nuvolar::app
