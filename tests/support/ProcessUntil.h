#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace nuvolar::testing {

// Runs the event loop until `done`, for at most five seconds; true when it
// held. For what the program's own event loop brings (a window exposed, a
// queued call run); the limit is a failure, never a pass.
inline bool processUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

}  // namespace nuvolar::testing
