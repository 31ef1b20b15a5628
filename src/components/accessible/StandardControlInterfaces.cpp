/*
 * Picks the replacement by the object's run-time type, so subclasses such as QListWidget match
 * too, and returns a newly allocated interface on each match.
 */
#include "components/accessible/StandardControlInterfaces.h"

#include "components/accessible/ListViewAccessible.h"
#include "components/accessible/TabBarAccessible.h"

#include <QListView>
#include <QTabBar>

namespace nuvolar::components {

QAccessibleInterface* standardControlInterface(QObject* object)
{
    if (auto* list = qobject_cast<QListView*>(object)) return new ListViewAccessible(list);
    if (auto* tabs = qobject_cast<QTabBar*>(object)) return new TabBarAccessible(tabs);
    return nullptr;
}

}  // namespace nuvolar::components
