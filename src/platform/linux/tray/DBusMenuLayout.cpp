/*
 * Turns the layout that a menu's program sends into a tree of TrayMenuEntry values.
 * readDBusMenuLayout reads one item's structure, hands its properties to readProperties and calls
 * itself for the children. The argument works as a cursor that each read moves forward, so the
 * reads have to follow the order of the fields in the message. Labels pass through menuLabelOf,
 * which swaps one accelerator notation for the other.
 */
#include "platform/linux/tray/DBusMenuLayout.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QVariantMap>

namespace nuvolar::platform {

namespace {

// The fallback counts only when the key is absent; a property sent as false stays false.
bool boolProperty(const QVariantMap& properties, const char* name, bool fallback)
{
    const auto it = properties.constFind(QLatin1String(name));
    return it == properties.constEnd() ? fallback : it->toBool();
}

QString textProperty(const QVariantMap& properties, const char* name)
{
    return properties.value(QLatin1String(name)).toString();
}

TrayMenuEntry::Toggle toggleOf(const QString& type)
{
    if (type == QLatin1String("checkmark")) return TrayMenuEntry::Toggle::CheckMark;
    if (type == QLatin1String("radio")) return TrayMenuEntry::Toggle::Radio;
    return TrayMenuEntry::Toggle::None;
}

void readProperties(const QVariantMap& properties, TrayMenuEntry& entry)
{
    entry.label = menuLabelOf(textProperty(properties, "label"));
    entry.separator = textProperty(properties, "type") == QLatin1String("separator");
    entry.enabled = boolProperty(properties, "enabled", true);
    entry.visible = boolProperty(properties, "visible", true);
    entry.toggle = toggleOf(textProperty(properties, "toggle-type"));
    // toggle-state: 1 on, 0 off, anything else "indeterminate", shown as off.
    entry.checked = entry.toggle != TrayMenuEntry::Toggle::None &&
                    properties.value(QLatin1String("toggle-state")).toInt() == 1;
    entry.iconName = textProperty(properties, "icon-name").toStdString();
    const QByteArray png = properties.value(QLatin1String("icon-data")).toByteArray();
    entry.iconPng.assign(png.begin(), png.end());
    entry.submenu = textProperty(properties, "children-display") == QLatin1String("submenu");
}

}  // namespace

TrayMenuEntry readDBusMenuLayout(const QDBusArgument& layout)
{
    TrayMenuEntry entry;
    QVariantMap properties;
    layout.beginStructure();
    layout >> entry.id >> properties;
    readProperties(properties, entry);
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const QVariant value = child.variant();
        // Qt leaves a structure inside a variant as a QDBusArgument. A child holding anything else
        // is skipped, and its siblings are still read.
        if (value.canConvert<QDBusArgument>()) entry.children.push_back(readDBusMenuLayout(value.value<QDBusArgument>()));
    }
    layout.endArray();
    layout.endStructure();
    // Children mean a submenu, whether or not children-display says so
    // (the root never says it).
    entry.submenu = entry.submenu || !entry.children.empty();
    return entry;
}

std::string menuLabelOf(const QString& dbusLabel)
{
    // "_Save & __x" becomes "&Save && _x": the first "_" marks the S, the "&" is doubled so that
    // it is not taken for a mark, and "__" is used up as a pair, which is why i moves one further
    // there.
    QString label;
    label.reserve(dbusLabel.size());
    for (qsizetype i = 0; i < dbusLabel.size(); ++i) {
        const QChar c = dbusLabel.at(i);
        if (c == QLatin1Char('&')) {
            label += QLatin1String("&&");
        } else if (c == QLatin1Char('_') && i + 1 < dbusLabel.size() && dbusLabel.at(i + 1) == QLatin1Char('_')) {
            label += QLatin1Char('_');
            ++i;
        } else if (c == QLatin1Char('_')) {
            label += QLatin1Char('&');
        } else {
            label += c;
        }
    }
    return label.toStdString();
}

}  // namespace nuvolar::platform
