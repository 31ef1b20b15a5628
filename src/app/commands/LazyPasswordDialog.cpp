/*
 * Puts off building the password dialog and its gate until one of them is needed, then keeps both
 * until destruction. Asking for the gate builds the dialog too, while the dialog can exist alone.
 */
#include "app/commands/LazyPasswordDialog.h"

#include "dialogs/password/PasswordDialog.h"
#include "dialogs/password/PasswordDialogGate.h"

namespace nuvolar::app {

LazyPasswordDialog::LazyPasswordDialog(
    Factory makeDialog, std::function<std::unique_ptr<dialogs::PasswordDialogGate>(dialogs::PasswordDialog&)> makeGate)
    : makeDialog_(std::move(makeDialog)), makeGate_(std::move(makeGate))
{}

// The gate goes before the dialog it asks through.
LazyPasswordDialog::~LazyPasswordDialog()
{
    gate_.reset();
    dialog_.reset();
}

dialogs::PasswordDialog& LazyPasswordDialog::dialog()
{
    if (!dialog_) dialog_ = makeDialog_();
    return *dialog_;
}

dialogs::PasswordDialogGate& LazyPasswordDialog::gate()
{
    if (!gate_) gate_ = makeGate_(dialog());
    return *gate_;
}

bool LazyPasswordDialog::passes() { return gate().passes(); }

components::GateAnswer LazyPasswordDialog::answer() const
{
    // Reading the answer builds nothing.
    return gate_ ? gate_->answer() : components::GateAnswer::None;
}

void LazyPasswordDialog::forget()
{
    // Without a gate there is nothing to forget, so none is built for it.
    if (gate_) gate_->forget();
}

}  // namespace nuvolar::app
