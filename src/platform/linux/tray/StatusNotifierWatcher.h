#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>

namespace nuvolar::platform {

// The session's org.kde.StatusNotifierWatcher (StatusNotifierItem
// specification, "StatusNotifierWatcher"), for a session that has none: it
// keeps the list of the items that programs registered and of the hosts
// that show them, and drops each when its program leaves the bus.
//
// The D-Bus names of its members are the specification's.
class StatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    static constexpr const char* kService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* kPath = "/StatusNotifierWatcher";
    static constexpr const char* kInterface = "org.kde.StatusNotifierWatcher";
    static constexpr const char* kItemPath = "/StatusNotifierItem";

    explicit StatusNotifierWatcher(QDBusConnection bus, QObject* parent = nullptr);
    ~StatusNotifierWatcher() override;

    // Takes the watcher's name on the bus; false when another program has it.
    bool serve();

    QStringList registeredItems() const { return items_; }
    bool isHostRegistered() const { return !hosts_.isEmpty(); }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& serviceOrPath);
    Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString& service);

Q_SIGNALS:
    Q_SCRIPTABLE void StatusNotifierItemRegistered(const QString& item);
    Q_SCRIPTABLE void StatusNotifierItemUnregistered(const QString& item);
    Q_SCRIPTABLE void StatusNotifierHostRegistered();
    Q_SCRIPTABLE void StatusNotifierHostUnregistered();

private:
    void serviceGone(const QString& service);

    QDBusConnection bus_;
    QDBusServiceWatcher owners_;
    QStringList items_;
    QStringList hosts_;
    bool serving_ = false;
};

}  // namespace nuvolar::platform
