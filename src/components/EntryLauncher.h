#pragma once

#include <string>

namespace nuvolar::components {

// An installed application as the Run dialog starts it.
struct ApplicationLaunch {
    std::string name;
    std::string commandLine;
    std::string workingDirectory;
    bool startupNotify = false;  // its desktop entry takes part in the launch feedback
    std::string startupWmClass;
};

// The bar's one way of starting programs and opening documents (with the
// status texts, the search retry and the error messages); the dialogs reach
// it through this interface.
class EntryLauncher {
public:
    virtual ~EntryLauncher() = default;
    virtual void launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                        bool search) = 0;
    // An installed application, with launch feedback where it takes part;
    // without that, a launch of its command line in its directory.
    virtual void launchApplication(const ApplicationLaunch& application)
    {
        launch(application.commandLine, application.workingDirectory, false, false);
    }
};

}  // namespace nuvolar::components
