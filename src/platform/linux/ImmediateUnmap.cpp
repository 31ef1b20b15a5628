#include "platform/linux/ImmediateUnmap.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace nuvolar::platform {

void unmapWindowsNow(const std::vector<std::uint64_t>& windows)
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || windows.empty()) return;
    for (const std::uint64_t window : windows) xcb_unmap_window(connection, static_cast<xcb_window_t>(window));
    xcb_flush(connection);
}

}  // namespace nuvolar::platform
