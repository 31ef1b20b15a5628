/*
 * Maps the outcome of a configuration load to at most one message box. Outcomes without a case of
 * their own show nothing, so a caller can pass a result on without looking at it first.
 */
#include "app/commands/LoadFailureReport.h"

#include "components/Prompts.h"
#include "config/ConfigResult.h"

namespace nuvolar::app {

namespace {

constexpr int kLoadHelp = 24;

}  // namespace

void reportLoadFailure(components::Prompts& prompts, const config::LoadResult& result)
{
    switch (result.outcome) {
    case config::LoadOutcome::ConversionError:
        // The conversion's own text, as the standard error box shows it.
        prompts.message({components::MessageKind::Error, result.message, components::kOk, 0, {}});
        break;
    case config::LoadOutcome::Failed:
    case config::LoadOutcome::Damaged:
    case config::LoadOutcome::SaveFailed:
        prompts.showError("\n" + result.message + "\n", kLoadHelp);
        break;
    default: break;
    }
}

}  // namespace nuvolar::app
