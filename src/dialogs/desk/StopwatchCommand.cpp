/*
 * Opens the stopwatch window on demand and brings the existing one to the front when it is still
 * open. The window deletes itself on closing, so a flag and a guarded pointer together tell
 * whether it can be reused.
 */
#include "dialogs/desk/StopwatchCommand.h"

#include "dialogs/desk/StopwatchWindow.h"

#include <exception>
#include <utility>

namespace nuvolar::dialogs {

StopwatchCommand::StopwatchCommand(platform::Clock& clock, platform::Desktop& desktop, std::string applicationTitle)
    : clock_(clock), desktop_(desktop), applicationTitle_(std::move(applicationTitle))
{}

// The pointer is null once the window has deleted itself, and deleting null does nothing.
StopwatchCommand::~StopwatchCommand() { delete window_.data(); }

void StopwatchCommand::open()
{
    // A stopwatch that cannot be made or shown is not worth a message box;
    // the command simply does nothing.
    try {
        // Both tests are needed: the closed signal clears the flag while the object may still
        // await deletion, and the pointer turns null if the window is destroyed another way.
        if (!hasWindow_ || window_.isNull()) {
            createWindow();
        }
        bringUp();
    } catch (const std::exception&) {}
}

void StopwatchCommand::createWindow()
{
    auto* window = new StopwatchWindow(clock_, desktop_, applicationTitle_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // With the window as context, the connection ends when it is destroyed. The lambda uses this
    // command, whose destructor deletes the window first.
    QObject::connect(window, &StopwatchWindow::closed, window, [this] { hasWindow_ = false; });
    window_ = window;
    hasWindow_ = true;
}

void StopwatchCommand::bringUp()
{
    StopwatchWindow* window = window_.data();
    // Clears only the minimized bit, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace nuvolar::dialogs
