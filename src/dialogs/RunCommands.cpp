#include "dialogs/RunCommands.h"

#include "components/EntryLauncher.h"
#include "components/PasswordGate.h"
#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "dialogs/RunDialog.h"
#include "platform/Platform.h"

#include <QAction>
#include <QPointer>

namespace nuvolar::dialogs {

namespace {

using components::kHelp;
using components::kNo;
using components::kOk;
using components::kYes;
using components::MessageKind;
using config::Option;

const components::Message kHistoryEmpty{MessageKind::Information, "\nThe Run dialog box's history list is empty.\n",
                                        kOk | kHelp, 11, ""};
const components::Message kConfirmClear{MessageKind::Confirmation, "\nClear the history list of Run dialog box?\n",
                                        kYes | kNo | kHelp, 12, ""};

}  // namespace

RunCommands::RunCommands(const platform::Platform& platform, components::Prompts& prompts,
                         components::PasswordGate& gate, components::EntryLauncher& launcher,
                         config::ConfigState& state)
    : platform_(platform), prompts_(prompts), gate_(gate), launcher_(launcher), state_(state)
{}

bool RunCommands::runIsProtected() const { return state_.options[Option::ApplyToRun] && state_.masterPassword.isSet(); }

void RunCommands::openRunDialog(int barTop)
{
    if (runIsProtected() && !gate_.passes()) {
        return;
    }
    // A new dialog every time, so it always opens with an empty text and
    // OK disabled; it is freed when this handler ends, whatever happened.
    RunDialog dialog(prompts_, platform_.help, platform_.files.helpFile());
    dialog.placeAbove(barTop, platform_.desktop.screenOrigin().x);
    dialog.fillHistory(state_.runHistory.entries());
    prompts_.runModal(dialog);
    if (!dialog.confirmed()) {
        return;
    }
    // Into the history before it runs: a command that fails to start is
    // kept, so the user can correct it from the list.
    const std::string commandLine = dialog.commandLine();
    state_.runHistory.add(commandLine);
    if (state_.options[Option::SaveRunList]) {
        state_.configChanged = true;
    }
    launcher_.launch(commandLine, "", false, true);
}

void RunCommands::clearRunList()
{
    // Checked before the gate, so nobody is asked for a password when there is nothing to clear.
    if (state_.runHistory.empty()) {
        prompts_.message(kHistoryEmpty);
        return;
    }
    if (runIsProtected() && !gate_.passes()) {
        return;
    }
    if (prompts_.message(kConfirmClear) != components::Answer::Yes) {
        return;
    }
    state_.runHistory.clear();
    // The configuration needs saving only if the list is kept in it.
    if (state_.options[Option::SaveRunList]) {
        state_.configChanged = true;
    }
}

void RunCommands::followEnableRun(QAction& runItem)
{
    runItem.setEnabled(state_.options[Option::EnableRun]);
    // Turns null when the action is destroyed, so a later option change finds no item and does
    // nothing.
    QPointer<QAction> item(&runItem);
    enableRun_ = state_.options.subscribe([item](const config::OptionChange& change) {
        if (item && change.option == Option::EnableRun && change.kind == config::OptionChange::Kind::Checked) {
            item->setEnabled(change.value);
        }
    });
}

}  // namespace nuvolar::dialogs
