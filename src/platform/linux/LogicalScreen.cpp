#include "platform/linux/LogicalScreen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace nuvolar::platform {

namespace {

QScreen* primaryScreen()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
    return QGuiApplication::primaryScreen();
}

}  // namespace

std::optional<LogicalRect> primaryScreenGeometry()
{
    const QScreen* screen = primaryScreen();
    if (screen == nullptr) return std::nullopt;
    const QRect area = screen->geometry();
    return LogicalRect{area.x(), area.y(), area.width(), area.height()};
}

std::optional<double> primaryScaleFactor()
{
    const QScreen* screen = primaryScreen();
    if (screen == nullptr) return std::nullopt;
    return screen->devicePixelRatio();
}

std::optional<LogicalPoint> pointerPosition()
{
    if (primaryScreen() == nullptr) return std::nullopt;
    const QPoint at = QCursor::pos();
    return LogicalPoint{at.x(), at.y()};
}

}  // namespace nuvolar::platform
