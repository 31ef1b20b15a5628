#pragma once

#include "platform/Desktop.h"

#include <optional>

namespace nuvolar::platform {

// The primary screen as the program's windows see it. Qt lays windows out
// in logical pixels (device pixels divided by the screen's scale factor,
// from Xft.dpi, QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS), while the X
// server counts device pixels; the desktop service answers in the windows'
// unit so that a bar placed by its answers lands on the screen. Each is
// nullopt where no Qt GUI application runs (a command-line tool, a test
// without one): the X server's own figures are then the answer.

// The primary screen's size, following RandR changes (Qt updates its
// screens when the X server reports one).
std::optional<ScreenSize> primaryScreenSize();
std::optional<ScreenPoint> primaryScreenOrigin();
// Device pixels per logical pixel on the primary screen.
std::optional<double> primaryScaleFactor();
// The pointer's position on the desktop.
std::optional<ScreenPoint> logicalPointerPosition();

}  // namespace nuvolar::platform
