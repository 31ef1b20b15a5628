#pragma once

#include <QIcon>
#include <QPixmap>

namespace nuvolar::app {

// The pictures on the bar's buttons, drawn rather than loaded so they need
// no files beside the program: the Start button's small cloud over a launch
// line, and the shutdown button's power sign.
class BarGlyphs {
public:
    static constexpr int kSize = 16;

    // Each 16 logical pixels square, drawn at the screen's scale when first
    // shown.
    static QIcon startGlyph();
    static QIcon shutdownGlyph();
    // The window icon: the product's picture.
    static QIcon formIcon();
};

}  // namespace nuvolar::app
