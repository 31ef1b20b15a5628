/*
 * Answers size, origin, scale and pointer queries from Qt's current state on each call, keeping
 * nothing, and turns a null from primaryScreen() into nullopt.
 */
#include "platform/linux/LogicalScreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace nuvolar::platform {

namespace {

QScreen* primaryScreen()
{
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
    return QGuiApplication::primaryScreen();
}

}  // namespace

std::optional<ScreenSize> primaryScreenSize()
{
    const QScreen* screen = primaryScreen();
    if (screen == nullptr) return std::nullopt;
    return ScreenSize{screen->geometry().width(), screen->geometry().height()};
}

std::optional<ScreenPoint> primaryScreenOrigin()
{
    const QScreen* screen = primaryScreen();
    if (screen == nullptr) return std::nullopt;
    return ScreenPoint{screen->geometry().x(), screen->geometry().y()};
}

std::optional<double> primaryScaleFactor()
{
    const QScreen* screen = primaryScreen();
    if (screen == nullptr) return std::nullopt;
    return screen->devicePixelRatio();
}

std::optional<ScreenPoint> logicalPointerPosition()
{
    // Only the guard is needed here: the pointer's position is not tied to the primary screen.
    if (primaryScreen() == nullptr) return std::nullopt;
    const QPoint at = QCursor::pos();
    return ScreenPoint{at.x(), at.y()};
}

}  // namespace nuvolar::platform
