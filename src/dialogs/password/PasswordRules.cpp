/*
 * Decides from the configuration as it stands at the call: state_ is a reference and nothing is
 * cached, so a changed option counts at the next question. Each rule tests the master password
 * first.
 */
#include "dialogs/password/PasswordRules.h"

#include "config/ConfigState.h"

namespace nuvolar::dialogs {

using config::Option;

bool PasswordRules::passwordSet() const { return state_.masterPassword().isSet(); }

bool PasswordRules::passwordSetAnd(Option option) const { return passwordSet() && state_.options[option]; }

bool PasswordRules::runAsks() const { return passwordSetAnd(Option::ApplyToRun); }

bool PasswordRules::shutdownAsks() const { return passwordSetAnd(Option::ApplyToShutdown); }

bool PasswordRules::exitAsks() const { return passwordSetAnd(Option::ApplyToExit); }

// enabled() tells availability, not the value exitAsks() reads, so the two can differ.
bool PasswordRules::deskSettingsAsk() const { return passwordSet() && state_.options.enabled(Option::ApplyToExit); }

bool PasswordRules::setupAsks(bool setupShown) const { return passwordSet() && !setupShown; }

bool PasswordRules::entryAsks(bool usePassword) const { return passwordSet() && usePassword; }

bool PasswordRules::configurationAsks() const { return passwordSetAnd(Option::GeneralProtection); }

}  // namespace nuvolar::dialogs
