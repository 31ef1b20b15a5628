#pragma once

#include "components/Prompts.h"
#include "config/RecoveryFile.h"

#include <cstdint>
#include <string>

namespace nuvolar::config {
class ConfigFile;
class ConfigState;
}  // namespace nuvolar::config

namespace nuvolar::app {

// At start-up, once the AutoLoad configuration is in: the changes that the
// last run could not save, offered back with the question "Restore the
// changes that could not be saved on DATE?". Yes loads them (without
// starting the StartUp group again), into the file they belong to, which
// becomes the current configuration with the changes not saved yet; No
// drops them; Cancel, or closing the box, keeps them for the next start.
// A restore that the load itself stops (a logon password not given) keeps
// them as well.
class RecoveryOffer {
public:
    static constexpr int kHelp = 72;

    RecoveryOffer(components::Prompts& prompts, config::ConfigState& state, config::ConfigFile& configFile,
                  config::RecoveryFile recovery);

    void run();

    // The question, with the time of the failed save in the user's short
    // date and time format.
    static std::string question(std::int64_t failedAt);

private:
    components::Prompts& prompts_;
    config::ConfigState& state_;
    config::ConfigFile& configFile_;
    config::RecoveryFile recovery_;
};

}  // namespace nuvolar::app
