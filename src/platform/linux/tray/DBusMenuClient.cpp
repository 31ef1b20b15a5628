#include "platform/linux/tray/DBusMenuClient.h"

#include "platform/linux/tray/DBusMenuLayout.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QStringList>

namespace nuvolar::platform {

namespace {

// GetLayout: from the root (id 0), every level (-1), all properties.
constexpr int kRootId = 0;
constexpr int kWholeTree = -1;

}  // namespace

DBusMenuClient::DBusMenuClient(QDBusConnection bus, QString service, QString path, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), service_(std::move(service)), path_(std::move(path))
{}

QDBusMessage DBusMenuClient::call(const char* method) const
{
    return QDBusMessage::createMethodCall(service_, path_, QLatin1String(kInterface), QLatin1String(method));
}

// The menu's program may fill it in when told it opens, so the layout is
// asked for once that has been answered (or refused: older menus lack it).
void DBusMenuClient::read(std::function<void(const TrayMenuEntry& root)> ready)
{
    ready_ = std::move(ready);
    const int generation = ++generation_;
    QDBusMessage aboutToShow = call("AboutToShow");
    aboutToShow << kRootId;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(aboutToShow), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation == generation_) readLayout();
    });
}

void DBusMenuClient::readLayout()
{
    QDBusMessage getLayout = call("GetLayout");
    getLayout << kRootId << kWholeTree << QStringList();
    const int generation = generation_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(getLayout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (generation != generation_ || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
            return;
        }
        const QVariant layout = reply.arguments().at(1);
        if (!layout.canConvert<QDBusArgument>() || !ready_) return;
        const TrayMenuEntry root = readDBusMenuLayout(layout.value<QDBusArgument>());
        std::exchange(ready_, {})(root);
    });
}

void DBusMenuClient::sendEvent(int id, const char* event)
{
    // Event(i id, s eventId, v data, u timestamp): no data, no time stamp.
    QDBusMessage message = call("Event");
    message << id << QString::fromLatin1(event) << QVariant::fromValue(QDBusVariant(0)) << 0u;
    bus_.asyncCall(message);
}

void DBusMenuClient::submenuOpening(int id)
{
    QDBusMessage aboutToShow = call("AboutToShow");
    aboutToShow << id;
    bus_.asyncCall(aboutToShow);
    sendEvent(id, "opened");
}

void DBusMenuClient::clicked(int id) { sendEvent(id, "clicked"); }

}  // namespace nuvolar::platform
