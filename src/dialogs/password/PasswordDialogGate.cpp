#include "dialogs/password/PasswordDialogGate.h"

#include "components/Prompts.h"
#include "dialogs/password/PasswordDialog.h"

namespace nuvolar::dialogs {

using components::GateAnswer;

PasswordDialogGate::PasswordDialogGate(PasswordDialog& dialog, components::Prompts& prompts)
    : dialog_(dialog), prompts_(prompts)
{}

bool PasswordDialogGate::passes()
{
    answer_ = GateAnswer::Asking;
    dialog_.setPurpose(PasswordDialog::Purpose::Gate);
    prompts_.runModal(dialog_);
    // A showing that ended without the dialog's answer (it never reached
    // OK or a close) has checked nothing, so it grants nothing either.
    answer_ = dialog_.outcome() == PasswordDialog::Outcome::Granted ? GateAnswer::Granted : GateAnswer::Refused;
    return answer_ == GateAnswer::Granted;
}

void PasswordDialogGate::changePassword()
{
    dialog_.setPurpose(PasswordDialog::Purpose::Change);
    prompts_.runModal(dialog_);
    if (dialog_.outcome() == PasswordDialog::Outcome::Refused) {
        answer_ = GateAnswer::Refused;
    }
}

}  // namespace nuvolar::dialogs
