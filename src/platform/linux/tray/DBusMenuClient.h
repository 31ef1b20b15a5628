#pragma once

#include "platform/TrayItem.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

namespace nuvolar::platform {

// A small client of one com.canonical.dbusmenu menu: reads its layout when
// it is about to open (AboutToShow, then GetLayout of the whole tree) and
// sends the events of its use ("clicked", "opened").
class DBusMenuClient : public QObject {
public:
    static constexpr const char* kInterface = "com.canonical.dbusmenu";

    DBusMenuClient(QDBusConnection bus, QString service, QString path, QObject* parent = nullptr);

    const QString& path() const { return path_; }
    // `ready` gets the root entry once the layout has come; a later read
    // takes the place of one still under way.
    void read(std::function<void(const TrayMenuEntry& root)> ready);
    void submenuOpening(int id);
    void clicked(int id);

private:
    void readLayout();
    QDBusMessage call(const char* method) const;
    void sendEvent(int id, const char* event);

    QDBusConnection bus_;
    QString service_;
    QString path_;
    std::function<void(const TrayMenuEntry&)> ready_;
    int generation_ = 0;
};

}  // namespace nuvolar::platform
