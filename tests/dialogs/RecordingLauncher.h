#pragma once

#include "components/EntryLauncher.h"

#include <functional>
#include <string>
#include <vector>

namespace nuvolar::dialogs::testing {

// Records every launch; `onLaunch` lets a test look at the program's state
// at the moment of the launch.
class RecordingLauncher : public components::EntryLauncher {
public:
    struct Call {
        std::string commandLine;
        std::string workingDirectory;
        bool runMinimized = false;
        bool search = false;
    };

    std::vector<Call> calls;
    std::vector<components::ApplicationLaunch> applications;  // also in calls
    std::function<void()> onLaunch;

    void launchApplication(const components::ApplicationLaunch& application) override
    {
        applications.push_back(application);
        EntryLauncher::launchApplication(application);
    }

    void launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                bool search) override
    {
        calls.push_back({commandLine, workingDirectory, runMinimized, search});
        if (onLaunch) {
            onLaunch();
        }
    }
};

}  // namespace nuvolar::dialogs::testing
