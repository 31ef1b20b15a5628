// The D-Bus tray on a message bus of the test's own: the watcher the bar
// serves when there is none, the host, the items it reads and calls, and
// their dbusmenu menus. The items are written for the test on connections
// of their own, as the programs' would be.
#include "PrivateBus.h"
#include "XTestHelpers.h"

#include "fakes/ScratchDirectory.h"
#include "platform/linux/tray/DBusMenuLayout.h"
#include "platform/linux/tray/StatusNotifierHost.h"
#include "platform/linux/tray/StatusNotifierWatcher.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A private message bus joins two sides living in one process: the host under test and ProbeItem
// objects that play the programs with tray icons. An item registers with the watcher, the host
// reads its properties and tells the listener, which fills shown_; calls in the other direction
// end in ProbeItem::handleMessage, which notes most of them in calls. The Probe structures carry
// images, tooltips and menus over the bus and must be registered with Qt before the first of them
// is sent. Since answers need the event loop, the tests wait with eventually instead of blocking.
struct ProbeImage {
    int width = 0;
    int height = 0;
    QByteArray argb;  // network byte order, as the specification has it
};
struct ProbeToolTip {
    QString iconName;
    QList<ProbeImage> images;
    QString title;
    QString text;
};
// One node of a dbusmenu layout. The children are variants, each holding another ProbeMenuItem,
// because a D-Bus signature cannot describe a structure that contains itself.
struct ProbeMenuItem {
    int id = 0;
    QVariantMap properties;
    QVariantList children;
};
// The types and their stream operators stay in the global namespace: the macro has to be used
// there, and the operators are found by lookup through their argument's type.
Q_DECLARE_METATYPE(ProbeImage)
Q_DECLARE_METATYPE(ProbeToolTip)
Q_DECLARE_METATYPE(ProbeMenuItem)

QDBusArgument& operator<<(QDBusArgument& argument, const ProbeImage& image)
{
    argument.beginStructure();
    // The order and types of these fields make the D-Bus signature (iiay); the reading operator
    // has to take them in the same order.
    argument << image.width << image.height << image.argb;
    argument.endStructure();
    return argument;
}
// The tests only send these structures, but qDBusRegisterMetaType needs both directions to exist.
const QDBusArgument& operator>>(const QDBusArgument& argument, ProbeImage& image)
{
    argument.beginStructure();
    argument >> image.width >> image.height >> image.argb;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const ProbeToolTip& tip)
{
    argument.beginStructure();
    // Gives (sa(iiay)ss). The image list is written by Qt's own list operator, which in turn uses
    // the one for ProbeImage, so both types have to be registered.
    argument << tip.iconName << tip.images << tip.title << tip.text;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, ProbeToolTip& tip)
{
    argument.beginStructure();
    argument >> tip.iconName >> tip.images >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const ProbeMenuItem& item)
{
    argument.beginStructure();
    // A map of variants goes out as a{sv} and a list of variants as av, which makes a node
    // (ia{sv}av) at whatever depth it sits.
    argument << item.id << item.properties << item.children;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, ProbeMenuItem& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties >> item.children;
    argument.endStructure();
    return argument;
}

namespace nuvolar::testing {
namespace {

using namespace std::chrono_literals;
using platform::StatusNotifierHost;
using platform::StatusNotifierWatcher;
using platform::TrayItem;
using platform::TrayItemStatus;
using platform::TrayMenuEntry;

// One colour in network byte order, as many pixels as the image has.
ProbeImage image(int side, std::uint32_t argb)
{
    ProbeImage made{side, side, {}};
    for (int i = 0; i < side * side; ++i) {
        // Takes the highest byte first by shifting, so the result does not depend on the machine's
        // byte order: 0x800000ff becomes 80 00 00 ff. A 16 pixel side gives 256 pixels, 1024
        // bytes.
        for (int shift : {24, 16, 8, 0}) made.argb.append(static_cast<char>((argb >> shift) & 0xff));
    }
    return made;
}

ProbeMenuItem menuItem(int id, QVariantMap properties, QList<ProbeMenuItem> children = {})
{
    ProbeMenuItem item{id, std::move(properties), {}};
    for (const ProbeMenuItem& child : children) item.children << QVariant::fromValue(child);
    return item;
}

// A StatusNotifierItem and its dbusmenu on a connection of its own. What
// the host asks of it is written down, a line each ("Activate 10 20",
// "GetLayout", "Event 8 clicked", ...).
class ProbeItem : public QDBusVirtualObject {
public:
    ProbeItem(const QString& address, const QString& name) : name_(name)
    {
        // A connection under its own name has its own unique name on the bus, so the watcher sees
        // this item as a separate program and notices when it ends.
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, name));
        properties[QStringLiteral("Title")] = QStringLiteral("Probe");
        properties[QStringLiteral("Status")] = QStringLiteral("Active");
        // Sent as an object path and not as a string, since the two have different D-Bus types.
        properties[QStringLiteral("Menu")] = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/Menu")));
    }
    ~ProbeItem() override { leave(); }

