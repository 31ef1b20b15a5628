#include "app/commands/OutsideChanges.h"

// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigFile.h"
#include "config/ConfigState.h"

#include "app/commands/LoadFailureReport.h"
#include "components/Prompts.h"
#include "platform/FileNames.h"
#include "platform/FileWatch.h"

#include <utility>

namespace nuvolar::app {

OutsideChanges::OutsideChanges(platform::FileWatch& watch, components::Prompts& prompts, config::ConfigState& state,
                               config::ConfigFile& configFile, std::function<bool()> configurationPasses)
    : watch_(watch),
      prompts_(prompts),
      state_(state),
      configFile_(configFile),
      configurationPasses_(std::move(configurationPasses))
{
    configFile_.setFileSynced([this](const std::filesystem::path& file) { watch_.watch(file); });
    watch_.onChange([this] { fileChanged(); });
}

OutsideChanges::~OutsideChanges()
{
    configFile_.setFileSynced({});
    watch_.onChange({});
}

void OutsideChanges::followCurrentFile() { watch_.watch(state_.currentConfigFile); }

std::string OutsideChanges::question(const std::string& name)
{
    return "\n" + name + " was changed by another program. Load it and drop your changes?\n";
}

// A change told while one is being dealt with (its question is open, its
// load runs) is dealt with once that is over: the file is read as it is then.
void OutsideChanges::fileChanged()
{
    if (handling_) {
        changedMeanwhile_ = true;
        return;
    }
    handling_ = true;
    do {
        changedMeanwhile_ = false;
        if (!mayLoad()) continue;
        const config::LoadResult loaded =
            configFile_.load(state_.currentConfigFile, platform::resolveIgnoringCase(state_.currentConfigFile),
                             config::ConfigFile::StartUpGroup::Skip);
        reportLoadFailure(prompts_, loaded);
    } while (changedMeanwhile_);
    handling_ = false;
}

bool OutsideChanges::mayLoad()
{
    if (state_.currentConfigFile.empty()) return false;
    if (configurationPasses_ && !configurationPasses_()) return false;
    if (!state_.configChanged) return true;
    const components::Message box{components::MessageKind::Confirmation,
                                  question(state_.currentConfigFile),
                                  components::kYes | components::kNo | components::kHelp,
                                  kHelp,
                                  {}};
    return prompts_.message(box) == components::Answer::Yes;
}

}  // namespace nuvolar::app
