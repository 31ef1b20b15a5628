#pragma once

#include <QRect>

#include <vector>

namespace nuvolar::app {

// What LayoutBar reads of the bar's controls. Positions of the controls are
// in the panel's client coordinates, the bar's in screen coordinates.
struct BarLayoutInput {
    int screenWidth = 0;
    int referenceHeight = 0;
    QRect start;  // Start's geometry
    int cShtWidth = 0;
    bool ggVisible = true;
    int ggWidth = 0;
    int lblWidth = 0;
    int lblHeight = 0;
    bool lbl1Visible = true;
    int lbl1Left = 0;
    int lbl1Width = 0;
    int lbl1Height = 0;
};

// Where LayoutBar puts them.
struct BarLayoutResult {
    QRect bar;  // the bar form on the screen; also the panel's size
    int cShtLeft = 0;
    int ggLeft = 0;  // unchanged (the input's) when the gauge is hidden
    int lblLeft = 0;
    int remLeft = 0;
    int remWidth = 0;
    int lbl1Top = 0;
    int lblTop = 0;

    bool operator==(const BarLayoutResult&) const = default;
};

// The bar's layout: full screen width against the bottom of the reference
// screen height, as high as the Start button plus 5; from the right the
// shutdown button, the gauge (when shown) and the title label 5 pixels
// apart; the reminder panel takes the free width between the clock (or the
// Start button, when the clock is hidden) and the title label.
BarLayoutResult layoutBar(const BarLayoutInput& input, int currentGgLeft);

enum class SlideDirection { Down, Up };

// The bar's tops during a slide from `from` to `to`, in order. Animated: one
// pixel at a time, `from` itself excluded, and nothing when the bar already
// lies beyond `to` in the slide's direction (an animation never moves the
// other way). Not animated: `to` at once.
std::vector<int> slidePath(int from, int to, SlideDirection direction, bool animate);

}  // namespace nuvolar::app
