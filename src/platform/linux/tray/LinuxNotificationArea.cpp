/*
 * Starts and stops the X tray and the D-Bus tray together, with one flag that makes a repeated
 * start or stop do nothing.
 */
#include "platform/linux/tray/LinuxNotificationArea.h"

namespace nuvolar::platform {

LinuxNotificationArea::LinuxNotificationArea(QString busAddress) : dbusTray_(std::move(busAddress)) {}

void LinuxNotificationArea::start(Listener listener, std::uint64_t window, int iconPixels)
{
    if (running_) return;
    running_ = true;
    // This tray gets a copy, because the next call moves the listener away.
    xTray_.start(listener, static_cast<xcb_window_t>(window), iconPixels);
    dbusTray_.start(std::move(listener));
}

void LinuxNotificationArea::stop()
{
    if (!running_) return;
    xTray_.stop();
    dbusTray_.stop();
    running_ = false;
}

}  // namespace nuvolar::platform
