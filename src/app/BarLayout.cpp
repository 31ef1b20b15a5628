#include "app/BarLayout.h"

namespace nuvolar::app {

namespace {

// Room between neighbouring controls, and on the bar's right end.
constexpr int kGap = 5;
constexpr int kRightMargin = 7;
constexpr int kBarAboveStart = 5;
constexpr int kRemAfterClock = 2;
constexpr int kRemAfterStart = 4;
constexpr int kRemBeforeLabel = 6;

}  // namespace

BarLayoutResult layoutBar(const BarLayoutInput& in, int currentGgLeft)
{
    BarLayoutResult out;
    const int height = in.start.height() + kBarAboveStart;
    out.bar = QRect(0, in.referenceHeight - height, in.screenWidth, height);

    out.cShtLeft = out.bar.width() - in.cShtWidth - kRightMargin;
    int anchorLeft = out.cShtLeft;
    out.ggLeft = currentGgLeft;
    if (in.ggVisible) {
        out.ggLeft = out.cShtLeft - kGap - in.ggWidth;
        anchorLeft = out.ggLeft;
    }
    out.lblLeft = anchorLeft - kGap - in.lblWidth;

    out.remLeft = in.lbl1Visible ? in.lbl1Left + in.lbl1Width + kRemAfterClock
                                 : in.start.left() + in.start.width() + kRemAfterStart;
    out.remWidth = out.lblLeft - out.remLeft - kRemBeforeLabel;

    out.lbl1Top = (height - in.lbl1Height) / 2;
    out.lblTop = (height - in.lblHeight) / 2;
    return out;
}

// Sliding down from 10 to 12 yields 11 and 12; equal ends yield nothing when animated, but the
// target itself when not.
std::vector<int> slidePath(int from, int to, SlideDirection direction, bool animate)
{
    if (!animate) return {to};
    std::vector<int> tops;
    if (direction == SlideDirection::Down) {
        for (int t = from + 1; t <= to; ++t) tops.push_back(t);
    } else {
        for (int t = from - 1; t >= to; --t) tops.push_back(t);
    }
    return tops;
}

}  // namespace nuvolar::app
