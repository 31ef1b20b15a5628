#pragma once

#include "platform/TrayItem.h"

#include <cstdint>
#include <functional>

namespace nuvolar::platform {

// The notification area ("system tray") of the desktop: the icons that
// programs put there, by whichever protocol they speak. Items come and go
// while it runs; each stays valid from `added` until `removed` returns.
class NotificationArea {
public:
    struct Listener {
        std::function<void(TrayItem&)> added;
        std::function<void(TrayItem&)> changed;
        std::function<void(TrayItem&)> removed;
    };

    virtual ~NotificationArea() = default;

    // Takes the notification area of the desktop. `window`: the bar's
    // native window, which embedded icons live in; `iconPixels`: the icons'
    // size in device pixels. A protocol that another program serves already
    // stays with it.
    virtual void start(Listener listener, std::uint64_t window, int iconPixels) = 0;
    // Gives the notification area up; every item is removed first.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

}  // namespace nuvolar::platform
