#pragma once

class QAccessibleInterface;
class QObject;

namespace nuvolar::components {

// The interfaces this program puts in place of Qt's own for standard
// controls (ListViewAccessible for list views, TabBarAccessible for a
// notebook's tabs), for an accessibility factory to answer with; null for
// any other object.
QAccessibleInterface* standardControlInterface(QObject* object);

}  // namespace nuvolar::components
