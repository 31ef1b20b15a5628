#pragma once

namespace nuvolar::app {

// Gives the bar's own widgets the accessible interfaces Qt cannot know:
// the drawn Start menu and its submenus (ColumnMenuAccessible), the gauge
// and the progress meter as progress bars, the bar as a window, the
// window list's buttons (WindowButtonAccessible); and the program's own
// interfaces for list views and notebook tabs, which report the keyboard's
// focus only where it is (StandardControlInterfaces). Qt keeps
// its factories for the whole process; installing again changes nothing.
// Run by main() before the first widget is made.
void installAccessibleInterfaces();

}  // namespace nuvolar::app
