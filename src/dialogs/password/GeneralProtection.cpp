/*
 * Lets an action pass freely, or on a fresh gate answer when the rules ask for one.
 */
#include "dialogs/password/GeneralProtection.h"

#include "components/PasswordGate.h"

namespace nuvolar::dialogs {

bool GeneralProtection::passes()
{
    gate_.forget();
    if (!rules_.configurationAsks()) return true;
    const bool granted = gate_.passes();
    gate_.forget();
    return granted;
}

}  // namespace nuvolar::dialogs
