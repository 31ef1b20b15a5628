#pragma once

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace nuvolar::components {
class EntryLauncher;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
class ProgramSettings;
}  // namespace nuvolar::config

namespace nuvolar::platform {
class ProgramFiles;
}

namespace nuvolar::app {

class Bar;

// The bar's first showing, run once just before the bar first appears:
// the programs of WIN.INI's "load" and "run" lines when the bar is the
// session's shell, the AutoLoad configuration (with its StartUp group), the
// end of the splash window, the reason when that load failed, the program's own parameters when "Run
// parameters" is on, and then the bar kept shown and its clock started.
class FirstShowing {
public:
    struct Splash {
        std::function<void(const char* status)> setStatus;  // painted at once
        std::function<void()> destroy;
    };

    FirstShowing(Bar& bar, components::Prompts& prompts, config::ConfigState& state, config::ProgramSettings& settings,
                 const platform::ProgramFiles& files, components::EntryLauncher& launcher, Splash splash,
                 QStringList parameters);

    void run();
    // Called by run() when there was no configuration to load (no AutoLoad
    // file, no site-wide one): the bar keeps its new contents.
    void whenNothingLoaded(std::function<void()> callback) { nothingLoaded_ = std::move(callback); }

    // The names of a WIN.INI "load" or "run" line, in order: the line is cut
    // at each single space. Where spaces follow each other the classic loop
    // found empty names; those start nothing and are left out.
    static std::vector<std::string> programNames(const std::string& line);

    static constexpr const char* kWindowsSection = "windows";
    static constexpr const char* kLoadKey = "load";
    static constexpr const char* kRunKey = "run";

private:
    void launchShellPrograms();
    void launchParameters();
    void launch(const std::string& name);

    Bar& bar_;
    components::Prompts& prompts_;
    config::ConfigState& state_;
    config::ProgramSettings& settings_;
    const platform::ProgramFiles& files_;
    components::EntryLauncher& launcher_;
    Splash splash_;
    QStringList parameters_;
    std::function<void()> nothingLoaded_;
};

}  // namespace nuvolar::app
