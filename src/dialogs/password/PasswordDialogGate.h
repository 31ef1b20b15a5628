#pragma once

#include "components/PasswordGate.h"

namespace nuvolar::components {
class Prompts;
}

namespace nuvolar::dialogs {

class PasswordDialog;

// The master-password question of every protected action, asked with the
// one password dialog of the program. The gate owns the answer: asking
// while the dialog is on show, then refused (wrong password, Cancel,
// Escape, the dialog closed) or granted. A refusal stays until the caller
// forgets it.
class PasswordDialogGate : public components::PasswordGate {
public:
    PasswordDialogGate(PasswordDialog& dialog, components::Prompts& prompts);

    bool passes() override;
    components::GateAnswer answer() const override { return answer_; }
    void forget() override { answer_ = components::GateAnswer::None; }

    // The setup dialog's "Pass&word": the same dialog for a change, so that
    // it authorizes (when a password is set) and then asks for the new
    // password twice. Only a refusal changes the answer.
    void changePassword();

private:
    PasswordDialog& dialog_;
    components::Prompts& prompts_;
    components::GateAnswer answer_ = components::GateAnswer::None;
};

}  // namespace nuvolar::dialogs
