#include "config/Scrambler.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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
    const auto errFile = dir / "stderr.txt";
    const std::string command = std::string(NUVOLAR_CFG_BINARY) + " " + arguments + " 2>" + errFile.string();
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out, readFile(errFile)};
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(NuvolarCfg, ScrambleUnscrambleAndCatRoundTrip)
{
    TempDir dir;
    writeFile(dir / "plain.ini", "[info]\nversion=1.10\n");
    EXPECT_EQ(runTool("scramble " + quoted(dir / "plain.ini") + " " + quoted(dir / "a.cfg"), dir).exitCode, 0);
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
    EXPECT_EQ(runTool("set " + cfg + " OPT rem 'Call Anna'", dir).exitCode, 0);
    EXPECT_EQ(runTool("get " + cfg + " opt 'show time'", dir).out, "0\n");
    EXPECT_EQ(runTool("get " + cfg + " opt missing fallback", dir).out, "fallback\n");
    std::string plain = readFile(dir / "n.cfg");
    nuvolar::config::scrambleBuffer(plain, nuvolar::config::ScrambleDirection::Unscramble);
    EXPECT_EQ(plain, "[opt]\nShow Time=0\nrem=Call Anna\n");

    writeFile(dir / "system.ini", "[boot]\nshell=progman.exe\n");
    const auto ini = quoted(dir / "system.ini");
    EXPECT_EQ(runTool("--plain set " + ini + " boot ';~shell' progman.exe", dir).exitCode, 0);
    EXPECT_EQ(runTool("get --plain " + ini + " BOOT ';~SHELL'", dir).out, "progman.exe\n");
    EXPECT_EQ(readFile(dir / "system.ini"), "[boot]\nshell=progman.exe\n;~shell=progman.exe\n");
}

struct BadUse {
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
    for (auto at = arguments.find("DIR"); at != std::string::npos; at = arguments.find("DIR")) {
        arguments.replace(at, 3, dir.path().string());
    }
    const ToolRun run = runTool(arguments, dir);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("nuvolar-cfg: ", 0), 0u) << run.err;
    EXPECT_EQ(readFile(dir / "keep.cfg"), "untouched");
}

INSTANTIATE_TEST_SUITE_P(Cases, NuvolarCfgErrors,
                         ::testing::Values(BadUse{"no_command", "", 2}, BadUse{"unknown_command", "frobnicate x", 2},
                                           BadUse{"unknown_option", "--nope get a b c", 2},
                                           BadUse{"too_few", "get DIR/keep.cfg opt", 2},
                                           BadUse{"too_many", "scramble a b c", 2},
                                           BadUse{"missing_input", "unscramble DIR/absent.cfg DIR/keep.cfg", 1},
                                           BadUse{"missing_file", "get DIR/absent.cfg opt key", 1},
                                           BadUse{"unwritable_output", "set DIR/no/such/dir.cfg opt k v", 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(NuvolarCfg, HelpListsTheCommands)
{
    TempDir dir;
    const ToolRun run = runTool("--help", dir);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* command : {"scramble", "unscramble", "cat", "get", "set", "show", "--plain"}) {
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
    }
}

}  // namespace
