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

void EntryCommands::m0Click(int tag)
{
    const config::EntryNumber number = config::EntryNumber::fromTag(tag);
    if (tag < 0 || !config::MenuModel::isValidSlot(number.group(), number.slot())) {
        return;
    }
    if (state_.menu.entry(number).UsePassword && state_.masterPassword.isSet() && !gate_.passes()) {
        // The gate left its refusal (-1) in the bar form's Tag.
        bar_.setTag(0);
        return;
    }
    // A copy: the entry is read after the password dialog and must not
    // change under the launch.
    const config::MenuEntry entry = state_.menu.entry(number);
    if (entry.CommandLine.empty()) {
        return;
    }
    launcher_.Launch(entry.CommandLine, entry.WorkingDirectory, entry.RunMinimized, false);
}

}  // namespace nuvolar::app
