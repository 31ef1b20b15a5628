#pragma once

#include "dialogs/run/RunCandidateSource.h"

#include <functional>

namespace nuvolar::config {
class MenuModel;
}

namespace nuvolar::dialogs {

// The Start menu's entries as Run dialog candidates: the description (its
// "&" marks taken out) as the name, the command line as the command. Only
// entries the menu shows and can run are offered: separators, entries
// without a command line and the entries of unused groups are not. A chosen
// entry runs as its menu item does (`launchEntry`, with the entry number),
// password and all.
class MenuEntryCandidates : public RunCandidateSource {
public:
    MenuEntryCandidates(const config::MenuModel& menu, std::function<void(int entryNumber)> launchEntry);

    std::vector<RunCandidate> candidates() override;
    void start(const RunCandidate& candidate) override;

    // A caption as it reads on the screen: "&&" is "&", a single "&" goes.
    static std::string withoutAccelerators(const std::string& caption);

private:
    const config::MenuModel& menu_;
    std::function<void(int)> launchEntry_;
};

}  // namespace nuvolar::dialogs
