/*
 * Sorts the words of a command line and settles on one action. parse() separates the bar's own
 * options, the words for Qt and the words after "--", then picks help, version, a request to the
 * running bar, a refusal or a plain start. An unknown option ends parsing at once, so it wins even
 * over an earlier --help. The const methods then read the stored words: parameters() joins what Qt
 * left with the later words, and qtOptionValue() searches Qt's share.
 */
#include "app/commandline/CommandLine.h"

#include "app/commandline/CommandLineOptions.h"

#include <utility>

namespace nuvolar::app {

namespace {

constexpr const char* kEndOfOptions = "--";
constexpr const char* kDefaultName = "nuvolar";

// The size test keeps the bare "--" from counting as an option.
bool isOwnOption(const std::string& word) { return word.size() > 2 && word.starts_with("--"); }

std::string fileNamePart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CommandLine CommandLine::parse(std::vector<std::string> words)
{
    CommandLine line;
    line.qtWords_.push_back(words.empty() ? std::string(kDefaultName) : words.front());
    line.programName_ = fileNamePart(line.qtWords_.front());
    // An empty first word, or a path that ends in a slash, leaves no file name.
    if (line.programName_.empty()) line.programName_ = kDefaultName;
    std::vector<const CommandLineOption*> given;
    std::size_t i = 1;
    for (; i < words.size() && words[i] != kEndOfOptions; ++i) {
        if (!isOwnOption(words[i])) {
            line.qtWords_.push_back(std::move(words[i]));
        } else if (const CommandLineOption* option = findCommandLineOption(words[i])) {
            given.push_back(option);
        } else {
            line.action_ = Action::Refuse;
            line.error_ = "unknown option " + words[i];
            return line;
        }
    }
    // The first ++i steps over "--" itself; without one, i is already past the last word and
    // nothing is added.
    for (++i; i < words.size(); ++i) line.afterOptions_.push_back(std::move(words[i]));

    // --help and --version answer whatever else the line holds.
    for (const OptionAction wins : {OptionAction::ShowHelp, OptionAction::ShowVersion}) {
        // Help is looked for first, so "--version --help" shows the help.
        for (const CommandLineOption* option : given) {
            if (option->action != wins) continue;
            line.action_ = wins == OptionAction::ShowHelp ? Action::ShowHelp : Action::ShowVersion;
            return line;
        }
    }
    if (given.empty()) return line;
    // A request to the running bar stands alone: nothing else would be done
    // with the other words.
    if (given.size() > 1 || !line.afterOptions_.empty()) {
        // Repeats count as well: "--menu --menu" is refused, with the first option named in the
        // error.
        line.action_ = Action::Refuse;
        line.error_ = standsAloneError(given.front()->name);
        return line;
    }
    line.action_ = Action::SendToRunningBar;
    line.command_ = given.front()->command;
    return line;
}

std::string CommandLine::standsAloneError(const char* option)
{
    return std::string(option) + " stands alone on the command line";
}

QStringList CommandLine::parameters(const QStringList& leftByQt) const
{
    QStringList all = leftByQt;
    for (const std::string& word : afterOptions_) all.append(QString::fromLocal8Bit(word));
    return all;
}

std::optional<std::string> CommandLine::qtOptionValue(const char* option) const
{
    std::optional<std::string> value;
    // Stopping one word early means an option in last place has no value.
    for (std::size_t i = 1; i + 1 < qtWords_.size(); ++i) {
        if (qtWords_[i] == option) value = qtWords_[i + 1];
    }
    return value;
}

}  // namespace nuvolar::app
