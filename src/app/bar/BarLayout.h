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
    // What a Linux desktop adds. With the defaults the layout is the classic
    // one exactly.
    bool taskListShown = false;   // the window list takes the middle
    int reminderWantedWidth = 0;  // with the list shown: what the reminder panel needs, 0 when it has nothing to show
    int trayWidth = 0;            // the notification area; 0 when there is none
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
    int taskListLeft = 0;  // the window list's place, when it is shown
    int taskListWidth = 0;
    int trayLeft = 0;  // when the input has a tray

    bool operator==(const BarLayoutResult&) const = default;
};

// The bar's layout: full screen width against the bottom of the reference
// screen height, as high as the Start button plus 5; from the right the
// shutdown button, the gauge (when shown) and the title label 5 pixels
// apart; the reminder panel takes the free width between the clock (or the
// Start button, when the clock is hidden) and the title label.
//
// A tray stands 5 pixels left of the title label, and the middle then ends
// at the tray. With the window list shown, the reminder panel keeps the
// middle's right end at the width it wants (no wider than the middle; no
// width when it has nothing to show) and the list takes the rest, 5 pixels
// apart from it.
BarLayoutResult layOutBar(const BarLayoutInput& input, int currentGaugeLeft);

enum class SlideDirection { Down, Up };

// The bar's tops during a slide from `from` to `to`, in order. Animated: one
// pixel at a time, `from` itself excluded, and nothing when the bar already
// lies beyond `to` in the slide's direction (an animation never moves the
// other way). Not animated: `to` at once.
std::vector<int> slidePath(int from, int to, SlideDirection direction, bool animate);

}  // namespace nuvolar::app
