/*
 * Draws a window's button and holds the state it is drawn from. The setters return early when the
 * value is unchanged, so the list can push its whole state again without needless repaints. A real
 * change schedules a repaint, and where assistive technology can tell the difference it goes
 * through changed() or titleChanged(). Painting goes from back to front: panel and flash, icon,
 * title, focus frame, with iconRect() and textRect() giving the places.
 */
#include "components/tasks/WindowButton.h"

#include "components/look/PaintedPixels.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionToolButton>

namespace nuvolar::components {

namespace {

// Room inside the button's frame, and between the icon and the title.
constexpr int kInset = 3;
constexpr int kIconGap = 4;
constexpr int kPreferredTextWidth = 140;

}  // namespace

WindowButton::WindowButton(std::uint64_t window, QWidget* parent) : QAbstractButton(parent), window_(window)
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setIconSize(QSize(kIconExtent, kIconExtent));
}

// title_ keeps the raw title, which shownTitle() cuts and the painter draws as it stands; the
// doubled "&" lives only in text(). The member is set before titleChanged(), as a listener may
// read the name at once.
void WindowButton::setTitle(const QString& title)
{
    if (title == title_) return;
    title_ = title;
    // The title names the button; "&" in it is no accelerator.
    setText(QString(title).replace(QLatin1Char('&'), QLatin1String("&&")));
    setToolTip(title);
    titleChanged();
}

void WindowButton::setActive(bool active)
{
    if (active == active_) return;
    active_ = active;
    changed();
}

void WindowButton::setMinimized(bool minimized)
{
    if (minimized == minimized_) return;
    minimized_ = minimized;
    changed();
}

void WindowButton::setAttention(bool attention)
{
    if (attention == attention_) return;
    attention_ = attention;
    // The light goes out together with the request, which keeps the rule that flashLit_ is true
    // only while attention_ is.
    if (!attention) flashLit_ = false;
    changed();
}

void WindowButton::setFlashLit(bool lit)
{
    // The list sends the same phase to all its buttons; those that ask for no attention turn it
    // into false here.
    lit = lit && attention_;
    if (lit == flashLit_) return;
    flashLit_ = lit;
    update();
}

void WindowButton::setIconOnly(bool iconOnly)
{
    if (iconOnly == iconOnly_) return;
    iconOnly_ = iconOnly;
    update();
}

void WindowButton::changed()
{
    update();
    if (!QAccessible::isActive()) return;
    QAccessible::State states;
    // The bits name the states that may have changed, not their new values, which a listener reads
    // from the accessible's state(). All three are set because the calling setter isn't known
    // here.
    states.active = true;
    states.pressed = true;
    states.animated = true;
    QAccessibleStateChangeEvent event(this, states);
    QAccessible::updateAccessibility(&event);
}

void WindowButton::titleChanged()
{
    update();
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QSize WindowButton::sizeHint() const
{
    // With a font 18 pixels high this gives 18 + 6 = 24; a font lower than the icon leaves the
    // height at 16 + 6 = 22.
    const int height = std::max(kIconExtent, fontMetrics().height()) + 2 * kInset;
    return {kIconExtent + kIconGap + kPreferredTextWidth + 2 * kInset, height};
}

QRect WindowButton::iconRect() const
{
    // Alone, the icon is centred: a button 24 wide puts it at (24 - 16) / 2 = 4.
    const int left = iconOnly_ ? (width() - kIconExtent) / 2 : kInset;
    return {left, (height() - kIconExtent) / 2, kIconExtent, kIconExtent};
}

QRect WindowButton::textRect() const
{
    const int left = kInset + kIconExtent + kIconGap;
    // A button 160 wide leaves 160 - 23 - 3 = 134 for the title. Below 26 the difference is
    // negative, so it is held at 0.
    return {left, 0, std::max(width() - left - kInset, 0), height()};
}

QString WindowButton::shownTitle() const
{
    if (iconOnly_) return {};
    return fontMetrics().elidedText(title_, Qt::ElideRight, textRect().width());
}

void WindowButton::paintPanel(QPainter& painter) const
{
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.state |= QStyle::State_AutoRaise;
    if (isDown()) option.state |= QStyle::State_Sunken;
    if (active_) option.state |= QStyle::State_On;
    if (hovered_ && isEnabled()) option.state |= QStyle::State_Raised | QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    // The fill stops a pixel short of each edge, so the panel's outermost line stays visible, and
    // it comes before the icon and title so as not to cover them.
    if (flashLit_) painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().brush(QPalette::Highlight));
}

void WindowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPanel(painter);
    // A pressed button's face moves down and right by a pixel, as the
    // classic desktop's buttons do.
    const QPoint pushed = isDown() || active_ ? QPoint(1, 1) : QPoint();
    if (!icon().isNull()) {
        const QPixmap pixmap = icon().pixmap(QSize(kIconExtent, kIconExtent), paintedPixelRatio(painter),
                                             isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QRect place = iconRect().translated(pushed);
        // The pixmap can be smaller than the icon's square, as QIcon does not enlarge and an
        // oblong icon keeps its shape, so it is centred there instead of stretched.
        QRect shown(QPoint(0, 0), pixmap.deviceIndependentSize().toSize());
        shown.moveCenter(place.center());
        painter.drawPixmap(shown.topLeft(), pixmap);
    }
    if (!iconOnly_) {
        QColor colour = palette().color(QPalette::ButtonText);
        // The flash is tested before the minimised state: on the highlight fill the title needs
        // the matching highlighted text colour, even for a minimised window.
        if (flashLit_) {
            colour = palette().color(QPalette::HighlightedText);
        } else if (minimized_) {
            colour = palette().color(QPalette::Disabled, QPalette::ButtonText);
        }
        painter.setPen(colour);
        painter.drawText(textRect().translated(pushed), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         shownTitle());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(kInset - 1, kInset - 1, -(kInset - 1), -(kInset - 1));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void WindowButton::contextMenuEvent(QContextMenuEvent* event)
{
    emit menuRequested(event->globalPos());
    event->accept();
}

void WindowButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WindowButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace nuvolar::components
