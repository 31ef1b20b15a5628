#pragma once

#include "dialogs/password/PasswordRules.h"

namespace nuvolar::components {
class PasswordGate;
}

namespace nuvolar::dialogs {

// "General Protection" guards the configuration as a whole: with a master
// password set and the option on, "&Load...", "&Save...", the import of
// installed applications and a load that another program's change of the
// file asks for each ask for the master password first (the remote setup
// request is "Se&tup...", which asks whenever a password is set), and a refusal means nothing happens. Without the option or a
// master password nothing is asked. Each asking forgets the gate's earlier
// answer before and after, as the bar's other protected commands do.
class GeneralProtection {
public:
    GeneralProtection(const config::ConfigState& state, components::PasswordGate& gate) : rules_(state), gate_(gate) {}

    // True when the action may go on.
    bool passes();

private:
    PasswordRules rules_;
    components::PasswordGate& gate_;
};

}  // namespace nuvolar::dialogs
