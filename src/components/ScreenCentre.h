#pragma once

#include "platform/Desktop.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace nuvolar::components {

// Where a window of `frame` size goes to stand in the middle of `area`.
inline QPoint centredIn(const QRect& area, const QSize& frame)
{
    return {area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2};
}

// The same on the primary screen the desktop reports (which need not start
// at the desktop's top-left corner).
inline QPoint centredOnScreen(platform::Desktop& desktop, const QSize& frame)
{
    const platform::ScreenSize screen = desktop.screenSize();
    const platform::ScreenPoint origin = desktop.screenOrigin();
    return centredIn(QRect(origin.x, origin.y, screen.width, screen.height), frame);
}

}  // namespace nuvolar::components
