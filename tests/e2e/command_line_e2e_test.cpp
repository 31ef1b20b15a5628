// The program's command line where no X server can be reached: --help,
// --version and a wrong option answer without one, and a start without a
// display says so and ends with 1 instead of aborting.
#include "ProbeScreen.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

// One finished run. A status of -1 means that the shell itself did not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class CommandLineWithoutX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
    }

    // The program run with `words` in an environment of its own, no DISPLAY
    // among it unless `display` names one.
    Outcome run(const std::string& words, const std::string& display = {}) const
    {
        // Several runs in one test reuse these two files; the shell's redirection empties them
        // each time, so each outcome holds its own output only.
        const fs::path out = dir / "out", err = dir / "err";
        // env -i drops the caller's variables, so a DISPLAY set where the tests run cannot leak
        // in.
        std::string command = "env -i PATH=/usr/bin:/bin HOME='" + dir.path().string() + "' NUVOLAR_HOME='" +
                              (dir / "home").string() + "' XDG_RUNTIME_DIR='" + dir.path().string() + "'";
        // Left out altogether when empty, rather than set to an empty value.
        if (!display.empty()) command += " DISPLAY=" + display;
        // The words go in unquoted for the shell to split: "-display :7986 xterm" arrives as three
        // arguments.
        command += std::string(" ") + kBinary + " " + words + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        // A program that aborts gives -1 or the shell's 128 plus the signal number (134 for
        // SIGABRT), so it cannot pass for the 0, 1 or 2 the tests expect.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::readFile(out), testing::readFile(err)};
    }

    // Inside nuvolar, testing:: is the project's own namespace, hence the leading :: on gtest's.
    testing::TempDir dir;
};

TEST_F(CommandLineWithoutX, HelpPrintsTheUsageAndEndsWithZero)
{
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    EXPECT_TRUE(help.out.starts_with("Usage: nuvolar [QT-OPTION...] [PROGRAM-OR-DOCUMENT...] [-- WORD...]\n"))
        << help.out;
    for (const char* part : {"--help", "--version", "--menu | --run", "NUVOLAR_HOME", "DISPLAY", "XDG_DATA_DIRS",
                             "nuvolar.cfg", "/etc/xdg/nuvolar/nuvolar.cfg"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
    // run() names this folder as NUVOLAR_HOME without creating it, so its presence would mean that
    // the program did more than print.
    EXPECT_FALSE(fs::exists(dir / "home")) << "no bar started";
}

TEST_F(CommandLineWithoutX, VersionPrintsTheProductAndTheBuild)
{
    const Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.err.empty()) << version.err;
    EXPECT_TRUE(version.out.starts_with("Nuvolar 1.10\nbuild 1.10")) << version.out;
    EXPECT_NE(version.out.find(", Qt 6."), std::string::npos) << version.out;
}

TEST_F(CommandLineWithoutX, AWrongLineGivesTheUsageOnStandardErrorAndTwo)
{
    // An unknown option is refused after a program name too, and --menu is refused both with words
    // after "--" and with --run.
    const struct {
        const char* words;
        const char* error;
    } cases[] = {
        {"--bogus", "nuvolar: unknown option --bogus\n"},
        {"xterm --bogus", "nuvolar: unknown option --bogus\n"},
        {"--menu -- xterm", "nuvolar: --menu stands alone on the command line\n"},
        {"--menu --run", "nuvolar: --menu stands alone on the command line\n"},
    };
    for (const auto& wrong : cases) {
        SCOPED_TRACE(wrong.words);
        const Outcome outcome = run(wrong.words);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_TRUE(outcome.out.empty()) << outcome.out;
        // The error line must come first with the usage directly after it; the rest of the usage
        // is left open.
        EXPECT_TRUE(outcome.err.starts_with(std::string(wrong.error) + "Usage: nuvolar ")) << outcome.err;
    }
}

TEST_F(CommandLineWithoutX, WithoutADisplayTheBarSaysSoAndEndsWithOne)
{
    // The display comes from DISPLAY, from -display, or from neither; the message quotes the name
    // that was tried, or "" when there was none.
    const struct {
        const char* words;
        std::string display;
        const char* said;
    } cases[] = {
        {"", "", "nuvolar: cannot open the X display \"\" (is DISPLAY set?)\n"},
        {"", ":7987", "nuvolar: cannot open the X display \":7987\" (is DISPLAY set?)\n"},
        {"-display :7986 xterm", "", "nuvolar: cannot open the X display \":7986\" (is DISPLAY set?)\n"},
        {"--menu", "", "nuvolar: cannot open the X display \"\" (is DISPLAY set?)\n"},
    };
    for (const auto& start : cases) {
        // The brackets make a std::string first; two plain character pointers cannot be added.
        SCOPED_TRACE(start.words + (" on " + start.display));
        const Outcome outcome = run(start.words, start.display);
        EXPECT_EQ(outcome.status, 1) << "no abort, no Qt message: " << outcome.err;
        // Compares the whole of standard error, so one extra line from Qt would fail the test.
        EXPECT_EQ(outcome.err, start.said);
        EXPECT_TRUE(outcome.out.empty()) << outcome.out;
    }
}

}  // namespace
}  // namespace nuvolar::e2e
