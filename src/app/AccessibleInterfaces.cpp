/*
 * Hands Qt a factory that chooses an accessible interface by casting the object to the bar's
 * widget types, ignoring the class name Qt passes.
 */
#include "app/AccessibleInterfaces.h"

#include "app/Bar.h"
#include "app/ColumnMenu.h"
#include "app/ColumnMenuAccessible.h"
#include "app/ResourceGauge.h"
#include "components/SegmentedMeter.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace nuvolar::app {

namespace {

QAccessibleInterface* barInterfaces(const QString& /*className*/, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    // Qt caches the returned interface and deletes it, so nothing here keeps the pointer.
    if (auto* menu = qobject_cast<ColumnMenu*>(object)) return new ColumnMenuAccessible(menu);
    if (auto* gauge = qobject_cast<ResourceGauge*>(object))
        return new QAccessibleWidget(gauge, QAccessible::ProgressBar);
    if (auto* meter = qobject_cast<components::SegmentedMeter*>(object))
        return new QAccessibleWidget(meter, QAccessible::ProgressBar);
    if (auto* bar = qobject_cast<Bar*>(object)) return new QAccessibleWidget(bar, QAccessible::Window);
    // Null declines the object: Qt goes on to its other factories, so ordinary widgets keep their
    // standard interfaces.
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(barInterfaces); }

}  // namespace nuvolar::app
