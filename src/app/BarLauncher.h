#pragma once

#include "components/EntryLauncher.h"

#include <cstdint>
#include <string>

namespace nuvolar::components {
class BarWindow;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::platform {
class Desktop;
class Launcher;
}  // namespace nuvolar::platform

namespace nuvolar::app {

// The bar's one way of starting a program or opening a document: Start-menu
// entries, the StartUp group after a load, the programs WIN.INI's "load" and
// "run" name, the command-line parameters and the Run dialog's commands all
// come here. While it works the reminder panel says what it is opening; a
// failure is explained in a message box with the classic loader's texts.
class BarLauncher : public components::EntryLauncher {
public:
    BarLauncher(components::BarWindow& bar, platform::Launcher& launcher, platform::Desktop& desktop,
                components::Prompts& prompts);
    BarLauncher(const BarLauncher&) = delete;
    BarLauncher& operator=(const BarLauncher&) = delete;

    void launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                bool search) override;

    // Successful starts since the program began.
    std::uint32_t launchCount() const { return launchCount_; }

    // The directory handed to the platform: one trailing separator removed,
    // except from the root directory "/", which would otherwise become
    // empty and mean "the bar's own directory".
    static std::string launchDirectory(const std::string& workingDirectory);
    // The explanation of a loader code below 32 (empty for codes without one).
    static std::string errorText(int code);

private:
    void reportFailure(int code);

    components::BarWindow& bar_;
    platform::Launcher& launcher_;
    platform::Desktop& desktop_;
    components::Prompts& prompts_;
    std::uint32_t launchCount_ = 0;
};

}  // namespace nuvolar::app
