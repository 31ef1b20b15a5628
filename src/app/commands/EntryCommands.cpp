/*
 * Turns a menu entry's number into a program start; the password, where the rules ask for one,
 * comes before the entry's command line is looked at.
 */
#include "app/commands/EntryCommands.h"

#include "components/EntryLauncher.h"
#include "components/PasswordGate.h"
#include "config/ConfigState.h"

namespace nuvolar::app {

EntryCommands::EntryCommands(const config::ConfigState& state, components::PasswordGate& gate,
                             components::EntryLauncher& launcher)
    : state_(state), gate_(gate), launcher_(launcher), rules_(state)
{}

bool EntryCommands::launchEntry(int entryNumber)
{
    const config::EntryNumber number = config::EntryNumber::fromValue(entryNumber);
    if (entryNumber < 0 || !config::MenuModel::isValidSlot(number.group(), number.slot())) {
        return false;
    }
    if (rules_.entryAsks(state_.menu.entry(number).usePassword) && !gate_.passes()) {
        // Only a refusal clears the gate here; after a pass it is left as it is.
        gate_.forget();
        return false;
    }
    // A copy: the entry is read after the password dialog and must not
    // change under the launch.
    const config::MenuEntry entry = state_.menu.entry(number);
    if (entry.commandLine.empty()) {
        return false;
    }
    // True means that the launcher was called, not that the program started.
    launcher_.launch(entry.commandLine, entry.workingDirectory, entry.runMinimized, false);
    return true;
}

}  // namespace nuvolar::app
