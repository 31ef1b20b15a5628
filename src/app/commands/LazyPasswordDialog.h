#pragma once

#include "components/PasswordGate.h"

#include <functional>
#include <memory>

namespace nuvolar::dialogs {
class PasswordDialogGate;
class PasswordDialog;
}  // namespace nuvolar::dialogs

namespace nuvolar::app {

// The one password dialog of the program and the gate that asks
// through it, built when a password is first asked for. The dialog then
// lives until the program ends, as a form created at start-up would; only
// its many controls are not built on every start, when no password may
// ever be asked.
class LazyPasswordDialog : public components::PasswordGate {
public:
    using Factory = std::function<std::unique_ptr<dialogs::PasswordDialog>()>;

    // `makeDialog` builds the dialog; `makeGate` the gate on it.
    LazyPasswordDialog(Factory makeDialog,
                       std::function<std::unique_ptr<dialogs::PasswordDialogGate>(dialogs::PasswordDialog&)> makeGate);
    ~LazyPasswordDialog() override;
    LazyPasswordDialog(const LazyPasswordDialog&) = delete;
    LazyPasswordDialog& operator=(const LazyPasswordDialog&) = delete;

    bool passes() override;
    // Nothing was asked before the gate was built.
    components::GateAnswer answer() const override;
    void forget() override;

    dialogs::PasswordDialog& dialog();
    dialogs::PasswordDialogGate& gate();
    bool built() const { return dialog_ != nullptr; }

private:
    Factory makeDialog_;
    std::function<std::unique_ptr<dialogs::PasswordDialogGate>(dialogs::PasswordDialog&)> makeGate_;
    std::unique_ptr<dialogs::PasswordDialog> dialog_;
    std::unique_ptr<dialogs::PasswordDialogGate> gate_;
};

}  // namespace nuvolar::app
