/*
 * Keeps a list of tray items in step with a watcher on the bus and reports them to a listener.
 * start() connects, subscribes to the watcher's signals and then finds or serves a watcher;
 * registering with it leads to a reading of its list, and both the list and the signals end in
 * itemRegistered. Each item reads its own properties and comes back through itemRead, the point at
 * which the listener first hears of it. Replies arrive asynchronously, so one may come after
 * stop(); an empty bus_ marks that state.
 */
#include "platform/linux/tray/StatusNotifierHost.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace nuvolar::platform {

namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

QString watcherService() { return QLatin1String(StatusNotifierWatcher::kService); }

}  // namespace

// The object's address in the name gives each living host a connection of its own within the
// process.
StatusNotifierHost::StatusNotifierHost(QString busAddress)
    : busAddress_(std::move(busAddress)),
      connectionName_(QStringLiteral("nuvolar-tray-%1").arg(reinterpret_cast<quintptr>(this), 0, 16))
{}

StatusNotifierHost::~StatusNotifierHost() { stop(); }

// A connection of the host's own: giving it up at stop() gives up every
// name the tray holds on the bus at once.
bool StatusNotifierHost::start(NotificationArea::Listener listener)
{
    if (bus_) return true;
    QDBusConnection bus = busAddress_.isEmpty()
                              ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)
                              : QDBusConnection::connectToBus(busAddress_, connectionName_);
    if (!bus.isConnected()) {
        // Qt keeps a failed connection under its name too; dropping it lets a later start() try
        // afresh.
        QDBusConnection::disconnectFromBus(connectionName_);
        return false;
    }
    bus_ = bus;
    listener_ = std::move(listener);
    hostService_ = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid());
    bus.registerService(hostService_);
    itemOwners_ = std::make_unique<QDBusServiceWatcher>(QString(), bus, QDBusServiceWatcher::WatchForUnregistration);
    connect(itemOwners_.get(), &QDBusServiceWatcher::serviceUnregistered, this, &StatusNotifierHost::serviceGone);
    watcherOwner_ =
        std::make_unique<QDBusServiceWatcher>(watcherService(), bus, QDBusServiceWatcher::WatchForOwnerChange);
    connect(watcherOwner_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // An empty new owner means that the name was given up. The items already held
                // stay: they go when unregistered, when their program leaves the bus, or at
                // stop().
                if (newOwner.isEmpty()) {
                    findWatcher();
                } else {
                    registerWithWatcher();
                }
            });
    // Signals of whichever program holds the watcher's name.
    bus.connect(watcherService(), QLatin1String(StatusNotifierWatcher::kPath),
                QLatin1String(StatusNotifierWatcher::kInterface), QStringLiteral("StatusNotifierItemRegistered"), this,
                SLOT(itemRegistered(QString)));
    bus.connect(watcherService(), QLatin1String(StatusNotifierWatcher::kPath),
                QLatin1String(StatusNotifierWatcher::kInterface), QStringLiteral("StatusNotifierItemUnregistered"),
                this, SLOT(itemUnregistered(QString)));
    // Comes after the subscriptions, so that an item registered while the list is being fetched is
    // not missed. One that arrives both ways is caught by its key in itemRegistered.
    findWatcher();
    return true;
}

void StatusNotifierHost::stop()
{
    if (!bus_) return;
    while (!items_.empty()) {
        // The item leaves the list before the listener is told, but lives until the end of this
        // round, so the reference passed on is valid during the call only.
        std::unique_ptr<StatusNotifierItemProxy> item = std::move(items_.back());
        items_.pop_back();
        if (item->isReady() && listener_.removed) listener_.removed(*item);
    }
    // Everything that uses the connection goes before it: Qt closes a connection only when the
    // last QDBusConnection referring to it is gone.
    watcherOwner_.reset();
    itemOwners_.reset();
    watcher_.reset();
    bus_.reset();
    QDBusConnection::disconnectFromBus(connectionName_);
}

// The session's watcher, else one of the bar's own. Should another program
// take the name first, the bar registers with that one when it appears.
void StatusNotifierHost::findWatcher()
{
    if (!bus_->interface()->isServiceRegistered(watcherService())) {
        auto watcher = std::make_unique<StatusNotifierWatcher>(*bus_);
        // A program that looks as soon as the name is there finds a host
        // (Qt decides then between the D-Bus tray and the X tray).
        watcher->RegisterStatusNotifierHost(hostService_);
        // If serve() fails, the new watcher is destroyed at the end of this block and
        // servesWatcher() does not change.
        if (watcher->serve()) watcher_ = std::move(watcher);
    }
    // Asked again, since the name may by now belong to our own watcher or to another program that
    // was quicker.
    if (bus_->interface()->isServiceRegistered(watcherService())) registerWithWatcher();
}

void StatusNotifierHost::registerWithWatcher()
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(watcherService(), QLatin1String(StatusNotifierWatcher::kPath),
                                       QLatin1String(StatusNotifierWatcher::kInterface),
                                       QStringLiteral("RegisterStatusNotifierHost"));
    message << hostService_;
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(message), this);
    // The reply is not looked at: the list is read even if the registration was refused.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        readRegisteredItems();
    });
}

void StatusNotifierHost::readRegisteredItems()
{
    // The registration's reply can arrive after stop(), when there is no connection left to ask.
    if (!bus_) return;
    QDBusMessage get = QDBusMessage::createMethodCall(watcherService(), QLatin1String(StatusNotifierWatcher::kPath),
                                                      QLatin1String(kPropertiesInterface), QStringLiteral("Get"));
    get << QLatin1String(StatusNotifierWatcher::kInterface) << QStringLiteral("RegisteredStatusNotifierItems");
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
        for (const QString& key : qdbus_cast<QStringList>(value)) itemRegistered(key);
    });
}

void StatusNotifierHost::itemRegistered(const QString& key)
{
    // Can run several times for one item, as each registration with a watcher reads the whole list
    // again; a known key changes nothing.
    if (!bus_ || key.isEmpty()) return;
    for (const auto& item : items_) {
        if (item->key() == key) return;
    }
    // The proxy starts reading in its constructor. Until a reading succeeds the item is in items_
    // but not ready, and the listener does not know of it.
    items_.push_back(std::make_unique<StatusNotifierItemProxy>(
        *bus_, key, [this](StatusNotifierItemProxy& item, bool first) { itemRead(item, first); }));
    itemOwners_->addWatchedService(items_.back()->service());
}

// The first reading makes the item known; later ones change it.
void StatusNotifierHost::itemRead(StatusNotifierItemProxy& item, bool first)
{
    const auto& tell = first ? listener_.added : listener_.changed;
    if (tell) tell(item);
}

void StatusNotifierHost::itemUnregistered(const QString& key)
{
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if ((*it)->key() != key) continue;
        std::unique_ptr<StatusNotifierItemProxy> item = std::move(*it);
        items_.erase(it);
        // An item that never became ready was never announced, so its removal is not either.
        if (item->isReady() && listener_.removed) listener_.removed(*item);
        return;
    }
}

// A program that leaves the bus takes its items along, whether or not the
// watcher says so.
void StatusNotifierHost::serviceGone(const QString& service)
{
    // The keys are copied first because itemUnregistered erases from items_ and destroys the item.
    // With ":1.42/a" and ":1.42/b" in the list, the loss of ":1.42" removes both.
    std::vector<QString> gone;
    for (const auto& item : items_) {
        if (item->service() == service) gone.push_back(item->key());
    }
    for (const QString& key : gone) itemUnregistered(key);
    itemOwners_->removeWatchedService(service);
}

}  // namespace nuvolar::platform
