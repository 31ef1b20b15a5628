/*
 * Reads the kept changes, asks the user about them and, on Yes, loads them as the current
 * configuration. The kept copy is removed on No or after a successful load; the other ways out of
 * run() leave it in place.
 */
#include "app/commands/RecoveryOffer.h"

// Before any Qt header: the menu model has a member that Qt's "slots"
// macro would swallow.
#include "config/ConfigFile.h"
#include "config/ConfigState.h"

#include "app/commands/LoadFailureReport.h"
#include "components/Prompts.h"

#include <QDateTime>
#include <QLocale>

#include <utility>

namespace nuvolar::app {

RecoveryOffer::RecoveryOffer(components::Prompts& prompts, config::ConfigState& state, config::ConfigFile& configFile,
                             config::RecoveryFile recovery)
    : prompts_(prompts), state_(state), configFile_(configFile), recovery_(std::move(recovery))
{}

std::string RecoveryOffer::question(std::int64_t failedAt)
{
    const QString when = QLocale().toString(QDateTime::fromSecsSinceEpoch(failedAt), QLocale::ShortFormat);
    return "\nRestore the changes that could not be saved on " + when.toStdString() + "?\n";
}

void RecoveryOffer::run()
{
    std::optional<config::Recovery> kept = recovery_.read();
    if (!kept) return;
    const components::Message box{components::MessageKind::Confirmation,
                                  question(kept->failedAt),
                                  components::kYes | components::kNo | components::kCancel | components::kHelp,
                                  kHelp,
                                  {}};
    switch (prompts_.message(box)) {
    case components::Answer::Yes: break;
    case components::Answer::No: recovery_.remove(); return;
    default: return;
    }
    // Just the configuration is moved out of kept; its configFile is still needed below, once the
    // load has succeeded.
    const config::LoadResult restored = configFile_.loadProfile(kept->configFile, std::move(kept->configuration),
                                                                config::ConfigFile::StartUpGroup::Skip);
    // Returning here skips the removal below, and this method has not yet touched the current file
    // or the change mark.
    if (!restored.loaded()) {
        reportLoadFailure(prompts_, restored);
        return;
    }
    state_.currentConfigFile = kept->configFile;
    // Restored, not saved: the exit (or a save before it) writes them.
    state_.configChanged = true;
    // Removal comes last, when the changes are in the state and marked unsaved.
    recovery_.remove();
}

}  // namespace nuvolar::app
