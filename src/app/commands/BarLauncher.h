#pragma once

#include "components/EntryLauncher.h"
#include "platform/Launcher.h"

#include <cstdint>
#include <string>

namespace nuvolar::components {
class BarWindow;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::platform {
class Desktop;
class StartupFeedback;
}  // namespace nuvolar::platform

namespace nuvolar::app {

// The bar's one way of starting a program or opening a document: Start-menu
// entries, the StartUp group after a load, the programs WIN.INI's "load" and
// "run" name, the command-line parameters and the Run dialog's commands all
// come here. While it works the reminder panel says what it is opening; a
// failure is explained in a message box that names what failed and gives
// the system's reason (LaunchFailureText).
// An installed application that takes part in the launch feedback is
// announced to the desktop before it starts, and the bar's busy pointer stays
// until it says it is up (or the feedback gives up on it).
class BarLauncher : public components::EntryLauncher {
public:
    BarLauncher(components::BarWindow& bar, platform::Launcher& launcher, platform::Desktop& desktop,
                components::Prompts& prompts, platform::StartupFeedback& feedback);
    BarLauncher(const BarLauncher&) = delete;
    BarLauncher& operator=(const BarLauncher&) = delete;

    void launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                bool search) override;
    void launchApplication(const components::ApplicationLaunch& application) override;

    // Successful starts since the program began.
    std::uint32_t launchCount() const { return launchCount_; }

    // The directory handed to the platform: one trailing separator removed,
    // except from the root directory "/", which would otherwise become
    // empty and mean "the bar's own directory".
    static std::string launchDirectory(const std::string& workingDirectory);

    // Startups announced and not ended yet.
    int pendingStartups() const { return pendingStartups_; }

private:
    // The start itself, under the status texts it sets; the result code.
    // conclude() reports it and puts back the caption the bar had before.
    struct Attempt {
        platform::LaunchResult result;
        std::string program;  // what the last try asked for
    };
    Attempt start(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized, bool search,
                  const std::string& startupId);
    void conclude(const Attempt& attempt, const std::string& savedCaption);
    void reportFailure(const Attempt& attempt);
    void startupEnded();

    components::BarWindow& bar_;
    platform::Launcher& launcher_;
    platform::Desktop& desktop_;
    components::Prompts& prompts_;
    platform::StartupFeedback& feedback_;
    std::uint32_t launchCount_ = 0;
    int pendingStartups_ = 0;
};

}  // namespace nuvolar::app
