#include "dialogs/password/PasswordDialogGate.h"

#include "components/BarWindow.h"
#include "components/Prompts.h"
#include "dialogs/password/PasswordDialog.h"

namespace nuvolar::dialogs {

PasswordDialogGate::PasswordDialogGate(PasswordDialog& dialog, components::BarWindow& bar, components::Prompts& prompts)
    : dialog_(dialog), bar_(bar), prompts_(prompts)
{}

// The dialog takes any answer other than 1 for a password change once the
// current password is confirmed, so the answer is set right before showing.
bool PasswordDialogGate::passes()
{
    bar_.setPasswordAnswer(1);
    prompts_.runModal(dialog_);
    // A showing that ended without the dialog's answer (it never reached
    // OK or a close) has checked nothing, so it grants nothing either.
    if (bar_.passwordAnswer() == 1) {
        bar_.setPasswordAnswer(-1);
    }
    return bar_.passwordAnswer() != -1;
}

void PasswordDialogGate::changePassword() { prompts_.runModal(dialog_); }

}  // namespace nuvolar::dialogs
