#pragma once

#include "components/PasswordGate.h"

#include <functional>
#include <memory>

namespace nuvolar::dialogs {
class FormPasswordGate;
class TfrmPass;
}  // namespace nuvolar::dialogs

namespace nuvolar::app {

// The one password dialog frmPass of the program and the gate that asks
// through it, built when a password is first asked for. The dialog then
// lives until the program ends, as a form created at start-up would; only
// its many controls are not built on every start, when no password may
// ever be asked.
class LazyPasswordDialog : public components::PasswordGate {
public:
    using Factory = std::function<std::unique_ptr<dialogs::TfrmPass>()>;

    // `makeDialog` builds frmPass; `makeGate` the gate on it.
    LazyPasswordDialog(Factory makeDialog,
                       std::function<std::unique_ptr<dialogs::FormPasswordGate>(dialogs::TfrmPass&)> makeGate);
    ~LazyPasswordDialog() override;
    LazyPasswordDialog(const LazyPasswordDialog&) = delete;
    LazyPasswordDialog& operator=(const LazyPasswordDialog&) = delete;

    bool passes() override;

    dialogs::TfrmPass& frmPass();
    dialogs::FormPasswordGate& gate();
    bool built() const { return frmPass_ != nullptr; }

private:
    Factory makeDialog_;
    std::function<std::unique_ptr<dialogs::FormPasswordGate>(dialogs::TfrmPass&)> makeGate_;
    std::unique_ptr<dialogs::TfrmPass> frmPass_;
    std::unique_ptr<dialogs::FormPasswordGate> gate_;
};

}  // namespace nuvolar::app
