/*
 * Runs the built tool named by NUVOLAR_CFG_BINARY as a separate process and checks what its user
 * would see: exit code, both output streams and the files left behind. Each test prepares files in
 * its own TempDir, calls runTool() with a shell argument string and compares the results. Where
 * exact file contents matter, scrambleBuffer() is called in the test process to make or read a
 * scrambled file without the tool. The expected exit codes are 0 for success, 1 for a file that
 * cannot be used or is damaged, and 2 for a wrong command line.
 */
#include "config/Scrambler.h"
#include "platform/FileInUse.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>

using nuvolar::testing::readFile;
using nuvolar::testing::TempDir;
using nuvolar::testing::writeFile;

namespace {

struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs the real tool; arguments are quoted for /bin/sh by the test itself.
ToolRun runTool(const std::string& arguments, const TempDir& dir)
{
    // The pipe carries standard output alone, so standard error goes to a file, emptied anew by
    // each run. This takes the name stderr.txt in every test's directory.
    const auto errFile = dir / "stderr.txt";
    const std::string command = std::string(NUVOLAR_CFG_BINARY) + " " + arguments + " 2>" + errFile.string();
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    // fread returns 0 once the tool has closed its output. Reading to that point before pclose
    // keeps a long output from blocking the tool on a full pipe.
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), got);
    }
    // pclose waits for the end of the command, so the error file is complete when it is read
    // below.
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out, readFile(errFile)};
}

// Single quotes keep spaces and other special characters from the shell; the path itself must not
// hold a single quote.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(NuvolarCfg, ScrambleUnscrambleAndCatRoundTrip)
{
    TempDir dir;
    writeFile(dir / "plain.ini", "[info]\nversion=1.10\n");
    EXPECT_EQ(runTool("scramble " + quoted(dir / "plain.ini") + " " + quoted(dir / "a.cfg"), dir).exitCode, 0);
    // Without this check a scramble that merely copied its input would pass the rest of the round
    // trip.
    EXPECT_NE(readFile(dir / "a.cfg"), readFile(dir / "plain.ini"));
    EXPECT_EQ(runTool("cat " + quoted(dir / "a.cfg"), dir).out, "[info]\nversion=1.10\n");
    EXPECT_EQ(runTool("unscramble " + quoted(dir / "a.cfg") + " " + quoted(dir / "back.ini"), dir).exitCode, 0);
    EXPECT_EQ(readFile(dir / "back.ini"), "[info]\nversion=1.10\n");
}

TEST(NuvolarCfg, GetAndSetWorkThroughTheEngineOnScrambledAndPlainFiles)
{
    TempDir dir;
    const auto cfg = quoted(dir / "n.cfg");
    EXPECT_EQ(runTool("set " + cfg + " opt 'Show Time' 0", dir).exitCode, 0);
    // The file did not exist before the first set. OPT must find the section written as opt, so
    // the text below has one section, in its first spelling.
    EXPECT_EQ(runTool("set " + cfg + " OPT rem 'Call Anna'", dir).exitCode, 0);
    EXPECT_EQ(runTool("get " + cfg + " opt 'show time'", dir).out, "0\n");
    // The argument after the key is what get prints when the key is not there.
    EXPECT_EQ(runTool("get " + cfg + " opt missing fallback", dir).out, "fallback\n");
    std::string plain = readFile(dir / "n.cfg");
    nuvolar::config::scrambleBuffer(plain, nuvolar::config::ScrambleDirection::Unscramble);
    EXPECT_EQ(plain, "[opt]\nShow Time=0\nrem=Call Anna\n");

    writeFile(dir / "system.ini", "[boot]\nshell=progman.exe\n");
    const auto ini = quoted(dir / "system.ini");
    // The key starts with a semicolon, which must not make its line a comment: get has to find it
    // again, in any case. The option is accepted before the command as well as after it.
    EXPECT_EQ(runTool("--plain set " + ini + " boot ';~shell' progman.exe", dir).exitCode, 0);
    EXPECT_EQ(runTool("get --plain " + ini + " BOOT ';~SHELL'", dir).out, "progman.exe\n");
    EXPECT_EQ(readFile(dir / "system.ini"), "[boot]\nshell=progman.exe\n;~shell=progman.exe\n");
}

