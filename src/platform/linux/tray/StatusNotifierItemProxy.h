#pragma once

#include "platform/TrayItem.h"
#include "platform/linux/tray/DBusMenuClient.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QDBusPendingCallWatcher;

namespace nuvolar::platform {

// One org.kde.StatusNotifierItem on the bus, as the bar shows it: its
// properties read at once and again after each of its New* signals, its
// methods called for the bar's clicks, and its menu read through dbusmenu.
class StatusNotifierItemProxy : public QObject, public TrayItem {
    Q_OBJECT
public:
    static constexpr const char* kInterface = "org.kde.StatusNotifierItem";

    // `key`: "service/path", as the watcher lists it. `read` runs after each
    // reading of the properties, told whether it was the first.
    using Read = std::function<void(StatusNotifierItemProxy&, bool first)>;
    StatusNotifierItemProxy(QDBusConnection bus, const QString& key, Read read);

    const QString& key() const { return key_; }
    const QString& service() const { return service_; }
    // The properties have been read once.
    bool isReady() const { return ready_; }

    std::string title() const override { return title_; }
    std::string toolTip() const override { return toolTip_; }
    TrayItemStatus status() const override { return status_; }
    TrayIcon icon() const override;
    bool isMenu() const override { return itemIsMenu_; }
    void activate(ScreenPoint at) override;
    void secondaryActivate(ScreenPoint at) override;
    void scroll(int delta, bool horizontal) override;
    void contextMenu(ScreenPoint at) override;
    bool hasMenu() const override { return menu_ != nullptr; }
    void readMenu(std::function<void(const TrayMenuEntry& root)> ready) override;
    void submenuOpening(int id) override;
    void chooseMenuEntry(int id) override;

private Q_SLOTS:
    void refresh();

private:
    void follow(const char* signal);
    void propertiesRead(QDBusPendingCallWatcher* watcher);
    void take(const QVariantMap& properties);
    void followMenu(const QString& path);
    void call(const char* method, const QVariantList& arguments);

    QDBusConnection bus_;
    QString key_;
    QString service_;
    QString path_;
    Read read_;
    bool ready_ = false;
    bool reading_ = false;
    bool readAgain_ = false;

    std::string title_;
    std::string toolTip_;
    TrayItemStatus status_ = TrayItemStatus::Active;
    TrayIcon icon_;
    TrayIcon attentionIcon_;
    bool itemIsMenu_ = false;
    std::unique_ptr<DBusMenuClient> menu_;
};

}  // namespace nuvolar::platform
