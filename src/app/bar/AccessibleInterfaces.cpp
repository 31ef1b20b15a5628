/*
 * Answers Qt's requests for a widget's accessible interface by trying the bar's own widget types
 * first, then the window list's, then the standard controls; the first match wins.
 */
#include "app/bar/AccessibleInterfaces.h"

#include "app/bar/Bar.h"
#include "components/accessible/StandardControlInterfaces.h"
#include "components/menu/ColumnMenu.h"
#include "components/menu/ColumnMenuAccessible.h"
#include "components/controls/ResourceGauge.h"
#include "components/controls/SegmentedMeter.h"
#include "components/tasks/WindowButtonAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace nuvolar::app {

namespace {

QAccessibleInterface* barInterfaces(const QString& className, QObject* object)
{
    // Qt asks about objects that are not widgets too; null leaves those to its other factories.
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    if (auto* menu = qobject_cast<components::ColumnMenu*>(object)) return new components::ColumnMenuAccessible(menu);
    // This adds only the role; the reading is heard through the accessible name, such as "42%",
    // which Bar::setGaugeValue keeps current.
    if (auto* gauge = qobject_cast<components::ResourceGauge*>(object))
        return new QAccessibleWidget(gauge, QAccessible::ProgressBar);
    if (auto* meter = qobject_cast<components::SegmentedMeter*>(object))
        return new QAccessibleWidget(meter, QAccessible::ProgressBar);
    if (auto* bar = qobject_cast<Bar*>(object)) return new QAccessibleWidget(bar, QAccessible::Window);
    // Only this lookup is given the class name; the casts above go by the object itself, so they
    // match subclasses too.
    if (QAccessibleInterface* windowList = components::windowListAccessible(className, object)) return windowList;
    return components::standardControlInterface(object);
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(barInterfaces); }

}  // namespace nuvolar::app
