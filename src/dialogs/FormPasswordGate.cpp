#include "dialogs/FormPasswordGate.h"

#include "components/BarWindow.h"
#include "components/Prompts.h"
#include "dialogs/TfrmPass.h"

namespace nuvolar::dialogs {

FormPasswordGate::FormPasswordGate(TfrmPass& frmPass, components::BarWindow& bar, components::Prompts& prompts)
    : frmPass_(frmPass), bar_(bar), prompts_(prompts)
{
}

// The dialog takes any Tag other than 1 for a password change once the
// current password is confirmed, so the Tag is set right before showing.
bool FormPasswordGate::passes()
{
    bar_.setTag(1);
    prompts_.runModal(frmPass_);
    // A showing that ended without the dialog's answer (it never reached
    // OK or a close) has checked nothing, so it grants nothing either.
    if (bar_.Tag() == 1) {
        bar_.setTag(-1);
    }
    return bar_.Tag() != -1;
}

void FormPasswordGate::changePassword() { prompts_.runModal(frmPass_); }

}  // namespace nuvolar::dialogs
