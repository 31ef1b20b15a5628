/*
 * Mirrors one program's tray item: its properties are read over D-Bus into plain fields, and the
 * user's actions are sent back as method calls. Construction subscribes to the change signals and
 * starts the first reading; refresh(), propertiesRead() and take() then form a cycle that runs
 * again when a signal comes. After each successful reading the read_ callback tells the owner,
 * with a flag for the first. The menu is a separate client, kept or replaced according to the path
 * found in the properties.
 */
#include "platform/linux/tray/StatusNotifierItemProxy.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <array>

namespace nuvolar::platform {

namespace {

constexpr const char* kPropertiesInterface = "org.freedesktop.DBus.Properties";

// What makes the bar read the properties again (the specification's
// signals, and NewMenu, which some programs send).
constexpr std::array<const char*, 8> kChangeSignals{"NewTitle",   "NewIcon",          "NewAttentionIcon",
                                                    "NewOverlayIcon", "NewToolTip", "NewStatus",
                                                    "NewIconThemePath", "NewMenu"};

// An image of a(iiay): width, height, then ARGB32 in network byte order.
TrayImage readImage(const QDBusArgument& argument)
{
    TrayImage image;
    QByteArray bytes;
    argument.beginStructure();
    argument >> image.width >> image.height >> bytes;
    // Closed before the checks below, so that a rejected image still leaves the argument at the
    // start of the next one.
    argument.endStructure();
    const qsizetype count = static_cast<qsizetype>(image.width) * image.height;
    // A 2 by 2 image needs 16 bytes. Too few bytes, or a side of zero or less, give an empty
    // image; surplus bytes are ignored.
    if (image.width <= 0 || image.height <= 0 || bytes.size() < count * 4) return {};
    image.pixels.resize(static_cast<std::size_t>(count));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < count; ++i) {
        const unsigned char* p = data + i * 4;
        // Built by shifts, so the result does not depend on the machine's byte order: the bytes 80
        // FF 00 10 become 0x80FF0010.
        image.pixels[static_cast<std::size_t>(i)] = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                                    (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    }
    return image;
}

std::vector<TrayImage> readImages(const QDBusArgument& argument)
{
    std::vector<TrayImage> images;
    argument.beginArray();
    while (!argument.atEnd()) {
        TrayImage image = readImage(argument);
        if (!image.isNull()) images.push_back(std::move(image));
    }
    argument.endArray();
    return images;
}

std::vector<TrayImage> imagesOf(const QVariant& value)
{
    if (!value.canConvert<QDBusArgument>()) return {};
    return readImages(value.value<QDBusArgument>());
}

// ToolTip, (sa(iiay)ss): icon name, icon, title, text. Shown as the title,
// with the text on a line of its own.
std::string toolTipOf(const QVariant& value)
{
    if (!value.canConvert<QDBusArgument>()) return {};
    const QDBusArgument argument = value.value<QDBusArgument>();
    QString iconName;
    QString title;
    QString text;
    argument.beginStructure();
    argument >> iconName;
    // The images are not used, but they have to be read to reach the title behind them.
    readImages(argument);
    argument >> title >> text;
    argument.endStructure();
    if (title.isEmpty()) return text.toStdString();
    if (text.isEmpty()) return title.toStdString();
    return (title + QLatin1Char('\n') + text).toStdString();
}

// An unknown or missing status counts as Active, so such an item is not taken for a passive one.
TrayItemStatus statusOf(const QString& status)
{
    if (status == QLatin1String("Passive")) return TrayItemStatus::Passive;
    if (status == QLatin1String("NeedsAttention")) return TrayItemStatus::NeedsAttention;
    return TrayItemStatus::Active;
}

std::string text(const QVariantMap& properties, const char* name)
{
    return properties.value(QLatin1String(name)).toString().toStdString();
}

}  // namespace

StatusNotifierItemProxy::StatusNotifierItemProxy(QDBusConnection bus, const QString& key, Read read)
    : bus_(std::move(bus)), key_(key), read_(std::move(read))
{
    // The key is a service with an optional object path: ":1.42/Tray/Item" splits into ":1.42" and
    // "/Tray/Item", while ":1.42" alone gets the default path.
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    service_ = slash < 0 ? key : key.left(slash);
    path_ = slash < 0 ? QStringLiteral("/StatusNotifierItem") : key.mid(slash);
    // Subscribed before the first reading, so that a change during it sets readAgain_ and is
    // picked up afterwards.
    for (const char* signal : kChangeSignals) follow(signal);
    refresh();
}

void StatusNotifierItemProxy::follow(const char* signal)
{
    bus_.connect(service_, path_, QLatin1String(kInterface), QLatin1String(signal), this, SLOT(refresh()));
}

// A reading under way is followed by one more, so a burst of signals costs
// two readings at most.
void StatusNotifierItemProxy::refresh()
{
    if (reading_) {
        readAgain_ = true;
        return;
    }
    reading_ = true;
    QDBusMessage getAll = QDBusMessage::createMethodCall(service_, path_, QLatin1String(kPropertiesInterface),
                                                         QStringLiteral("GetAll"));
    getAll << QLatin1String(kInterface);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(getAll), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &StatusNotifierItemProxy::propertiesRead);
}

