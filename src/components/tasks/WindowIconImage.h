#pragma once

#include "platform/TaskWindows.h"

#include <QIcon>

#include <vector>

namespace nuvolar::components {

// A window's own icon for a button `extent` pixels high on a screen of
// `devicePixelRatio`: the size of the window's icon nearest to the
// screen's pixels, scaled smoothly to them, so that it is sharp at any
// scale. Null when the window names no icon.
QIcon iconFromWindowIcons(const std::vector<platform::WindowIcon>& icons, int extent, qreal devicePixelRatio);

}  // namespace nuvolar::components
