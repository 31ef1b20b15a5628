#pragma once

#include <QPushButton>

namespace nuvolar::components {

// A push button that shows its glyph above its caption, the way the
// classic bitmap buttons of the dialogs look when they are taller than
// wide enough for glyph and text side by side. Everything else (default
// button, Enter and Esc, mnemonics, hints) is QPushButton's.
class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    GlyphButton(const QIcon& glyph, const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nuvolar::components
