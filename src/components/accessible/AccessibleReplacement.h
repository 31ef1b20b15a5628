#pragma once

class QAccessibleInterface;
class QObject;

namespace nuvolar::components {

// Gives `object` the interface `made` (which Qt then owns). Qt's own factory
// answers for its widget classes before any installed one is asked, so the
// interface goes into Qt's cache directly, in place of whatever was made
// for the object before.
void replaceAccessibleInterface(QObject& object, QAccessibleInterface* made);

}  // namespace nuvolar::components
