#pragma once

#include "platform/NotificationArea.h"
#include "platform/linux/tray/StatusNotifierItemProxy.h"
#include "platform/linux/tray/StatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace nuvolar::platform {

// The D-Bus tray: a StatusNotifierHost on the session bus. It registers
// with the session's org.kde.StatusNotifierWatcher, or serves one itself
// when the session has none (and again should that one leave), and follows
// the items the watcher lists. An item is handed on once its properties
// have been read.
class StatusNotifierHost : public QObject {
    Q_OBJECT
public:
    // `busAddress`: the bus to use; empty for the session bus.
    explicit StatusNotifierHost(QString busAddress = {});
    ~StatusNotifierHost() override;

    // False when there is no session bus.
    bool start(NotificationArea::Listener listener);
    void stop();
    // Whether the bar serves the session's watcher itself.
    bool servesWatcher() const { return watcher_ != nullptr; }

private Q_SLOTS:
    void itemRegistered(const QString& key);
    void itemUnregistered(const QString& key);

private:
    void findWatcher();
    void registerWithWatcher();
    void readRegisteredItems();
    void itemRead(StatusNotifierItemProxy& item, bool first);
    void serviceGone(const QString& service);

    QString busAddress_;
    QString connectionName_;
    std::optional<QDBusConnection> bus_;
    NotificationArea::Listener listener_;
    QString hostService_;
    std::unique_ptr<StatusNotifierWatcher> watcher_;
    std::unique_ptr<QDBusServiceWatcher> watcherOwner_;
    std::unique_ptr<QDBusServiceWatcher> itemOwners_;
    std::vector<std::unique_ptr<StatusNotifierItemProxy>> items_;
};

}  // namespace nuvolar::platform