    bool connected() const { return bus_ && bus_->isConnected(); }
    // `service` empty: registers by the object path on its own connection.
    void registerAt(const QString& path, const QString& service)
    {
        if (!service.isEmpty()) bus_->registerService(service);
        // The object is in place at both of its paths before the watcher is told, as the host may
        // start reading the moment it hears of the item.
        bus_->registerVirtualObject(path, this);
        bus_->registerVirtualObject(QStringLiteral("/Menu"), this);
        QDBusMessage call = QDBusMessage::createMethodCall(
            QLatin1String(StatusNotifierWatcher::kService), QLatin1String(StatusNotifierWatcher::kPath),
            QLatin1String(StatusNotifierWatcher::kInterface), QStringLiteral("RegisterStatusNotifierItem"));
        call << (service.isEmpty() ? path : service);
        // The answer is not waited for: the watcher may be served by this same process, and a
        // blocking call would keep it from replying.
        bus_->asyncCall(call);
        // Signals are sent from this path, so signal is of use only after registerAt.
        path_ = path;
    }
    void signal(const char* name, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createSignal(path_, QStringLiteral("org.kde.StatusNotifierItem"),
                                                          QLatin1String(name));
        message.setArguments(arguments);
        bus_->send(message);
    }
    // The program ends: its connection closes.
    void leave()
    {
        // A test may end the program early, and the destructor calls this again; the second call
        // finds nothing to do.
        if (!bus_) return;
        // Our own reference goes first, since Qt closes a named connection only once no copy of it
        // is left. After this, uniqueName must not be called, as it goes through bus_.
        bus_.reset();
        QDBusConnection::disconnectFromBus(name_);
    }
    QString uniqueName() const { return bus_->baseService(); }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        QVariantList reply;
        // Answers with the properties as they are now, so a test changes the map and then sends a
        // signal. These reads are not written down in calls, which keeps the expected lists to
        // menu and click calls.
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && member == "GetAll") {
            reply << QVariant::fromValue(properties);
        } else if (member == "GetLayout") {
            calls.push_back("GetLayout");
            // The layout is preceded by its revision, fixed at 1 here. The arguments are ignored
            // and the whole tree is sent, whatever part was asked for.
            reply << 1u << QVariant::fromValue(menu);
        } else if (member == "AboutToShow") {
            calls.push_back("AboutToShow " + std::to_string(message.arguments().value(0).toInt()));
            // False tells the caller that the menu needs no update before it is shown.
            reply << false;
        } else {
            std::string line = member.toStdString();
            for (const QVariant& argument : message.arguments()) {
                // An argument wrapped in a variant, such as the data of a menu event, is left out
                // of the line. A plain 0 is not null and stays: Event with 8, "clicked", some data
                // and 0 becomes "Event 8 clicked 0".
                const QVariant plain = argument.canConvert<QDBusVariant>() ? QVariant() : argument;
                if (!plain.isNull()) line += " " + plain.toString().toStdString();
            }
            calls.push_back(line);
        }
        // Methods not known here get an empty reply too, so the caller is not left waiting for a
        // time-out.
        connection.send(message.createReply(reply));
        return true;
    }

    QVariantMap properties;
    ProbeMenuItem menu;
    std::vector<std::string> calls;

private:
    QString name_;
    QString path_;
    std::unique_ptr<QDBusConnection> bus_;
};

// What the host handed on, as the bar's tray would see it.
struct Shown {
    // Borrowed pointers: each is dropped in the removed callback and must not be used after that.
    std::vector<TrayItem*> items;
    int changes = 0;
    int removals = 0;
};

class StatusNotifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Sending an unregistered type fails at run time, so this comes before any test builds an
        // item.
        qDBusRegisterMetaType<ProbeImage>();
        qDBusRegisterMetaType<QList<ProbeImage>>();
        qDBusRegisterMetaType<ProbeToolTip>();
        qDBusRegisterMetaType<ProbeMenuItem>();
    }
    void SetUp() override
    {
        if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_FALSE(bus_.address().isEmpty());
    }

    platform::NotificationArea::Listener listener()
    {
        platform::NotificationArea::Listener listener;
        listener.added = [this](TrayItem& item) { shown_.items.push_back(&item); };
        listener.changed = [this](TrayItem&) { ++shown_.changes; };
        listener.removed = [this](TrayItem& item) {
            std::erase(shown_.items, &item);
            ++shown_.removals;
        };
        return listener;
    }
    bool startHost() { return host_.start(listener()); }

    ProbeItem& newItem()
    {
        // Connecting under a name already in use hands back the existing connection, so each item
        // gets a number of its own; otherwise two items would be one program on the bus.
        const QString name = QStringLiteral("probe-item-%1").arg(items_.size());
        // Held by pointer so that the references given to tests stay good when the vector grows.
        items_.push_back(std::make_unique<ProbeItem>(bus_.address(), name));
        return *items_.back();
    }
    ProbeItem& registeredItem()
    {
        ProbeItem& item = newItem();
        item.registerAt(QStringLiteral("/StatusNotifierItem"),
                        QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(::getpid()).arg(items_.size()));
        return item;
    }
    bool itemShown() { return eventually([this] { return !shown_.items.empty(); }, 5s); }

    // A property of the session's watcher, read from a connection of the test's own.
    QVariant watcherProperty(const char* name)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("asking"));
        QDBusMessage get = QDBusMessage::createMethodCall(
            QLatin1String(StatusNotifierWatcher::kService), QLatin1String(StatusNotifierWatcher::kPath),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QLatin1String(StatusNotifierWatcher::kInterface) << QLatin1String(name);
        // Waits by running the event loop, because the watcher asked may live in this process and
        // could not answer a blocking call.
        QDBusPendingCallWatcher watcher(bus.asyncCall(get));
        eventually([&] { return watcher.isFinished(); }, 5s);
        // With no answer or an error the casts fall through to an invalid variant, which reads as
        // false, 0 or an empty list. Callers can therefore simply ask again until the value is
        // right.
        const QVariant value = qvariant_cast<QDBusVariant>(watcher.reply().arguments().value(0)).variant();
        // Named connections outlive a test; the next one has a bus of its own.
        QDBusConnection::disconnectFromBus(QStringLiteral("asking"));
        return value;
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // items leave, then the host stops, and the bus and its directory go at the end.
    fakes::ScratchDirectory scratch_;
    PrivateBus bus_{scratch_.path()};
    // Before the host: it tells of the items it removes as it stops.
    Shown shown_;
    StatusNotifierHost host_{bus_.address()};
    std::vector<std::unique_ptr<ProbeItem>> items_;
};

TEST_F(StatusNotifierTest, ServesAWatcherWhenTheSessionHasNoneAndIsItsHost)
{
    ASSERT_TRUE(startHost());
    EXPECT_TRUE(host_.servesWatcher());
    EXPECT_TRUE(eventually([&] { return watcherProperty("IsStatusNotifierHostRegistered").toBool(); }, 5s));
    EXPECT_EQ(watcherProperty("ProtocolVersion").toInt(), 0);
    ProbeItem& item = registeredItem();
    ASSERT_TRUE(itemShown());
    // The watcher lists an item as its service name directly followed by its object path.
    EXPECT_EQ(watcherProperty("RegisteredStatusNotifierItems").toStringList(),
              QStringList{QStringLiteral("org.kde.StatusNotifierItem-%1-1/StatusNotifierItem").arg(::getpid())});
    item.leave();
    EXPECT_TRUE(eventually([&] { return shown_.items.empty(); }, 5s)) << "gone with its program";
    EXPECT_TRUE(eventually([&] { return watcherProperty("RegisteredStatusNotifierItems").toStringList().isEmpty(); },
                           5s));
}

