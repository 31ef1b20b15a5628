#pragma once

#include "dialogs/password/PasswordRules.h"

namespace nuvolar::components {
class EntryLauncher;
class PasswordGate;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::app {

// The common click handler of every Start-menu entry item: it finds the
// entry from the item's entry number and launches it, asking for the master
// password first when the entry is protected.
class EntryCommands {
public:
    EntryCommands(const config::ConfigState& state, components::PasswordGate& gate,
                  components::EntryLauncher& launcher);
    EntryCommands(const EntryCommands&) = delete;
    EntryCommands& operator=(const EntryCommands&) = delete;

    // `entryNumber`: 30 x group + slot. False when nothing was launched (no
    // such entry, no command line, the password refused).
    bool launchEntry(int entryNumber);

private:
    const config::ConfigState& state_;
    components::PasswordGate& gate_;
    components::EntryLauncher& launcher_;
    dialogs::PasswordRules rules_;
};

}  // namespace nuvolar::app
