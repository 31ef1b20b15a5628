#pragma once

#include "platform/TrayItem.h"

#include <QString>

#include <string>

class QDBusArgument;

namespace nuvolar::platform {

// The com.canonical.dbusmenu layout, (ia{sv}av): an item's id, its
// properties and its children, each a variant holding the same. Missing
// properties take the protocol's defaults (a visible, enabled "standard"
// item with no toggle).
TrayMenuEntry readDBusMenuLayout(const QDBusArgument& layout);

// dbusmenu marks an accelerator with "_" ("__" is an underscore); the bar's
// menus mark it with "&" ("&&" is an ampersand).
std::string menuLabelOf(const QString& dbusLabel);

}  // namespace nuvolar::platform
