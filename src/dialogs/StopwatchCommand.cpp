#include "dialogs/StopwatchCommand.h"

#include "dialogs/TfrmSW.h"

#include <exception>
#include <utility>

namespace nuvolar::dialogs {

StopwatchCommand::StopwatchCommand(platform::Clock& clock, platform::Desktop& desktop, std::string applicationTitle)
    : clock_(clock), desktop_(desktop), applicationTitle_(std::move(applicationTitle))
{
}

StopwatchCommand::~StopwatchCommand()
{
    delete frmSW_.data();
}

void StopwatchCommand::mSWClick()
{
    // A stopwatch that cannot be made or shown is not worth a message box;
    // the command simply does nothing.
    try {
        if (mSWTag_ == 0 || frmSW_.isNull()) {
            createWindow();
        }
        bringUp();
    } catch (const std::exception&) {
    }
}

void StopwatchCommand::createWindow()
{
    auto* window = new TfrmSW(clock_, desktop_, applicationTitle_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &TfrmSW::closed, window, [this] { mSWTag_ = 0; });
    frmSW_ = window;
    mSWTag_ = 1;
}

void StopwatchCommand::bringUp()
{
    TfrmSW* window = frmSW_.data();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace nuvolar::dialogs
