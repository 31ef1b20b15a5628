/*
 * Walks the groups in use slot by slot and offers each runnable entry with its entry number in
 * `item`. start() passes that number on to the launchEntry callback.
 */
#include "dialogs/run/MenuEntryCandidates.h"

#include "config/MenuCaptions.h"
#include "config/MenuModel.h"

namespace nuvolar::dialogs {

using config::MenuModel;

MenuEntryCandidates::MenuEntryCandidates(const MenuModel& menu, std::function<void(int)> launchEntry)
    : menu_(menu), launchEntry_(std::move(launchEntry))
{}

std::string MenuEntryCandidates::withoutAccelerators(const std::string& caption)
{
    return config::shownCaption(caption);
}

std::vector<RunCandidate> MenuEntryCandidates::candidates()
{
    std::vector<RunCandidate> offered;
    for (int group = MenuModel::kDesktop; group <= MenuModel::kLastGroup; ++group) {
        if (!menu_.groupInUse(group)) continue;
        for (int slot = 0; slot < MenuModel::slotCount(group); ++slot) {
            const config::MenuEntry& entry = menu_.entry(group, slot);
            // Three cases are passed over: an empty slot, a separator (description "-") and an
            // entry with nothing to run.
            if (!entry.exists || entry.description == "-" || entry.commandLine.empty()) continue;
            RunCandidate candidate;
            candidate.texts.name = withoutAccelerators(entry.description);
            candidate.texts.command = entry.commandLine;
            // Entries with the same command line share one usage key, wherever they stand in the
            // menu.
            candidate.usageKey = entry.commandLine;
            candidate.item = static_cast<std::size_t>(config::EntryNumber(group, slot).value());
            offered.push_back(std::move(candidate));
        }
    }
    return offered;
}

void MenuEntryCandidates::start(const RunCandidate& candidate)
{
    // With an empty callback the choice does nothing.
    if (launchEntry_) launchEntry_(static_cast<int>(candidate.item));
}

}  // namespace nuvolar::dialogs
