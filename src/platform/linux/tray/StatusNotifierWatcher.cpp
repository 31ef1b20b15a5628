/*
 * Serves the session's list of tray items and hosts over D-Bus. serve() exports the object and
 * claims the name; registrations then arrive as slot calls, which add to a list, put the bus name
 * under watch and emit a signal. When a watched name leaves the bus, serviceGone() drops what was
 * registered under it. Items are held as "service/path" keys, and the clean-up finds a program's
 * items by the service part.
 */
#include "platform/linux/tray/StatusNotifierWatcher.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace nuvolar::platform {

namespace {

// An item names itself by its bus name (its object then is
// /StatusNotifierItem) or, as libappindicator does, by its object path on
// the caller's own connection. Either way the list holds "service/path".
QString itemKey(const QString& serviceOrPath, const QString& sender)
{
    // The path "/demo/tray" from the caller ":1.42" becomes ":1.42/demo/tray"; a bus name gets
    // kItemPath appended instead.
    if (serviceOrPath.startsWith(QLatin1Char('/'))) return sender + serviceOrPath;
    return serviceOrPath + QLatin1String(StatusNotifierWatcher::kItemPath);
}

// Bus names hold no slash, so cutting at the first one gives the service:
// ":1.42/StatusNotifierItem" yields ":1.42".
QString serviceOfKey(const QString& key) { return key.left(key.indexOf(QLatin1Char('/'))); }

}  // namespace

StatusNotifierWatcher::StatusNotifierWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), owners_(QString(), bus_, QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&owners_, &QDBusServiceWatcher::serviceUnregistered, this, &StatusNotifierWatcher::serviceGone);
}

StatusNotifierWatcher::~StatusNotifierWatcher()
{
    if (!serving_) return;
    bus_.unregisterObject(QLatin1String(kPath));
    bus_.unregisterService(QLatin1String(kService));
}

bool StatusNotifierWatcher::serve()
{
    if (serving_) return true;
    // Exported before the name is claimed, so a program that sees the name appear finds the object
    // behind it. If the name is refused, the export is withdrawn below.
    if (!bus_.registerObject(QLatin1String(kPath), this,
                             QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals |
                                 QDBusConnection::ExportAllProperties)) {
        return false;
    }
    // Never queued behind another watcher, never replaced by one.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
        QLatin1String(kService), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    serving_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!serving_) bus_.unregisterObject(QLatin1String(kPath));
    return serving_;
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath)
{
    const QString sender = calledFromDBus() ? message().service() : QString();
    const QString key = itemKey(serviceOrPath, sender);
    // A repeated registration is dropped without a second signal.
    if (serviceOrPath.isEmpty() || items_.contains(key)) return;
    items_.append(key);
    owners_.addWatchedService(serviceOfKey(key));
    emit StatusNotifierItemRegistered(key);
}

void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString& service)
{
    if (service.isEmpty() || hosts_.contains(service)) return;
    hosts_.append(service);
    owners_.addWatchedService(service);
    emit StatusNotifierHostRegistered();
}

void StatusNotifierWatcher::serviceGone(const QString& service)
{
    // Walks a copy, since the loop takes keys out of items_. A key is gone before its signal, so a
    // listener reading the list back no longer finds it.
    for (const QString& key : QStringList(items_)) {
        if (serviceOfKey(key) != service) continue;
        items_.removeAll(key);
        emit StatusNotifierItemUnregistered(key);
    }
    if (hosts_.removeAll(service) > 0) emit StatusNotifierHostUnregistered();
    owners_.removeWatchedService(service);
}

}  // namespace nuvolar::platform
