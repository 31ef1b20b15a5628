#pragma once

#include "dialogs/run/RunCandidateSource.h"
#include "platform/InstalledApplications.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace nuvolar::components {
class EntryLauncher;
}

namespace nuvolar::dialogs {

// The desktop's installed applications as Run dialog candidates: Name,
// GenericName, Keywords and the command line are searched. A chosen one runs
// its command line in its working directory through the launcher, as a
// Start-menu entry without a password would. While the applications are
// still being read, the candidates are those read so far, and watchers
// hear of every further part.
class DesktopEntryCandidates : public RunCandidateSource {
public:
    DesktopEntryCandidates(platform::InstalledApplications& applications, components::EntryLauncher& launcher);

    std::vector<RunCandidate> candidates() override;
    void start(const RunCandidate& candidate) override;
    void watchChanges(std::function<void()> changed) override;

private:
    platform::InstalledApplications& applications_;
    components::EntryLauncher& launcher_;
    std::shared_ptr<const platform::InstalledApplicationList> offered_;
    // The candidates of the list the last news brought, made on the news'
    // thread.
    struct Prepared {
        std::shared_ptr<const platform::InstalledApplicationList> from;
        std::vector<RunCandidate> candidates;
    };
    std::mutex preparedMutex_;
    Prepared prepared_;
    // The applications' news come from their reading's thread; they are
    // handed on from this object's, the GUI thread.
    QObject guiThread_;
    std::function<void()> changed_;
    platform::Subscription watch_;
};

}  // namespace nuvolar::dialogs
