#pragma once

#include <QPoint>
#include <QRect>

namespace nuvolar::app {

// A tool tip about to be shown: where and how wide, as the bar's hint
// handler may change them.
struct HintInfo {
    QPoint position;         // screen coordinates of the tip's top-left corner
    int maxWidth = 0;        // the tip's text wraps at this width
    QPoint cursorInControl;  // the pointer, in the control's coordinates
};

// What the handler needs to know about the moment.
struct HintSituation {
    bool barControl = false;         // one of the bar's own controls
    bool screenAtReference = false;  // the screen is as high as when the bar was laid out
    int reminderHeight = 0;
    int pointerScreenY = 0;
    int cursorHeight = 0;  // the platform's cursor height
    QRect screen;          // the screen the tip must stay on; empty: unknown
};

// The bar's tips go up out of the way of the bar, which lies on the screen's
// bottom edge; every other tip goes just under the pointer and wraps
// narrowly. Either way the tip starts at the pointer's horizontal position.
void placeHint(HintInfo& hint, const HintSituation& situation);

// The tip moved (not resized) so that it lies on the screen: a tip at the
// bar's right end would otherwise run off it, one near the left end or the
// top could start before it. A tip larger than the screen keeps its
// top-left corner on it.
QRect keepOnScreen(const QRect& tip, const QRect& screen);

inline constexpr int kNarrowHintWidth = 110;

}  // namespace nuvolar::app
