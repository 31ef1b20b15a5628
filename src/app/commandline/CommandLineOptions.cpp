/*
 * Holds the one table of the bar's own options, which the parser searches by name and the usage
 * text lists in order. Rows that send a request also carry the command and its purpose, so
 * optionSending() can go back from a command to its option.
 */
#include "app/commandline/CommandLineOptions.h"

#include <algorithm>
#include <stdexcept>

namespace nuvolar::app {

namespace {

using platform::RemoteCommand;

// clang-format off
constexpr CommandLineOption kOptions[] = {
    {"--help",    "print this summary and exit",                       OptionAction::ShowHelp},
    {"--version", "print the program's and the build's version and exit", OptionAction::ShowVersion},
    {"--menu",    "the running bar opens its Start menu",              OptionAction::SendToRunningBar,
     RemoteCommand::OpenStartMenu, "open its Start menu"},
    {"--run",     "the running bar opens its Run dialog",              OptionAction::SendToRunningBar,
     RemoteCommand::OpenRunDialog, "open its Run dialog"},
    {"--setup",   "the running bar opens its setup dialog (behind its password)", OptionAction::SendToRunningBar,
     RemoteCommand::OpenSetup, "open its setup dialog"},
    {"--focus",   "the running bar takes the keyboard (Esc gives it back)", OptionAction::SendToRunningBar,
     RemoteCommand::FocusBar, "take the keyboard"},
};
// clang-format on

}  // namespace

// The table lasts as long as the program, so the span and pointers to its rows stay valid.
std::span<const CommandLineOption> commandLineOptions() { return kOptions; }

// Abbreviations are not accepted: "--men" gives nullptr.
const CommandLineOption* findCommandLineOption(std::string_view name)
{
    const auto found =
        std::find_if(std::begin(kOptions), std::end(kOptions), [name](const auto& row) { return name == row.name; });
    return found != std::end(kOptions) ? &*found : nullptr;
}

const CommandLineOption& optionSending(platform::RemoteCommand command)
{
    for (const CommandLineOption& row : kOptions) {
        // The action has to be checked too: the --help row carries the default command
        // OpenStartMenu and would otherwise be found before --menu.
        if (row.action == OptionAction::SendToRunningBar && row.command == command) return row;
    }
    // A new RemoteCommand needs a row in the table before it is passed here.
    throw std::logic_error("no command-line option sends this command");
}

}  // namespace nuvolar::app