TEST_F(StatusNotifierTest, ReadsTheItemsPropertiesAndFollowsItsSignals)
{
    ProbeItem& probe = newItem();
    // Set before the item registers, so the host's first read already finds them.
    probe.properties[QStringLiteral("IconName")] = QStringLiteral("probe-icon");
    probe.properties[QStringLiteral("IconThemePath")] = QStringLiteral("/opt/probe/icons");
    probe.properties[QStringLiteral("IconPixmap")] =
        QVariant::fromValue(QList<ProbeImage>{image(16, 0xffff0000u), image(32, 0x800000ffu)});
    probe.properties[QStringLiteral("ToolTip")] =
        QVariant::fromValue(ProbeToolTip{{}, {}, QStringLiteral("Probe tip"), QStringLiteral("Second line")});
    ASSERT_TRUE(startHost());
    probe.registerAt(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem-%1-9").arg(::getpid()));
    ASSERT_TRUE(itemShown());
    TrayItem& item = *shown_.items.front();
    EXPECT_EQ(item.title(), "Probe");
    EXPECT_EQ(item.toolTip(), "Probe tip\nSecond line");
    EXPECT_EQ(item.status(), TrayItemStatus::Active);
    EXPECT_TRUE(item.hasMenu());
    EXPECT_FALSE(item.isMenu());
    platform::TrayIcon icon = item.icon();
    EXPECT_EQ(icon.themeName, "probe-icon");
    EXPECT_EQ(icon.themePath, "/opt/probe/icons");
    ASSERT_EQ(icon.images.size(), 2u);
    EXPECT_EQ(icon.images[0].width, 16);
    // The bytes ff ff 00 00 from the bus have become one number in the machine's own order.
    EXPECT_EQ(icon.images[0].pixels.front(), 0xffff0000u);
    EXPECT_EQ(icon.images[1].width, 32);
    EXPECT_EQ(icon.images[1].pixels.back(), 0x800000ffu);
    // Half-transparent blue keeps its full ff for blue, so the colours have not been multiplied by
    // the alpha.
    EXPECT_FALSE(icon.images[1].premultiplied);

    probe.properties[QStringLiteral("Status")] = QStringLiteral("NeedsAttention");
    probe.properties[QStringLiteral("AttentionIconName")] = QStringLiteral("probe-alert");
    probe.signal("NewStatus", {QStringLiteral("NeedsAttention")});
    ASSERT_TRUE(eventually([&] { return item.status() == TrayItemStatus::NeedsAttention; }, 5s));
    EXPECT_EQ(item.icon().themeName, "probe-alert");
    EXPECT_GE(shown_.changes, 1);

    probe.properties[QStringLiteral("Status")] = QStringLiteral("Passive");
    probe.properties[QStringLiteral("Title")] = QStringLiteral("Probe, resting");
    // Only the title is announced although the status changed as well. Waiting for the status
    // shows that the host reads the other properties again too, not just the one named by the
    // signal.
    probe.signal("NewTitle");
    ASSERT_TRUE(eventually([&] { return item.status() == TrayItemStatus::Passive; }, 5s));
    EXPECT_EQ(item.title(), "Probe, resting");
    EXPECT_EQ(item.icon().themeName, "probe-icon") << "the attention icon only while it needs attention";
}

TEST_F(StatusNotifierTest, TheBarsClicksCallTheItemsMethods)
{
    ASSERT_TRUE(startHost());
    ProbeItem& probe = registeredItem();
    ASSERT_TRUE(itemShown());
    TrayItem& item = *shown_.items.front();
    item.activate({10, 20});
    item.secondaryActivate({11, 21});
    item.scroll(-240, false);
    item.scroll(120, true);
    item.contextMenu({3, 4});
    const std::vector<std::string> expected{"Activate 10 20", "SecondaryActivate 11 21", "Scroll -240 vertical",
                                            "Scroll 120 horizontal", "ContextMenu 3 4"};
    // Waits for at least as many calls as expected; the exact comparison that follows then catches
    // a wrong order or an extra call.
    EXPECT_TRUE(eventually([&] { return probe.calls.size() >= expected.size(); }, 5s));
    EXPECT_EQ(probe.calls, expected);
}

QVariantMap label(const char* text) { return {{QStringLiteral("label"), QString::fromUtf8(text)}}; }

// Takes the map by value and returns it, so calls can be nested to add several properties to one
// label.
QVariantMap with(QVariantMap properties, const char* name, QVariant value)
{
    properties[QLatin1String(name)] = std::move(value);
    return properties;
}

// One line for each kind the reader has to tell apart, below the root, which has id 0. Ids 1 to 7
// and 9 are direct children, while 8 sits in the submenu of 7.
ProbeMenuItem probeMenu()
{
    // Only the eight bytes that open a PNG file, with the length given. That is enough to see the
    // data passed on unchanged; there is no picture to decode.
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    return menuItem(
        0, {{QStringLiteral("children-display"), QStringLiteral("submenu")}},
        {menuItem(1, label("_Open")), menuItem(2, {{QStringLiteral("type"), QStringLiteral("separator")}}),
         menuItem(3, with(with(label("Check"), "toggle-type", QStringLiteral("checkmark")), "toggle-state", 1)),
         menuItem(4, with(with(label("Radio"), "toggle-type", QStringLiteral("radio")), "toggle-state", 0)),
         menuItem(5, with(label("Off"), "enabled", false)), menuItem(6, with(label("Hidden"), "visible", false)),
         menuItem(7, with(label("Sub"), "children-display", QStringLiteral("submenu")), {menuItem(8, label("In__ner"))}),
         menuItem(9, with(with(label("Pic"), "icon-data", png), "icon-name", QStringLiteral("probe-pic")))});
}

// AboutToShow before the layout, so the program can fill its menu in.
TEST_F(StatusNotifierTest, ReadsTheMenuWhenItOpensAndSendsTheChosenLine)
{
    ASSERT_TRUE(startHost());
    ProbeItem& probe = registeredItem();
    // May be set after registering, because the menu is read only when it is opened.
    probe.menu = probeMenu();
    ASSERT_TRUE(itemShown());
    TrayItem& item = *shown_.items.front();
    std::optional<TrayMenuEntry> read;
    // The entry is copied out, as the callback is handed only a reference to it.
    item.readMenu([&](const TrayMenuEntry& root) { read = root; });
    ASSERT_TRUE(eventually([&] { return read.has_value(); }, 5s));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"AboutToShow 0", "GetLayout"}));

    const std::vector<TrayMenuEntry>& lines = read->children;
    // The hidden line counts as well: it is kept in the list and merely marked as not visible.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].label, "&Open");
    EXPECT_TRUE(lines[0].enabled && lines[0].visible && !lines[0].separator && !lines[0].submenu);
    EXPECT_EQ(lines[0].toggle, TrayMenuEntry::Toggle::None);
    EXPECT_TRUE(lines[1].separator);
    EXPECT_EQ(lines[2].toggle, TrayMenuEntry::Toggle::CheckMark);
    EXPECT_TRUE(lines[2].checked);
    EXPECT_EQ(lines[3].toggle, TrayMenuEntry::Toggle::Radio);
    EXPECT_FALSE(lines[3].checked);
    EXPECT_FALSE(lines[4].enabled);
    EXPECT_FALSE(lines[5].visible);
    EXPECT_TRUE(lines[6].submenu);
    ASSERT_EQ(lines[6].children.size(), 1u);
    // The doubled underscore stands for one real underscore, so this label gets no accelerator
    // mark.
    EXPECT_EQ(lines[6].children[0].label, "In_ner");
    EXPECT_EQ(lines[6].children[0].id, 8);
    EXPECT_EQ(lines[7].iconName, "probe-pic");
    EXPECT_EQ(lines[7].iconPng.size(), 8u);

    probe.calls.clear();
    item.submenuOpening(7);
    item.chooseMenuEntry(8);
    // Opening a submenu makes two calls, a question and then an event. The 0 at the end of each
    // event is its last argument; the data before it is a variant and is not written down.
    const std::vector<std::string> expected{"AboutToShow 7", "Event 7 opened 0", "Event 8 clicked 0"};
    EXPECT_TRUE(eventually([&] { return probe.calls.size() >= expected.size(); }, 5s));
    EXPECT_EQ(probe.calls, expected);
}

