#pragma once

#include "platform/SingleInstance.h"

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace nuvolar::app {

// The bar's command line, read before anything else: before Qt, so that
// --help, --version and a wrong option answer without a display.
//
// Words that begin with "--" are the bar's own options (CommandLineOptions),
// up to the word "--", which ends them. The other words before it go to Qt,
// which takes its own options (-display NAME, -style NAME, ...) and leaves
// the rest; what Qt leaves, followed by every word after "--" as it is, are
// the programs and documents the bar starts.
class CommandLine {
public:
    enum class Action {
        StartBar,          // run the bar (its parameters may be none)
        ShowHelp,          // print the usage, exit 0
        ShowVersion,       // print the versions, exit 0
        SendToRunningBar,  // ask the running bar for command(), exit 0 or 1
        Refuse,            // say error() and print the usage on stderr, exit 2
    };

    // `words`: the whole command line, the program's own name first.
    static CommandLine parse(std::vector<std::string> words);

    Action action() const { return action_; }
    // SendToRunningBar: what the running bar is asked.
    std::optional<platform::RemoteCommand> command() const { return command_; }
    // Refuse: what is wrong, as one line without the program's name.
    const std::string& error() const { return error_; }
    // The file name the program was called by, for its messages.
    const std::string& programName() const { return programName_; }
    // The error of a request to the running bar that came with other words.
    static std::string standsAloneError(const char* option);

    // What Qt gets: the program's name and the words before "--" that are
    // not the bar's options.
    const std::vector<std::string>& qtWords() const { return qtWords_; }
    // The programs and documents to start: `leftByQt` (the arguments Qt
    // left, without the program's name), then the words after "--".
    QStringList parameters(const QStringList& leftByQt) const;

    // The word after Qt's option `option` ("-display"), the last one if it
    // is given more than once; nothing when it is not given.
    std::optional<std::string> qtOptionValue(const char* option) const;

private:
    Action action_ = Action::StartBar;
    std::optional<platform::RemoteCommand> command_;
    std::string error_;
    std::string programName_;
    std::vector<std::string> qtWords_;
    std::vector<std::string> afterOptions_;
};

}  // namespace nuvolar::app
