/*
 * Paints a push button in layers: the style draws the bevel, icon and caption are stacked as one
 * centred block in the contents area, and the focus frame goes on last. One style option, filled
 * from the button's current state, supplies the state flags, palette and font metrics for these
 * steps.
 */
#include "components/controls/GlyphButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace nuvolar::components {

namespace {

constexpr int kGlyphSize = 16;
constexpr int kGap = 3;

}  // namespace

GlyphButton::GlyphButton(const QIcon& glyph, const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setIcon(glyph);
    // Painting uses kGlyphSize rather than iconSize(), so a later setIconSize() would not change
    // the drawn glyph.
    setIconSize(QSize(kGlyphSize, kGlyphSize));
}

void GlyphButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the bevel is asked for: CE_PushButton would also draw the style's own label under this
    // one.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // Glyph and caption as one block, centred; pressed buttons shift their
    // contents like the style does for ordinary buttons.
    QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    const int textHeight = option.fontMetrics.height();
    const int blockHeight = kGlyphSize + kGap + textHeight;
    // With a text height of 15 the block is 16 + 3 + 15 = 34 high; in contents 50 high it starts 8
    // below their top.
    const int top = content.top() + (content.height() - blockHeight) / 2;

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QRect glyphRect(content.left() + (content.width() - kGlyphSize) / 2, top, kGlyphSize, kGlyphSize);
    icon().paint(&painter, glyphRect, Qt::AlignCenter, mode);

    const QRect textRect(content.left(), top + kGlyphSize + kGap, content.width(), textHeight);
    painter.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, option.palette, isEnabled(),
                         text(), QPalette::ButtonText);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace nuvolar::components
