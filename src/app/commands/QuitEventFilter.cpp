/*
 * Consumes Quit events addressed to the application object and calls the stored handler instead;
 * others pass through.
 */
#include "app/commands/QuitEventFilter.h"

#include <QCoreApplication>
#include <QEvent>

namespace nuvolar::app {

bool QuitEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance()) return false;
    if (quit_) quit_();
    return true;
}

}  // namespace nuvolar::app
