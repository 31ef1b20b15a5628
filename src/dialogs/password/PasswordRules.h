#pragma once

#include "config/BarOptions.h"

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::dialogs {

// When a protected action asks for the master password before it goes on.
// Every rule needs a master password: without one nothing is ever asked,
// whatever the options and entry flags say. The gate itself
// (components::PasswordGate) only asks; these rules decide whether to.
class PasswordRules {
public:
    explicit PasswordRules(const config::ConfigState& state) : state_(state) {}

    // "&Run..." and "&Clear Run list": "Apply to Run" on.
    bool runAsks() const;
    // "Sh&utdown", "Re&start Windows", "Re&boot System": "Apply to Shutdown" on.
    bool shutdownAsks() const;
    // The exit of the bar: "Apply to Exit Nuvolar" on.
    bool exitAsks() const;
    // The reminder text, the reminder colour and the bar's font: "Apply to
    // Exit Nuvolar" is available (enabled), whether it is on or off. The
    // setup dialog enables the password switches exactly while it last saw
    // a master password, so this follows that.
    bool deskSettingsAsk() const;
    // "Se&tup...": always, unless the setup window is already shown.
    bool setupAsks(bool setupShown) const;
    // A Start-menu entry chosen from the menu: its own "Use Password" flag.
    bool entryAsks(bool usePassword) const;
    // What replaces, writes out or adds to the whole configuration ("&Load...",
    // "&Save...", the import of installed applications, a load another
    // program's change asks for): "General Protection" on. The remote setup
    // request is "Se&tup...", whose rule asks whenever a password is set.
    bool configurationAsks() const;

private:
    bool passwordSet() const;
    bool passwordSetAnd(config::Option option) const;

    const config::ConfigState& state_;
};

}  // namespace nuvolar::dialogs
