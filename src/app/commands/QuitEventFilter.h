#pragma once

#include <QObject>

#include <functional>

namespace nuvolar::app {

// A request to quit the application that does not come from the bar's own
// exit: the session manager's "die" (Qt's session client turns it into a
// Quit event for the application, with or without a save-yourself first),
// and the quit the platform posts once a session end it asked for is over.
// The event is taken here and `quit` runs instead, so the bar ends on its
// own terms (saved, with its exit code) rather than by Qt closing its
// windows, which would ask the bar's close question.
class QuitEventFilter : public QObject {
public:
    explicit QuitEventFilter(std::function<void()> quit) : quit_(std::move(quit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> quit_;
};

}  // namespace nuvolar::app
