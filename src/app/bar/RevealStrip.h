#pragma once

namespace nuvolar::app {

// The rows of a slid-out bar that stay on the screen: two logical rows, and
// more where the screen is scaled by a fraction, so that at least two rows
// of device pixels remain, the screen's last one among them, whichever way
// the window system rounds logical pixels to device pixels (Qt rounds a
// window's place, and the screen's logical height, to the nearest device
// pixel). At a scale of 1 or 2 it is two logical rows, as on the classic
// bar. `screenHeight` is in logical pixels, `scale` device pixels per
// logical pixel.
int revealRows(int screenHeight, double scale);

}  // namespace nuvolar::app
