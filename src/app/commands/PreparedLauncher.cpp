/*
 * Forwards launches to another launcher after running a stored preparation once.
 */
#include "app/commands/PreparedLauncher.h"

#include <utility>

namespace nuvolar::app {

PreparedLauncher::PreparedLauncher(components::EntryLauncher& launcher, std::function<void()> prepare)
    : launcher_(launcher), prepare_(std::move(prepare))
{}

void PreparedLauncher::launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                              bool search)
{
    prepareNow();
    launcher_.launch(commandLine, workingDirectory, runMinimized, search);
}

void PreparedLauncher::launchApplication(const components::ApplicationLaunch& application)
{
    prepareNow();
    launcher_.launchApplication(application);
}

void PreparedLauncher::prepareNow()
{
    // The exchange empties prepare_ before the call, so a launch made from inside the preparation
    // finds nothing to run and does not start it again.
    if (auto prepare = std::exchange(prepare_, nullptr)) prepare();
}

}  // namespace nuvolar::app
