#pragma once

#include "config/LaunchUsage.h"
#include "config/Observers.h"
#include "dialogs/password/PasswordRules.h"
#include "dialogs/run/RunCandidateSource.h"

#include <QIcon>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace nuvolar::components {
class EntryLauncher;
class PasswordGate;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::platform {
struct Platform;
}

namespace nuvolar::dialogs {

// The bar's two commands around the Run dialog: "&Run..." (openRunDialog)
// shows a new dialog above the bar and runs what it returns; "&Clear Run
// list" (clearRunList) empties the history. The bar owns one and calls it from
// its menu handlers.
//
// The dialog's match list searches the candidate sources added here (the
// Start menu's entries, say), then the Run history. Every start from the
// dialog, and every one reported by recordStart(), is counted in the
// record of starts (LaunchUsage) that ranks the matches.
class RunCommands {
public:
    RunCommands(const platform::Platform& platform, components::Prompts& prompts, components::PasswordGate& gate,
                components::EntryLauncher& launcher, config::ConfigState& state);
    ~RunCommands();
    RunCommands(const RunCommands&) = delete;
    RunCommands& operator=(const RunCommands&) = delete;

    // `barTop`: the bar's top edge in screen coordinates; the dialog sits
    // on it at the screen's left edge.
    void openRunDialog(int barTop);
    void clearRunList();

    // Offered in the match list from the next opening on, before the
    // sources added later and before the history. The source must outlive
    // this object.
    void addCandidateSource(RunCandidateSource& source);
    // A start made elsewhere (a Start-menu entry), counted for the ranking.
    void recordStart(const std::string& commandLine);

    // Keeps the Start menu's "&Run..." item enabled exactly while the
    // option "Enable Run" is on, for as long as this object lives.
    void followEnableRun(QAction& runItem);

    // The icon shown beside a match, by its command line; from the next
    // opening on.
    using CommandIcon = std::function<QIcon(const std::string& commandLine)>;
    void setMatchIcons(CommandIcon icons) { matchIcons_ = std::move(icons); }

private:
    // The classic path: into the history, then launched as typed.
    void runCommandLine(const std::string& commandLine);
    std::vector<RunCandidate> collectCandidates(std::vector<RunCandidateSource*>& owners);
    void loadUsage();

    const platform::Platform& platform_;
    components::Prompts& prompts_;
    components::PasswordGate& gate_;
    components::EntryLauncher& launcher_;
    config::ConfigState& state_;
    PasswordRules rules_;
    config::Subscription enableRun_;
    std::vector<RunCandidateSource*> sources_;
    std::unique_ptr<RunCandidateSource> history_;
    config::LaunchUsage usage_;
    bool usageLoaded_ = false;
    CommandIcon matchIcons_;
};

}  // namespace nuvolar::dialogs
