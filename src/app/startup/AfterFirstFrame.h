#pragma once

#include <functional>

class QObject;
class QWidget;

namespace nuvolar::app {

// Runs `work` once, from the event loop, right after the window `window`
// first reached the screen: once the first exposure of its native window
// has been painted and handed to the window system. For work that the
// first frame must not wait for. Nothing runs once `context` is gone.
void runAfterFirstFrame(QWidget& window, QObject* context, std::function<void()> work);

}  // namespace nuvolar::app