struct BadUse {
    // The name becomes part of the test's name, so it must be unique and made of letters, digits
    // or underscores. DIR in the arguments stands for the test's directory.
    const char* name;
    const char* arguments;
    int exitCode;
};

class NuvolarCfgErrors : public ::testing::TestWithParam<BadUse> {};

TEST_P(NuvolarCfgErrors, ExplainInOneLineAndExitWithTheRightCode)
{
    TempDir dir;
    writeFile(dir / "keep.cfg", "untouched");
    std::string arguments = GetParam().arguments;
    // The search starts from the front each time, so a case may name DIR twice, as missing_input
    // does; the path put in must not contain DIR itself.
    for (auto at = arguments.find("DIR"); at != std::string::npos; at = arguments.find("DIR")) {
        arguments.replace(at, 3, dir.path().string());
    }
    const ToolRun run = runTool(arguments, dir);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the message begins with the prefix.
    EXPECT_EQ(run.err.rfind("nuvolar-cfg: ", 0), 0u) << run.err;
    // Several cases name keep.cfg as their output, so a command that fails must not have emptied
    // or changed it first.
    EXPECT_EQ(readFile(dir / "keep.cfg"), "untouched");
}

// Code 2 also covers names an INI line cannot carry: key k=v with value v would be written k=v=v
// and read back as key k with value v=v. /dev/zero never ends, so a tool that tried to read it
// whole would not return.
INSTANTIATE_TEST_SUITE_P(Cases, NuvolarCfgErrors,
                         ::testing::Values(BadUse{"no_command", "", 2}, BadUse{"unknown_command", "frobnicate x", 2},
                                           BadUse{"unknown_option", "--nope get a b c", 2},
                                           BadUse{"too_few", "get DIR/keep.cfg opt", 2},
                                           BadUse{"too_many", "scramble a b c", 2},
                                           BadUse{"missing_input", "unscramble DIR/absent.cfg DIR/keep.cfg", 1},
                                           BadUse{"missing_file", "get DIR/absent.cfg opt key", 1},
                                           BadUse{"unwritable_output", "set DIR/no/such/dir.cfg opt k v", 1},
                                           BadUse{"section_with_bracket", "set DIR/keep.cfg 'a]b' k v", 2},
                                           BadUse{"key_with_equals", "set DIR/keep.cfg opt 'k=v' v", 2},
                                           BadUse{"empty_key", "set DIR/keep.cfg opt '' v", 2},
                                           BadUse{"device", "cat /dev/zero", 1},
                                           BadUse{"directory", "get DIR opt key", 1},
                                           BadUse{"device_as_input", "scramble /dev/zero DIR/keep.cfg", 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// "--" ends the options, so a value, section or key may look like one.
TEST(NuvolarCfg, DoubleDashEndsTheOptions)
{
    TempDir dir;
    const auto cfg = quoted(dir / "n.cfg");
    EXPECT_EQ(runTool("set " + cfg + " opt rem -- --plain", dir).exitCode, 0);
    EXPECT_EQ(runTool("set -- " + cfg + " opt --help -h", dir).exitCode, 0);
    // Here --plain still counts as an option and cat as the command: exit 1 blames the absent
    // file, where 2 would mean that the command line was refused.
    EXPECT_EQ(runTool("--plain -- cat " + quoted(dir / "absent"), dir).exitCode, 1);
    EXPECT_EQ(runTool("get " + cfg + " opt rem", dir).out, "--plain\n");
    EXPECT_EQ(runTool("get " + cfg + " opt -- --help", dir).out, "-h\n");
}

// A FIFO is refused at once instead of waiting for a writer, and a file
// far larger than any configuration is not read.
TEST(NuvolarCfg, SpecialAndHugeFilesAreRefused)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo.cfg").c_str(), 0600), 0);
    writeFile(dir / "huge.cfg", "");
    // Growing an empty file gives it 17 MB in size, just over the 16 MB limit in the message
    // below, without writing that much data.
    std::filesystem::resize_file(dir / "huge.cfg", 17u * 1024u * 1024u);
    for (const char* command : {"cat", "show"}) {
        for (const char* name : {"fifo.cfg", "huge.cfg"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            const ToolRun run = runTool(std::string(command) + " " + quoted(dir / name), dir);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err.find((dir / name).string()), std::string::npos) << run.err;
        }
    }
    const ToolRun fifo = runTool("set " + quoted(dir / "fifo.cfg") + " opt k v", dir);
    EXPECT_EQ(fifo.exitCode, 1);
    EXPECT_NE(fifo.err.find("not a regular file"), std::string::npos) << fifo.err;
    const ToolRun huge = runTool("get " + quoted(dir / "huge.cfg") + " opt k", dir);
    EXPECT_NE(huge.err.find("larger than 16 MB"), std::string::npos) << huge.err;
}

unsigned modeOf(const std::filesystem::path& file)
{
    // lstat looks at a link itself, not at its target. A missing file gives 0, which differs from
    // the modes expected below, so the comparison fails.
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::string scrambled(std::string plain)
{
    nuvolar::config::scrambleBuffer(plain, nuvolar::config::ScrambleDirection::Scramble);
    return plain;
}

// An output that is no regular file, or the input itself, is refused with
// exit 1 and left as it was; a link is followed and stays a link.
TEST(NuvolarCfg, WritesOnlyRegularFilesAndNeverItsOwnInput)
{
    TempDir dir;
    writeFile(dir / "in.cfg", scrambled("[info]\nversion=1.10\n"));
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("missing", dir / "dangling");
    // Through this link the input and output have different names but are one file, so the
    // "itself" case for alias.cfg cannot be met by comparing paths.
    std::filesystem::create_symlink("in.cfg", dir / "alias.cfg");
    struct Case {
        std::string arguments;
        const char* says;
    };
    const Case cases[] = {
        {"unscramble " + quoted(dir / "in.cfg") + " /dev/full", "a device"},
        {"unscramble " + quoted(dir / "in.cfg") + " " + quoted(dir / "fifo"), "a FIFO"},
        {"unscramble " + quoted(dir / "in.cfg") + " " + quoted(dir.path()), "a folder"},
        {"unscramble " + quoted(dir / "in.cfg") + " " + quoted(dir / "dangling"), "which does not exist"},
        {"scramble " + quoted(dir / "in.cfg") + " " + quoted(dir / "in.cfg"), "itself"},
        {"unscramble " + quoted(dir / "in.cfg") + " " + quoted(dir / "alias.cfg"), "itself"},
        {"set " + quoted(dir / "dangling") + " opt rem x", "which does not exist"},
    };
    const std::string before = readFile(dir / "in.cfg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool(c.arguments, dir);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_EQ(readFile(dir / "in.cfg"), before);
    // An output replaced by renaming a new file over it would have become a regular file, so the
    // kinds are checked as well as the messages.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling"));

    // A link with an existing target is accepted: the new value must appear in in.cfg while
    // alias.cfg remains a link.
    ASSERT_EQ(runTool("set " + quoted(dir / "alias.cfg") + " opt rem linked", dir).exitCode, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "alias.cfg"));
    EXPECT_EQ(runTool("get " + quoted(dir / "in.cfg") + " opt rem", dir).out, "linked\n");
}

// A plain copy takes a file's mode, but never opens the master password's
// check value to other users; a new file is private.
TEST(NuvolarCfg, ACopyHoldingTheMasterPasswordIsNeverReadableByOthers)
{
    TempDir dir;
    writeFile(dir / "secret.cfg", scrambled("[info]\nversion=1.10\n[Pass]\nPass=$argon2id$v=19$m=1\n"));
    writeFile(dir / "open.cfg", scrambled("[info]\nversion=1.10\n[Pass]\nPass=\n"));
    for (const char* name : {"shared-secret.txt", "shared-open.txt"}) {
        // The targets exist beforehand, and chmod sets 0644 whatever the umask is, so the modes
        // below show what the tool kept or changed.
        writeFile(dir / name, "");
        ::chmod((dir / name).c_str(), 0644);
    }
    const ToolRun secret =
        runTool("unscramble " + quoted(dir / "secret.cfg") + " " + quoted(dir / "shared-secret.txt"), dir);
    EXPECT_EQ(secret.exitCode, 0);
    // The Pass key has a value here, so 0644 is cut to 0600 and the tool says so. In open.cfg it
    // has none, so 0644 stays and nothing is reported.
    EXPECT_EQ(modeOf(dir / "shared-secret.txt"), 0600u);
    EXPECT_NE(secret.err.find("now 0600"), std::string::npos) << secret.err;
    const ToolRun open = runTool("unscramble " + quoted(dir / "open.cfg") + " " + quoted(dir / "shared-open.txt"), dir);
    EXPECT_EQ(modeOf(dir / "shared-open.txt"), 0644u);
    EXPECT_EQ(open.err, "");
    EXPECT_EQ(runTool("unscramble " + quoted(dir / "open.cfg") + " " + quoted(dir / "new.txt"), dir).exitCode, 0);
    EXPECT_EQ(modeOf(dir / "new.txt"), 0600u);
}

// `check` tells a whole configuration from a cut one; every write of a
// configuration leaves a key that matches.
TEST(NuvolarCfg, ChecksAConfigurationAndKeepsItsKeyRight)
{
    TempDir dir;
    const auto cfg = quoted(dir / "n.cfg");
    // Scrambled without the tool, this file has no check key yet; check accepts it but mentions
    // that. The set below adds the key, and the answer becomes "whole".
    writeFile(dir / "n.cfg", scrambled("[info]\nversion=1.10\n[opt]\nrem=old\n"));
    ToolRun run = runTool("check " + cfg, dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("no check key"), std::string::npos) << run.out;

    ASSERT_EQ(runTool("set " + cfg + " opt rem new", dir).exitCode, 0);
    run = runTool("check " + cfg, dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, (dir / "n.cfg").string() + ": whole\n");

    ASSERT_EQ(runTool("unscramble " + cfg + " " + quoted(dir / "n.ini"), dir).exitCode, 0);
    // The added line makes the key copied along from n.cfg stale. The check after scrambling
    // passes only if scramble computes the key again.
    writeFile(dir / "n.ini", readFile(dir / "n.ini") + "added=by hand\n");
    ASSERT_EQ(runTool("scramble " + quoted(dir / "n.ini") + " " + cfg, dir).exitCode, 0);
    EXPECT_EQ(runTool("check " + cfg, dir).exitCode, 0) << "scrambling a configuration writes its key anew";

    const std::string bytes = readFile(dir / "n.cfg");
    // Losing the last four bytes is enough for check to fail, with exit 1 and its message on
    // standard error.
    writeFile(dir / "cut.cfg", bytes.substr(0, bytes.size() - 4));
    run = runTool("check " + quoted(dir / "cut.cfg"), dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "nuvolar-cfg: " + (dir / "cut.cfg").string() + " is damaged or incomplete\n");
}

TEST(NuvolarCfg, HelpListsTheCommands)
{
    TempDir dir;
    // Help that was asked for goes to standard output with exit 0, unlike the misuse cases, which
    // explain on standard error.
    const ToolRun run = runTool("--help", dir);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* command : {"scramble", "unscramble", "cat", "get", "set", "show", "check", "--plain"}) {
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
    }
}

}  // namespace

namespace {

// A running bar marks the file it uses; changing that file warns, on
// standard error, that the bar will notice.
TEST(NuvolarCfg, WarnsWhenARunningBarUsesTheFile)
{
    TempDir dir;
    const auto cfg = quoted(dir / "n.cfg");
    ASSERT_EQ(runTool("set " + cfg + " opt rem one", dir).exitCode, 0);
    // With no mark on the file the same command is silent, so the warning below comes from the
    // mark.
    EXPECT_EQ(runTool("set " + cfg + " opt rem two", dir).err, "");

    // The test process plays the running bar: it marks the file, and the tool, a separate process,
    // has to notice. The warning does not stop the write, as exit 0 and the value three show.
    nuvolar::platform::InUseMark bar;
    bar.mark(dir / "n.cfg");
    const ToolRun run = runTool("set " + cfg + " opt rem three", dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("warning: a running Nuvolar uses " + (dir / "n.cfg").string()), std::string::npos)
        << run.err;
    EXPECT_EQ(runTool("get " + cfg + " opt rem", dir).out, "three\n");
}

}  // namespace
