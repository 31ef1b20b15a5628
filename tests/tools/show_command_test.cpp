/*
 * Checks the readable summary printed by `nuvolar-cfg show` by running the built binary. One test
 * scrambles a full sample configuration in memory, writes it out and looks for fragments of the
 * report; the other covers plain input, a colour that does not convert and a missing file. Both
 * also look for what must stay out of the report: the stored password value, in either of its
 * forms.
 */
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

struct Shown {
    int exitCode;
    std::string out;
    std::string err;
};

// `options` go in front of the command word, so "--plain" and an empty string both give a valid
// command line.
Shown show(const std::string& options, const std::filesystem::path& file, const TempDir& dir)
{
    const auto errFile = dir / "stderr.txt";
    const std::string command =
        std::string(NUVOLAR_CFG_BINARY) + " " + options + " show '" + file.string() + "' 2>'" + errFile.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    return {WEXITSTATUS(status), out, readFile(errFile)};
}

// The sections share their keys: m20 is slot 0 of group 2, and its caption, command, directory and
// password mark stand in [MI], [CL], [WD] and [PS]. m22 has a command but an empty caption, which
// makes it an unused slot. FontBoth=1 comes out as bold and italic together.
const std::string kConfig =
    "[info]\nversion=1.10\n[menus]\n2=&Tools\n[MI]\ns0=Clock\nm20=Editor\nm21=-\nm22=\n00=&Help\n"
    "[CL]\ns0=xclock\nm20=gedit notes.txt\nm22=leftover\n00=/usr/share/nuvolar/nuvolar.hlp\n"
    "[WD]\nm20=/home/me/\n[PS]\nm20=1\n[RM]\ns0=1\n"
    "[opt]\ncolor=clAqua\nrem=Call Anna\nalarm=7:30 PM\nalarmmsg=Go\nFontName=Liberation Sans\nFontSize=11\n"
    "FontBoth=1\nWallpaper=/pics/sky.png\nRun0=notepad\nRun1=calc\nShow Time=0\n"
    "[Pass]\nPass=$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$ZGlnZXN0\n";

TEST(ShowCommand, SummarisesAScrambledConfiguration)
{
    TempDir dir;
    std::string scrambled = kConfig;
    nuvolar::config::scrambleBuffer(scrambled, nuvolar::config::ScrambleDirection::Scramble);
    writeFile(dir / "my.cfg", scrambled);
    const Shown shown = show("", dir / "my.cfg", dir);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const std::string& out = shown.out;
    // Fragments that span several lines also fix the order of those lines. 7:30 PM must come out
    // as 19:30:00, Run1 is listed before Run0, and General Protection shows as on without a key of
    // that name in the sample.
    for (const char* expected :
         {"Version: 1.10\n", "  StartUp\n    0. \"Clock\"\n       command: xclock\n       [minimized]\n",
          "  Group 2: \"&Tools\"\n    0. \"Editor\"\n       command: gedit notes.txt\n       directory: /home/me\n"
          "       [password]\n    1. ---- separator ----\n  Group 3 (not in use)\n",
          "  Show Time                off\n", "  General Protection       on\n",
          "Reminder: \"Call Anna\", colour clAqua\n", "Alarm: 19:30:00, message \"Go\"\n",
          "Font: Liberation Sans, 11 pt, bold, italic\n", "Wallpaper: /pics/sky.png\n",
          "Run list: 2 entries\n  calc\n  notepad\n", "Master password: set\n"}) {
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n--- in ---\n" << out;
    }
    EXPECT_EQ(out.find("leftover"), std::string::npos);  // an unused slot is not an entry
    EXPECT_EQ(out.find("argon2id"), std::string::npos);  // never the check value
}

TEST(ShowCommand, PlainFilesBadColoursAndMissingFiles)
{
    TempDir dir;
    // There is no [info] section, so the version is unknown. The bad colour must neither cut the
    // report short nor change the exit code.
    writeFile(dir / "plain.ini", "[opt]\ncolor=clPink\nrem=still shown\n[Pass]\nPass=hunter2\n");
    const Shown shown = show("--plain", dir / "plain.ini", dir);
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("Version: unknown"), std::string::npos);
    EXPECT_NE(shown.out.find("Reminder: \"still shown\", colour 'clPink' is not a valid colour value\n"),
              std::string::npos);
    EXPECT_NE(shown.out.find("Master password: set (old plain-text form)\n"), std::string::npos);
    // The form of the password may be reported, its text may not.
    EXPECT_EQ(shown.out.find("hunter2"), std::string::npos);

    const Shown missing = show("", dir / "nothing.cfg", dir);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("nothing.cfg"), std::string::npos);
}

}  // namespace
