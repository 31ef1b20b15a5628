/*
 * Works out the places of the bar's controls and the steps of its slide as pure arithmetic,
 * touching no widget. layOutBar() goes leftwards from the right edge, each place derived from the
 * one before, and then shares out the middle that is left. slidePath() lists the tops the bar
 * passes through.
 */
#include "app/bar/BarLayout.h"

#include <algorithm>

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

BarLayoutResult layOutBar(const BarLayoutInput& in, int currentGaugeLeft)
{
    BarLayoutResult out;
    const int height = in.start.height() + kBarAboveStart;
    out.bar = QRect(0, in.referenceHeight - height, in.screenWidth, height);

    // On a bar 1000 wide, a shutdown button of 20 starts at 973, a gauge of 60 at 908 and a title
    // of 100 at 803.
    out.shutdownLeft = out.bar.width() - in.shutdownWidth - kRightMargin;
    int anchorLeft = out.shutdownLeft;
    out.gaugeLeft = currentGaugeLeft;
    if (in.gaugeVisible) {
        out.gaugeLeft = out.shutdownLeft - kGap - in.gaugeWidth;
        anchorLeft = out.gaugeLeft;
    }
    out.titleLeft = anchorLeft - kGap - in.titleWidth;
    int middleEnd = out.titleLeft;
    if (in.trayWidth > 0) {
        out.trayLeft = out.titleLeft - kGap - in.trayWidth;
        middleEnd = out.trayLeft;
    }

    out.reminderLeft = in.clockVisible ? in.clockLeft + in.clockWidth + kRemAfterClock
                                       : in.start.left() + in.start.width() + kRemAfterStart;
    // This goes negative when the controls leave no room; the window list's branch raises it to 0
    // before sharing it out.
    out.reminderWidth = middleEnd - out.reminderLeft - kRemBeforeLabel;
    if (in.taskListShown) {
        const int middle = std::max(out.reminderWidth, 0);
        const int reminder = std::clamp(in.reminderWantedWidth, 0, middle);
        out.taskListLeft = out.reminderLeft;
        // The gap is taken off only when the reminder has a width: a middle of 400 with a reminder
        // of 100 leaves the list 295, and the reminder starts 300 further right.
        out.taskListWidth = std::max(middle - reminder - (reminder > 0 ? kGap : 0), 0);
        out.reminderLeft = out.reminderLeft + middle - reminder;
        out.reminderWidth = reminder;
    }

    out.clockTop = (height - in.clockHeight) / 2;
    out.titleTop = (height - in.titleHeight) / 2;
    return out;
}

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
