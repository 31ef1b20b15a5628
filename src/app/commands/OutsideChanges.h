#pragma once

#include <functional>
#include <string>

namespace nuvolar::components {
class Prompts;
}

namespace nuvolar::config {
class ConfigFile;
class ConfigState;
}  // namespace nuvolar::config

namespace nuvolar::platform {
class FileWatch;
}

namespace nuvolar::app {

// Another program changed the current configuration file (nuvolar-cfg, a
// second bar, a backup put back). With no unsaved change the bar loads the
// file at once, the way a load does, with its progress meter and without a
// question; with changes of its own it asks "NAME was changed by another
// program. Load it and drop your changes?", and No keeps them (the bar's
// next save writes them over the other program's). "General Protection"
// asks for the master password before either. The StartUp group is not
// started again: its programs run already.
//
// Whatever file the bar last read or wrote whole is the one watched, and
// what it holds then is the bar's own, so its own saves are no change.
class OutsideChanges {
public:
    static constexpr int kHelp = 73;

    OutsideChanges(platform::FileWatch& watch, components::Prompts& prompts, config::ConfigState& state,
                   config::ConfigFile& configFile, std::function<bool()> configurationPasses);
    ~OutsideChanges();
    OutsideChanges(const OutsideChanges&) = delete;
    OutsideChanges& operator=(const OutsideChanges&) = delete;

    // Watches the current configuration file from now on.
    void followCurrentFile();

    static std::string question(const std::string& name);

private:
    void fileChanged();
    bool mayLoad();

    platform::FileWatch& watch_;
    components::Prompts& prompts_;
    config::ConfigState& state_;
    config::ConfigFile& configFile_;
    std::function<bool()> configurationPasses_;
    bool handling_ = false;
    bool changedMeanwhile_ = false;
};

}  // namespace nuvolar::app
