#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>

namespace nuvolar::widget_testing {

// Runs the event loop until `done` holds or `limit` has passed; true when
// it held. For what the program does from its timers and queued calls;
// the limit is a failure, never a pass.
inline bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= limit.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace nuvolar::widget_testing
