/*
 * Builds the password dialog and its gate on first use and keeps both for later calls.
 */
#include "app/LazyPasswordDialog.h"

#include "dialogs/FormPasswordGate.h"
#include "dialogs/TfrmPass.h"

namespace nuvolar::app {

LazyPasswordDialog::LazyPasswordDialog(
    Factory makeDialog, std::function<std::unique_ptr<dialogs::FormPasswordGate>(dialogs::TfrmPass&)> makeGate)
    : makeDialog_(std::move(makeDialog)), makeGate_(std::move(makeGate))
{
}

// The gate goes before the dialog it asks through.
LazyPasswordDialog::~LazyPasswordDialog()
{
    gate_.reset();
    frmPass_.reset();
}

dialogs::TfrmPass& LazyPasswordDialog::frmPass()
{
    if (!frmPass_) frmPass_ = makeDialog_();
    return *frmPass_;
}

dialogs::FormPasswordGate& LazyPasswordDialog::gate()
{
    // The gate is made on a dialog reference, so frmPass() runs first and builds the dialog if
    // none exists yet.
    if (!gate_) gate_ = makeGate_(frmPass());
    return *gate_;
}

bool LazyPasswordDialog::passes() { return gate().passes(); }

}  // namespace nuvolar::app
