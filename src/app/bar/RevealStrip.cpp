#include "app/bar/RevealStrip.h"

#include <cmath>

namespace nuvolar::app {

namespace {

constexpr int kLogicalRows = 2;
constexpr int kDeviceRows = 2;

int roundToDevice(double logical) { return static_cast<int>(std::floor(logical + 0.5)); }

}  // namespace

// The screen's device height is not known here, only that it rounds to the
// logical height: the smallest such height is the one that leaves the
// fewest rows on the screen.
int revealRows(int screenHeight, double scale)
{
    if (scale <= 0) return kLogicalRows;
    const int fewestDeviceRows = static_cast<int>(std::ceil((screenHeight - 0.5) * scale));
    int rows = kLogicalRows;
    while (rows < screenHeight && fewestDeviceRows - roundToDevice((screenHeight - rows) * scale) < kDeviceRows) {
        ++rows;
    }
    return rows;
}

}  // namespace nuvolar::app