TEST_F(StatusNotifierTest, AnItemWithoutAMenuHasItsProgramShowIt)
{
    ProbeItem& probe = newItem();
    // A menu path of this form has to be taken as no menu at all, although the property is there.
    probe.properties[QStringLiteral("Menu")] = QVariant::fromValue(QDBusObjectPath(QStringLiteral("/NO_DBUSMENU")));
    probe.properties[QStringLiteral("ItemIsMenu")] = true;
    ASSERT_TRUE(startHost());
    probe.registerAt(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem-%1-5").arg(::getpid()));
    ASSERT_TRUE(itemShown());
    EXPECT_FALSE(shown_.items.front()->hasMenu());
    EXPECT_TRUE(shown_.items.front()->isMenu());
}

// libappindicator registers an object path on its own connection.
TEST_F(StatusNotifierTest, ItemsRegisteredByTheirPathAreFound)
{
    ASSERT_TRUE(startHost());
    ProbeItem& probe = newItem();
    probe.registerAt(QStringLiteral("/org/ayatana/NotificationItem/probe"), {});
    ASSERT_TRUE(itemShown());
    // The program sent only a path, so the watcher has to put the sender's unique connection name
    // in front of it.
    EXPECT_EQ(watcherProperty("RegisteredStatusNotifierItems").toStringList(),
              QStringList{probe.uniqueName() + QStringLiteral("/org/ayatana/NotificationItem/probe")});
    shown_.items.front()->activate({1, 2});
    EXPECT_TRUE(eventually([&] { return !probe.calls.empty(); }, 5s));
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Activate 1 2"});
}

// Another desktop's watcher is used as it is; should it leave, the bar
// serves one itself, and the programs register there again.
TEST_F(StatusNotifierTest, UsesTheSessionsOwnWatcherAndTakesOverWhenItLeaves)
{
    auto otherBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus_.address(), "other-desktop"));
    auto other = std::make_unique<StatusNotifierWatcher>(*otherBus);
    ASSERT_TRUE(other->serve());
    ASSERT_TRUE(startHost());
    EXPECT_FALSE(host_.servesWatcher());
    EXPECT_TRUE(eventually([&] { return other->isHostRegistered(); }, 5s));
    registeredItem();
    ASSERT_TRUE(itemShown());

    // The watcher goes before the connection it serves on. Only when the last copy is gone and the
    // name is disconnected does the bus see the other desktop leave.
    other.reset();
    otherBus.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("other-desktop"));
    EXPECT_TRUE(eventually([&] { return host_.servesWatcher(); }, 5s));
    EXPECT_TRUE(eventually([&] { return watcherProperty("IsStatusNotifierHostRegistered").toBool(); }, 5s));
}

