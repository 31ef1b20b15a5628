#pragma once

#include <QRect>

#include <vector>

namespace nuvolar::app {

// What the bar's layout reads of its controls. Positions of the controls are
// in the panel's client coordinates, the bar's in screen coordinates.
struct BarLayoutInput {
    int screenWidth = 0;
    int referenceHeight = 0;
    QRect start;  // Start's geometry
    int shutdownWidth = 0;
    bool gaugeVisible = true;
    int gaugeWidth = 0;
    int titleWidth = 0;
    int titleHeight = 0;
    bool clockVisible = true;
    int clockLeft = 0;
    int clockWidth = 0;
    int clockHeight = 0;
};

// Where the layout puts them.
struct BarLayoutResult {
    QRect bar;  // the bar on the screen; also the panel's size
    int shutdownLeft = 0;
    int gaugeLeft = 0;  // unchanged (the input's) when the gauge is hidden
    int titleLeft = 0;
    int reminderLeft = 0;
    int reminderWidth = 0;
    int clockTop = 0;
    int titleTop = 0;

    bool operator==(const BarLayoutResult&) const = default;
};

// The bar's layout: full screen width against the bottom of the reference
// screen height, as high as the Start button plus 5; from the right the
// shutdown button, the gauge (when shown) and the title label 5 pixels
// apart; the reminder panel takes the free width between the clock (or the
// Start button, when the clock is hidden) and the title label.
BarLayoutResult layOutBar(const BarLayoutInput& input, int currentGaugeLeft);

enum class SlideDirection { Down, Up };

// The bar's tops during a slide from `from` to `to`, in order. Animated: one
// pixel at a time, `from` itself excluded, and nothing when the bar already
// lies beyond `to` in the slide's direction (an animation never moves the
// other way). Not animated: `to` at once.
std::vector<int> slidePath(int from, int to, SlideDirection direction, bool animate);

}  // namespace nuvolar::app
