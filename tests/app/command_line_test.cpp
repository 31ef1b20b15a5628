// The bar's command line: its own "--" options, "--" ending them, the
// words Qt gets and the programs the bar starts.
#include "app/commandline/CommandLine.h"
#include "app/commandline/CommandLineAnswers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nuvolar::app {
namespace {

using Action = CommandLine::Action;
using platform::RemoteCommand;
using Words = std::vector<std::string>;

// The command and error have defaults so that a plain case can stop after its parameters. For
// help, version and refusal the Qt words and parameters are left empty and not compared.
struct ParseCase {
    const char* name;
    Words words;
    Action action;
    Words qtWords;
    QStringList parameters;  // with Qt leaving every word it got
    std::optional<RemoteCommand> command = std::nullopt;
    std::string error = {};
};

class CommandLineParsing : public ::testing::TestWithParam<ParseCase> {};

// Runs once for each case below; the parser takes plain words, so no application object is needed.
TEST_P(CommandLineParsing, SplitsTheWordsAsTheBarTakesThem)
{
    const ParseCase& c = GetParam();
    const CommandLine line = CommandLine::parse(c.words);
    EXPECT_EQ(line.action(), c.action);
    EXPECT_EQ(line.command(), c.command);
    EXPECT_EQ(line.error(), c.error);
    // The other actions end without handing words to Qt, so their lists have no meaning to check.
    if (c.action == Action::StartBar || c.action == Action::SendToRunningBar) {
        EXPECT_EQ(line.qtWords(), c.qtWords);
        // Stands in for a Qt that consumes nothing. Word 0 is the program's name and no parameter,
        // hence the start at 1.
        QStringList leftByQt;
        for (std::size_t i = 1; i < line.qtWords().size(); ++i)
            leftByQt.append(QString::fromStdString(line.qtWords()[i]));
        // The words left by Qt come first, then those after "--". For "xterm -- --help" Qt sees
        // just xterm, and the result is xterm, --help.
        EXPECT_EQ(line.parameters(leftByQt), c.parameters);
    }
}

// The cases fix an order of precedence: an unknown option is refused even beside --help, and
// --help wins over a request such as --run. The first "--" ends the options and disappears; a
// later one is an ordinary word. A request may stand beside Qt's options, but not beside another
// request or programs after "--".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParsing,
    ::testing::Values(
        ParseCase{"nothing", {"nuvolar"}, Action::StartBar, {"nuvolar"}, {}},
        ParseCase{"programs and Qt's options go to Qt",
                  {"/usr/bin/nuvolar", "-style", "fusion", "xterm", "-e"},
                  Action::StartBar,
                  {"/usr/bin/nuvolar", "-style", "fusion", "xterm", "-e"},
                  {"-style", "fusion", "xterm", "-e"}},
        ParseCase{"words after -- stay as they are and never reach Qt",
                  {"nuvolar", "xterm", "--", "--help", "-display", "--"},
                  Action::StartBar,
                  {"nuvolar", "xterm"},
                  {"xterm", "--help", "-display", "--"}},
        ParseCase{"help wins over everything", {"nuvolar", "xterm", "--run", "--help"}, Action::ShowHelp, {}, {}},
        ParseCase{"version", {"nuvolar", "--version", "--", "x"}, Action::ShowVersion, {}, {}},
        ParseCase{"a request to the running bar",
                  {"nuvolar", "-display", ":3", "--menu"},
                  Action::SendToRunningBar,
                  {"nuvolar", "-display", ":3"},
                  {"-display", ":3"},
                  RemoteCommand::OpenStartMenu},
        ParseCase{"run", {"nuvolar", "--run"}, Action::SendToRunningBar, {"nuvolar"}, {}, RemoteCommand::OpenRunDialog},
        ParseCase{"unknown option, even beside --help",
                  {"nuvolar", "--help", "--bogus"},
                  Action::Refuse,
                  {},
                  {},
                  std::nullopt,
                  "unknown option --bogus"},
        ParseCase{"a Qt option spelled with two dashes is not Qt's",
                  {"nuvolar", "--display", ":1"},
                  Action::Refuse,
                  {},
                  {},
                  std::nullopt,
                  "unknown option --display"},
        ParseCase{"two requests",
                  {"nuvolar", "--run", "--menu"},
                  Action::Refuse,
                  {},
                  {},
                  std::nullopt,
                  "--run stands alone on the command line"},
        ParseCase{"a request with programs after --",
                  {"nuvolar", "--menu", "--", "xterm"},
                  Action::Refuse,
                  {},
                  {},
                  std::nullopt,
                  "--menu stands alone on the command line"}));

// An empty status means that nothing was answered and the caller goes on to the bar or to the
// running one.
TEST(CommandLineAnswers, OnlyTheLinesThatNeedNoBarAreAnswered)
{
    // Help and version go to the output with status 0, a refusal goes to the error stream with the
    // usage status, and the remaining lines must write to neither.
    const struct {
        Words words;
        std::optional<int> status;
        bool toOut;
        bool toErr;
    } cases[] = {
        {{"nuvolar", "--help"}, 0, true, false},
        {{"nuvolar", "--version"}, 0, true, false},
        {{"nuvolar", "--bogus"}, kUsageErrorStatus, false, true},
        {{"nuvolar", "xterm"}, std::nullopt, false, false},
        {{"nuvolar", "--menu"}, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        // New streams for each case, so that the text of an earlier one can't pass for an answer.
        std::ostringstream out, err;
        EXPECT_EQ(answerWithoutBar(CommandLine::parse(c.words), out, err), c.status);
        EXPECT_EQ(!out.str().empty(), c.toOut);
        EXPECT_EQ(!err.str().empty(), c.toErr);
    }
}

TEST(CommandLineAnswers, TheDisplayCheckFollowsQtsPlatformAndDisplay)
{
    // A missing or empty platform counts as X, and of a value such as "xcb:nograb" just the name
    // before the colon decides.
    const CommandLine plain = CommandLine::parse({"nuvolar"});
    EXPECT_TRUE(opensXDisplay(plain, nullptr));
    EXPECT_TRUE(opensXDisplay(plain, ""));
    EXPECT_TRUE(opensXDisplay(plain, "xcb:nograb"));
    EXPECT_FALSE(opensXDisplay(plain, "offscreen:configfile=x.json"));
    // The -platform option beats the second argument, in both directions.
    EXPECT_FALSE(opensXDisplay(CommandLine::parse({"nuvolar", "-platform", "offscreen"}), "xcb"));
    EXPECT_TRUE(opensXDisplay(CommandLine::parse({"nuvolar", "-platform", "xcb"}), "offscreen"));

    // Here too the option wins: "-display :7" against ":4" gives ":7". Without the option the
    // second argument is used, and null becomes an empty string.
    EXPECT_EQ(displayToOpen(plain, ":4"), ":4");
    EXPECT_EQ(displayToOpen(plain, nullptr), "");
    EXPECT_EQ(displayToOpen(CommandLine::parse({"nuvolar", "-display", ":7", "x"}), ":4"), ":7");
}

}  // namespace
}  // namespace nuvolar::app
