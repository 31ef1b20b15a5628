#include "dialogs/run/DesktopEntryCandidates.h"

#include "components/EntryLauncher.h"

#include <utility>

namespace nuvolar::dialogs {

DesktopEntryCandidates::DesktopEntryCandidates(platform::InstalledApplications& applications,
                                               components::EntryLauncher& launcher)
    : applications_(applications), launcher_(launcher)
{}

std::vector<RunCandidate> DesktopEntryCandidates::candidates()
{
    offered_ = applications_.snapshot();
    std::vector<RunCandidate> candidates;
    candidates.reserve(offered_->size());
    for (std::size_t i = 0; i < offered_->size(); ++i) {
        const platform::InstalledApplication& application = (*offered_)[i];
        RunCandidate candidate;
        candidate.texts.name = application.name;
        candidate.texts.genericName = application.genericName;
        candidate.texts.keywords = application.keywords;
        candidate.texts.command = application.commandLine;
        // Counted under its entry, whatever its command line becomes.
        candidate.usageKey = "desktop:" + application.id;
        candidate.item = i;
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

void DesktopEntryCandidates::start(const RunCandidate& candidate)
{
    if (!offered_ || candidate.item >= offered_->size()) return;
    const platform::InstalledApplication& application = (*offered_)[candidate.item];
    launcher_.launchApplication({application.name, application.commandLine, application.workingDirectory,
                                 application.startupNotify, application.startupWmClass});
}

void DesktopEntryCandidates::watchChanges(std::function<void()> changed)
{
    changed_ = std::move(changed);
    if (!changed_) {
        watch_.reset();
        return;
    }
    watch_ = applications_.watch([this] {
        // Queued, also when the news come on the GUI thread itself: the
        // watcher then runs after whatever the source is doing.
        QMetaObject::invokeMethod(
            &guiThread_,
            [this] {
                if (changed_) changed_();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace nuvolar::dialogs
