#pragma once

#include "components/PasswordGate.h"

namespace nuvolar::components {
class BarWindow;
class Prompts;
}  // namespace nuvolar::components

namespace nuvolar::dialogs {

class PasswordDialog;

// The master-password question of every protected action, asked with the
// one password dialog of the program through the bar's password answer: 1
// before the showing, and after it -1 for refused (wrong password, Cancel,
// Escape, the dialog closed), 0 for granted. A refusal leaves the answer at
// -1; the caller may set it back.
class PasswordDialogGate : public components::PasswordGate {
public:
    PasswordDialogGate(PasswordDialog& dialog, components::BarWindow& bar, components::Prompts& prompts);

    bool passes() override;

    // The setup dialog's "Pass&word": the same dialog without the gate's
    // answer, so that it authorizes (when a password is set) and then asks for
    // the new password twice.
    void changePassword();

private:
    PasswordDialog& dialog_;
    components::BarWindow& bar_;
    components::Prompts& prompts_;
};

}  // namespace nuvolar::dialogs
