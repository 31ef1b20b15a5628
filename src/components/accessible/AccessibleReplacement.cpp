/*
 * Swaps an object's entry in Qt's accessibility cache for an interface the caller has made.
 */
#include "components/accessible/AccessibleReplacement.h"

#include <QAccessible>

namespace nuvolar::components {

void replaceAccessibleInterface(QObject& object, QAccessibleInterface* made)
{
    // The query itself makes an interface when none is cached yet.
    if (QAccessibleInterface* before = QAccessible::queryAccessibleInterface(&object)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    }
    QAccessible::registerAccessibleInterface(made);
}

}  // namespace nuvolar::components
