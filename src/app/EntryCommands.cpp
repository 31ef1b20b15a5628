#include "app/EntryCommands.h"

#include "components/BarWindow.h"
#include "components/EntryLauncher.h"
#include "components/PasswordGate.h"
#include "config/ConfigState.h"

namespace nuvolar::app {

EntryCommands::EntryCommands(const config::ConfigState& state, components::BarWindow& bar,
                             components::PasswordGate& gate, components::EntryLauncher& launcher)
    : state_(state), bar_(bar), gate_(gate), launcher_(launcher)
{
}

void EntryCommands::launchEntry(int tag)
{
    const config::EntryNumber number = config::EntryNumber::fromValue(tag);
    if (tag < 0 || !config::MenuModel::isValidSlot(number.group(), number.slot())) {
        return;
    }
    if (state_.menu.entry(number).usePassword && state_.masterPassword.isSet() && !gate_.passes()) {
        // The gate left its refusal (-1) in the bar form's Tag.
        bar_.setPasswordAnswer(0);
        return;
    }
    // A copy: the entry is read after the password dialog and must not
    // change under the launch.
    const config::MenuEntry entry = state_.menu.entry(number);
    if (entry.commandLine.empty()) {
        return;
    }
    launcher_.launch(entry.commandLine, entry.workingDirectory, entry.runMinimized, false);
}

}  // namespace nuvolar::app
