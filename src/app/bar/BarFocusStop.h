#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

namespace nuvolar::app {

// One place on the bar that the keyboard can rest on, and what its keys do
// there: Enter, Return and Space activate it (as a click would), the Menu
// key and Shift+F10 open its menu. Either may be empty.
struct BarFocusStop {
    QWidget* control = nullptr;
    std::function<void()> activate;
    std::function<void()> openMenu;
};

// The parts of the bar that offer focus stops, in their order on the bar
// from left to right, which is the order the keyboard walks them in.
enum class BarFocusPart { Start, Clock, TaskList, Reminder, Tray, Title, Shutdown };
inline constexpr std::size_t kBarFocusPartCount = 7;

// A part's stops as they are now (a part that shows nothing has none).
using BarFocusStops = std::function<std::vector<BarFocusStop>()>;

}  // namespace nuvolar::app
