#pragma once

#include "dialogs/run/RunCandidateSource.h"

#include <vector>

namespace nuvolar::components {
class EntryLauncher;
}

namespace nuvolar::platform {
class InstalledApplications;
struct InstalledApplication;
}  // namespace nuvolar::platform

namespace nuvolar::dialogs {

// The desktop's installed applications as Run dialog candidates: Name,
// GenericName, Keywords and the command line are searched. A chosen one runs
// its command line in its working directory through the launcher, as a
// Start-menu entry without a password would.
class DesktopEntryCandidates : public RunCandidateSource {
public:
    DesktopEntryCandidates(platform::InstalledApplications& applications, components::EntryLauncher& launcher);

    std::vector<RunCandidate> candidates() override;
    void start(const RunCandidate& candidate) override;

private:
    platform::InstalledApplications& applications_;
    components::EntryLauncher& launcher_;
    std::vector<platform::InstalledApplication> offered_;
};

}  // namespace nuvolar::dialogs
