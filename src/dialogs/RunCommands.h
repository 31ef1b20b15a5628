#pragma once

#include "config/Observers.h"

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
class RunCommands {
public:
    RunCommands(const platform::Platform& platform, components::Prompts& prompts, components::PasswordGate& gate,
                components::EntryLauncher& launcher, config::ConfigState& state);
    RunCommands(const RunCommands&) = delete;
    RunCommands& operator=(const RunCommands&) = delete;

    // `barTop`: the bar's top edge in screen coordinates; the dialog sits
    // on it at the screen's left edge.
    void openRunDialog(int barTop);
    void clearRunList();

    // Keeps the Start menu's "&Run..." item enabled exactly while the
    // option "Enable Run" is on, for as long as this object lives.
    void followEnableRun(QAction& runItem);

private:
    // "Apply to Run" guards both commands, and only with a master password.
    bool runIsProtected() const;

    const platform::Platform& platform_;
    components::Prompts& prompts_;
    components::PasswordGate& gate_;
    components::EntryLauncher& launcher_;
    config::ConfigState& state_;
    config::Subscription enableRun_;
};

}  // namespace nuvolar::dialogs