void StatusNotifierItemProxy::propertiesRead(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    // Cleared first, or the refresh() at the end would only set readAgain_ again and no reading
    // would follow.
    reading_ = false;
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        take(qdbus_cast<QVariantMap>(reply.arguments().constFirst()));
        // True for the first successful reading only. A failed one keeps the old values, leaves
        // ready_ alone and does not call read_.
        const bool first = !std::exchange(ready_, true);
        if (read_) read_(*this, first);
    }
    if (std::exchange(readAgain_, false)) refresh();
}

void StatusNotifierItemProxy::take(const QVariantMap& properties)
{
    // Each reading replaces all the fields, so a property that the program no longer sends falls
    // back to its empty or default value.
    title_ = text(properties, "Title");
    toolTip_ = toolTipOf(properties.value(QStringLiteral("ToolTip")));
    status_ = statusOf(properties.value(QStringLiteral("Status")).toString());
    itemIsMenu_ = properties.value(QStringLiteral("ItemIsMenu")).toBool();
    const std::string themePath = text(properties, "IconThemePath");
    icon_ = {text(properties, "IconName"), themePath, imagesOf(properties.value(QStringLiteral("IconPixmap")))};
    attentionIcon_ = {text(properties, "AttentionIconName"), themePath,
                      imagesOf(properties.value(QStringLiteral("AttentionIconPixmap")))};
    // Without a Menu property the cast gives an empty path, which followMenu takes as no menu.
    followMenu(qvariant_cast<QDBusObjectPath>(properties.value(QStringLiteral("Menu"))).path());
}

void StatusNotifierItemProxy::followMenu(const QString& path)
{
    // "/" and "/NO_DBUSMENU" are what programs without a menu export.
    const bool none = path.isEmpty() || path == QLatin1String("/") || path == QLatin1String("/NO_DBUSMENU");
    if (none) {
        menu_.reset();
    } else if (!menu_ || menu_->path() != path) {
        // Only a new path gets a new client. Keeping the old one for an unchanged path lets a menu
        // reading under way survive a refresh; replacing it drops that reading, and its callback
        // is not called.
        menu_ = std::make_unique<DBusMenuClient>(bus_, service_, path);
    }
}

TrayIcon StatusNotifierItemProxy::icon() const
{
    // An item that wants attention but sends no icon for it keeps its normal one.
    if (status_ == TrayItemStatus::NeedsAttention && !attentionIcon_.isNull()) return attentionIcon_;
    return icon_;
}

void StatusNotifierItemProxy::call(const char* method, const QVariantList& arguments)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(service_, path_, QLatin1String(kInterface), QLatin1String(method));
    message.setArguments(arguments);
    // The reply is not waited for, so a method that the program lacks or refuses goes unnoticed
    // here.
    bus_.asyncCall(message);
}

void StatusNotifierItemProxy::activate(ScreenPoint at) { call("Activate", {at.x, at.y}); }

void StatusNotifierItemProxy::secondaryActivate(ScreenPoint at) { call("SecondaryActivate", {at.x, at.y}); }

void StatusNotifierItemProxy::contextMenu(ScreenPoint at) { call("ContextMenu", {at.x, at.y}); }

void StatusNotifierItemProxy::scroll(int delta, bool horizontal)
{
    call("Scroll", {delta, horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical")});
}

void StatusNotifierItemProxy::readMenu(std::function<void(const TrayMenuEntry& root)> ready)
{
    // Without a menu, ready is dropped and never called, so a caller cannot count on an answer.
    if (menu_) menu_->read(std::move(ready));
}

void StatusNotifierItemProxy::submenuOpening(int id)
{
    if (menu_) menu_->submenuOpening(id);
}

void StatusNotifierItemProxy::chooseMenuEntry(int id)
{
    // The id is that of an entry from the tree readMenu delivered; without a menu nothing is sent.
    if (menu_) menu_->clicked(id);
}

}  // namespace nuvolar::platform
