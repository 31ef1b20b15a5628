/*
 * Turns snapshots of the installed applications into candidates whose `item` is an index into the
 * snapshot kept in offered_, where start() looks the chosen one up. When the list changes, the
 * thread that brings the news makes the new candidates and leaves them in prepared_ under the
 * mutex. A queued call then tells the watcher on the GUI thread, and candidates() takes them from
 * there.
 */
#include "dialogs/run/DesktopEntryCandidates.h"

#include "components/EntryLauncher.h"

#include <utility>

namespace nuvolar::dialogs {
namespace {

std::vector<RunCandidate> candidatesOf(const platform::InstalledApplicationList& applications)
{
    std::vector<RunCandidate> candidates;
    candidates.reserve(applications.size());
    for (std::size_t i = 0; i < applications.size(); ++i) {
        const platform::InstalledApplication& application = applications[i];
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

}  // namespace

DesktopEntryCandidates::DesktopEntryCandidates(platform::InstalledApplications& applications,
                                               components::EntryLauncher& launcher)
    : applications_(applications), launcher_(launcher)
{}

std::vector<RunCandidate> DesktopEntryCandidates::candidates()
{
    offered_ = applications_.snapshot();
    {
        const std::lock_guard lock(preparedMutex_);
        // Prepared candidates fit only the very snapshot they were made from, as their indexes
        // point into it. If the list has moved on since, they are made afresh below.
        if (prepared_.from == offered_) {
            // Marks them as taken: a second call with the same snapshot would otherwise match
            // again and return the emptied vector.
            prepared_.from = nullptr;
            return std::exchange(prepared_.candidates, {});
        }
    }
    return candidatesOf(*offered_);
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
        // The news' own thread makes the candidates of the new list, so that
        // the GUI thread only takes them.
        std::shared_ptr<const platform::InstalledApplicationList> applications = applications_.snapshot();
        // Made before the lock is taken, so that candidates() never waits for this work.
        std::vector<RunCandidate> candidates = candidatesOf(*applications);
        {
            const std::lock_guard lock(preparedMutex_);
            prepared_ = {std::move(applications), std::move(candidates)};
        }
        // Queued, also when the news come on the GUI thread itself: the
        // watcher then runs after whatever the source is doing.
        QMetaObject::invokeMethod(
            &guiThread_,
            [this] {
                // Tested on delivery, since the watch may have ended while this call stood in the
                // queue.
                if (changed_) changed_();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace nuvolar::dialogs
