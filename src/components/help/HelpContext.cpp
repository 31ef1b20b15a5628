/*
 * Keeps the number as a dynamic property; where none is set, the invalid QVariant converts to 0.
 */
#include "components/help/HelpContext.h"

#include <QObject>
#include <QVariant>

namespace nuvolar::components {

void setHelpContext(QObject* object, int context) { object->setProperty(kHelpContextProperty, context); }

int helpContext(const QObject* object) { return object->property(kHelpContextProperty).toInt(); }

}  // namespace nuvolar::components
