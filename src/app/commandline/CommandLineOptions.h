#pragma once

#include "platform/SingleInstance.h"

#include <span>
#include <string_view>

namespace nuvolar::app {

// What one of the bar's own options does.
enum class OptionAction { ShowHelp, ShowVersion, SendToRunningBar };

// One option of the bar's command line, as the parser takes it and the
// usage lists it.
struct CommandLineOption {
    const char* name;         // "--help"
    const char* description;  // one line of the usage
    OptionAction action;
    // SendToRunningBar: what the running bar is asked, and what for (for
    // the message when no bar runs: "... to open its Start menu").
    platform::RemoteCommand command = platform::RemoteCommand::OpenStartMenu;
    const char* purpose = "";
};

// The options, in the order the usage lists them.
std::span<const CommandLineOption> commandLineOptions();

// The option named `name` exactly; nullptr when the bar has none of that name.
const CommandLineOption* findCommandLineOption(std::string_view name);

// The option that asks the running bar for `command`.
const CommandLineOption& optionSending(platform::RemoteCommand command);

}  // namespace nuvolar::app