TEST_F(StatusNotifierTest, StoppingRemovesTheItemsAndGivesTheWatcherUp)
{
    ASSERT_TRUE(startHost());
    registeredItem();
    ASSERT_TRUE(itemShown());
    host_.stop();
    // No waiting here: stop reports the removals before it returns, so no borrowed pointer is left
    // behind.
    EXPECT_TRUE(shown_.items.empty());
    EXPECT_EQ(shown_.removals, 1);
    QDBusConnection bus = QDBusConnection::connectToBus(bus_.address(), QStringLiteral("looking"));
    // Asks the bus itself over a fresh connection whether the watcher's name is still owned, and
    // repeats the question until it has been given up.
    EXPECT_TRUE(eventually([&] { return !bus.interface()->isServiceRegistered(StatusNotifierWatcher::kService); }, 5s));
    QDBusConnection::disconnectFromBus(QStringLiteral("looking"));
}

TEST(DBusMenuLabel, UnderscoresBecomeTheBarsAcceleratorMarks)
{
    // A single underscore becomes the mark &, a doubled one becomes a plain underscore, and a real
    // & is doubled so that it is not taken for a mark. An underscore at the very end still turns
    // into &.
    const std::map<QString, std::string> cases{
        {QStringLiteral("_Open"), "&Open"},       {QStringLiteral("Save _As"), "Save &As"},
        {QStringLiteral("snake__case"), "snake_case"}, {QStringLiteral("Fish & Chips"), "Fish && Chips"},
        {QStringLiteral("trailing_"), "trailing&"},    {QStringLiteral("plain"), "plain"},
    };
    for (const auto& [dbus, bar] : cases) EXPECT_EQ(platform::menuLabelOf(dbus), bar) << dbus.toStdString();
}

}  // namespace
}  // namespace nuvolar::testing
