#pragma once

#include "platform/NotificationArea.h"
#include "platform/linux/tray/StatusNotifierHost.h"
#include "platform/linux/tray/XSystemTray.h"

#include <QString>

namespace nuvolar::platform {

// The notification area on Linux: both protocols the desktop's programs
// use, the X tray (XEmbed; older GTK programs, Wine, Java) and the D-Bus
// tray (StatusNotifierItem; Qt, Electron, libappindicator), with their
// icons in one row.
class LinuxNotificationArea : public NotificationArea {
public:
    // `busAddress`: the D-Bus tray's bus; empty for the session bus.
    explicit LinuxNotificationArea(QString busAddress = {});

    void start(Listener listener, std::uint64_t window, int iconPixels) override;
    void stop() override;
    bool isRunning() const override { return running_; }

    bool servesWatcher() const { return dbusTray_.servesWatcher(); }

private:
    XSystemTray xTray_;
    StatusNotifierHost dbusTray_;
    bool running_ = false;
};

}  // namespace nuvolar::platform
