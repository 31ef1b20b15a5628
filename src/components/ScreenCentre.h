#pragma once

#include "platform/Desktop.h"

#include <QPoint>
#include <QSize>

namespace nuvolar::components {

// Where a window's frame of `frame` size goes to stand in the middle of the
// primary screen the desktop reports (which need not start at the desktop's
// top-left corner).
inline QPoint centredOnScreen(platform::Desktop& desktop, const QSize& frame)
{
    const platform::ScreenSize screen = desktop.screenSize();
    const platform::ScreenPoint origin = desktop.screenOrigin();
    return {origin.x + (screen.width - frame.width()) / 2, origin.y + (screen.height - frame.height()) / 2};
}

}  // namespace nuvolar::components
