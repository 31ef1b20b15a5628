/*
 * Checks how ProfileFile parses INI text, changes it and writes it back to disk. Two tables drive
 * the in-memory part: one parses a text and looks up a single value, the other parses a text,
 * applies a change and compares the whole resulting text, so that an unwanted change to any other
 * line shows. The single tests after them cover name lists, values that must survive a round trip
 * and names that are refused. The last ones load from a temporary directory, change a key and
 * flush, with success and with failure, and look at the modified flag, the error message and the
 * file left behind.
 */
#include "platform/ProfileFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using nuvolar::platform::ProfileFile;
using nuvolar::testing::readFile;
using nuvolar::testing::TempDir;
using nuvolar::testing::writeFile;

namespace {

using namespace std::string_literals;

// text and expected are std::string and not char pointers, because some cases hold a NUL byte that
// would end a C string early.
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    const char* fallback;
    std::string expected;
};

// Exists to give the read table a suite of its own; each case becomes a test named after its name
// field.
class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheValueAReaderExpects)
{
    const ReadCase& c = GetParam();
    const auto profile = ProfileFile::parse(c.text);
    // The fallback differs from the expected value where a found key must be told from a missing
    // one: an empty value has to give "" and not "dflt".
    EXPECT_EQ(profile.get(c.section, c.key, c.fallback), c.expected);
}

// Longer than the 255 bytes that a read value is cut to.
const std::string k300(300, 'x');
const std::string kBoot = "[boot]\nshell=progman.exe\n;~shell=winfile.exe\n";

// The cases with NUL use the s suffix, which keeps the literal's full length. Text after a NUL is
// dropped up to the line's end, so "k=1\0junk" reads as 1, while a NUL before the equals sign
// leaves no key at all. The cut at 255 bytes gives way to whole characters: 254 x and a two-byte
// character make 256 bytes, which are kept, and only the z goes. Names must be unique and hold
// only letters, digits and underscores, as GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[opt]\nAutoload=C:\\A.CFG\n", "opt", "Autoload", "", "C:\\A.CFG"},
        ReadCase{"section_ignores_case", "[OPT]\nkey=1\n", "opt", "key", "", "1"},
        ReadCase{"key_ignores_case", "[opt]\nAutoload=x\n", "opt", "AutoLoad", "", "x"},
        ReadCase{"missing_key_gives_default", "[opt]\na=1\n", "opt", "b", "dflt", "dflt"},
        ReadCase{"missing_section_gives_default", "[opt]\na=1\n", "info", "a", "dflt", "dflt"},
        ReadCase{"empty_value_is_not_missing", "[opt]\na=\n", "opt", "a", "dflt", ""},
        ReadCase{"semicolon_key", kBoot, "boot", ";~shell", "", "winfile.exe"},
        ReadCase{"blanks_around_key_and_value", "[opt]\n  a \t=  v 1 \t\n", "opt", "a", "", "v 1"},
        ReadCase{"double_quotes_removed", "[opt]\na=\" padded \"\n", "opt", "a", "", " padded "},
        ReadCase{"single_quotes_removed", "[opt]\na='x'\n", "opt", "a", "", "x"},
        ReadCase{"unmatched_quotes_kept", "[opt]\na=\"x'\n", "opt", "a", "", "\"x'"},
        ReadCase{"lone_quote_kept", "[opt]\na=\"\n", "opt", "a", "", "\""},
        ReadCase{"value_may_hold_equals", "[opt]\na=b=c\n", "opt", "a", "", "b=c"},
        ReadCase{"first_key_wins", "[opt]\na=1\nA=2\n", "opt", "a", "", "1"},
        ReadCase{"first_section_wins", "[opt]\na=1\n[OPT]\na=2\nb=3\n", "opt", "b", "none", "none"},
        ReadCase{"crlf_line_endings", "[opt]\r\na=1\r\n", "opt", "a", "", "1"},
        ReadCase{"header_with_blanks_and_tail", " [ opt ] trailing\na=1\n", "opt", "a", "", "1"},
        ReadCase{"keys_before_first_section_are_not_keys", "a=1\n[opt]\n", "", "a", "none", "none"},
        ReadCase{"long_value_cut_to_255", "[opt]\na=" + k300 + "\n", "opt", "a", "", std::string(255, 'x')},
        ReadCase{"line_without_equals_is_no_key", "[opt]\nlonely\nb=2\n", "opt", "lonely", "dflt", "dflt"},
        ReadCase{"nul_ends_the_lines_text", "[opt]\nk=1\0junk\nb=2\n"s, "opt", "k", "", "1"},
        ReadCase{"nul_in_the_key_part", "[opt]\nk\0=1\n"s, "opt", "k", "none", "none"},
        ReadCase{"ctrl_z_at_the_end_is_no_text", "[opt]\nk=1\x1a", "opt", "k", "", "1"},
        ReadCase{"ctrl_z_elsewhere_is_text",
                 "[opt]\nk=1\x1a"
                 "2\n",
                 "opt", "k", "",
                 "1\x1a"
                 "2"},
        ReadCase{"cut_never_splits_a_character", "[opt]\na=" + std::string(254, 'x') + "\xc3\xa9" + "z\n", "opt", "a",
                 "", std::string(254, 'x') + "\xc3\xa9"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// change gets the parsed profile and may make several calls, so a case can also check how one call
// builds on another.
struct WriteCase {
    const char* name;
    std::string before;
    std::function<void(ProfileFile&)> change;
    const char* after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

// Compares the complete text, so comments, blank lines, spelling and line endings count as much as
// the changed key.
TEST_P(ProfileWrite, ChangesOnlyWhatItShould)
{
    const WriteCase& c = GetParam();
    auto profile = ProfileFile::parse(c.before);
    c.change(profile);
    EXPECT_EQ(profile.text(), c.after);
}

// A key that exists keeps its place and spelling, while a new one goes after the last key of its
// section and before the blank lines that end it. A new section is set off by a blank line, except
// in an empty file. Names match without regard to case, so setting "X" in "A" changes x in [a]. An
// added line takes over the file's CRLF endings.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"existing_key_changes_in_place", "[a]\nx=1\ny=2\n", [](auto& p) { p.set("A", "X", "9"); },
                  "[a]\nx=9\ny=2\n"},
        WriteCase{"new_key_at_end_of_its_section", "[a]\nx=1\n\n[b]\nz=3\n", [](auto& p) { p.set("a", "New", "v"); },
                  "[a]\nx=1\nNew=v\n\n[b]\nz=3\n"},
        WriteCase{"new_section_at_end_of_file", "[a]\nx=1\n", [](auto& p) { p.set("info", "version", "1.10"); },
                  "[a]\nx=1\n\n[info]\nversion=1.10\n"},
        WriteCase{"new_file", "", [](auto& p) { p.set("opt", "Autoload", "/X.CFG"); }, "[opt]\nAutoload=/X.CFG\n"},
        WriteCase{"first_writer_spelling_kept", "[Boot]\nShell=a\n", [](auto& p) { p.set("BOOT", "SHELL", "b"); },
                  "[Boot]\nShell=b\n"},
        WriteCase{"semicolon_key_written", "[boot]\nshell=progman.exe\n",
                  [](auto& p) { p.set("boot", ";~shell", "progman.exe"); },
                  "[boot]\nshell=progman.exe\n;~shell=progman.exe\n"},
        WriteCase{"unknown_lines_survive_in_place", "; comment\n[a]\n; note\ngarbage line\nx=1\n\n",
                  [](auto& p) {
                      // The first call changes x where it stands; the second adds y directly after
                      // it, so the blank line stays last.
                      p.set("a", "x", "2");
                      p.set("a", "y", "3");
                  },
                  "; comment\n[a]\n; note\ngarbage line\nx=2\ny=3\n\n"},
        WriteCase{"delete_key", "[a]\nx=1\ny=2\n", [](auto& p) { p.deleteKey("a", "X"); }, "[a]\ny=2\n"},
        WriteCase{"delete_reveals_duplicate", "[a]\nx=1\nx=2\n",
                  [](auto& p) {
                      // Two x lines go in and one with the new value must come out, whichever of
                      // them the second call finds.
                      p.deleteKey("a", "x");
                      p.set("a", "x", "3");
                  },
                  "[a]\nx=3\n"},
        WriteCase{"erase_section_with_its_lines", "[a]\nx=1\n; c\n[b]\ny=2\n", [](auto& p) { p.eraseSection("A"); },
                  "[b]\ny=2\n"},
        WriteCase{"values_that_need_quotes", "[a]\n",
                  [](auto& p) {
                      // Reading strips outer blanks and one pair of quotes. A value with outer
                      // blanks is therefore wrapped in quotes, and one already in quotes gets a
                      // second pair. A line break can't be held in a line, so it becomes a blank.
                      p.set("a", "pad", " x ");
                      p.set("a", "q", "\"y\"");
                      p.set("a", "nl", "1\n2");
                  },
                  "[a]\npad=\" x \"\nq=\"\"y\"\"\nnl=1 2\n"},
        WriteCase{"line_without_equals_stays_in_place", "[a]\nlonely\nx=1\n",
                  [](auto& p) {
                      // Setting other keys must not move or drop the line without an equals sign;
                      // only setting its own name, as in the next case, turns it into a key.
                      p.set("a", "x", "2");
                      p.set("a", "y", "3");
                  },
                  "[a]\nlonely\nx=2\ny=3\n"},
        WriteCase{"setting_that_name_makes_the_line_a_key", "[a]\n  Lonely \nx=1\n[b]\nlonely\n",
                  [](auto& p) { p.set("a", "LONELY", "v"); }, "[a]\nLONELY=v\nx=1\n[b]\nlonely\n"},
        WriteCase{"ctrl_z_is_dropped_when_rewritten", "[a]\nx=1\n\x1a", [](auto& p) { p.set("a", "y", "2"); },
                  "[a]\nx=1\ny=2\n"},
        WriteCase{"nul_and_what_follows_are_dropped", "[a]\nk=1\0junk\nz=2\n"s, [](auto& p) { p.set("a", "k", "1"); },
                  "[a]\nk=1\nz=2\n"},
        WriteCase{"crlf_file_stays_crlf", "[a]\r\nx=1\r\n", [](auto& p) { p.set("a", "y", "2"); },
                  "[a]\r\nx=1\r\ny=2\r\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Such a line stays in the text but is hidden from both keyNames and contains. The Ctrl-Z bytes at
// the end are no part of the text, even when there are two.
TEST(ProfileFile, ALineWithoutEqualsIsNoKeyInTheKeyList)
{
    const auto profile = ProfileFile::parse("[a]\nlonely\nx=1\n\x1a\x1a");
    EXPECT_EQ(profile.keyNames("a"), std::vector<std::string>{"x"});
    EXPECT_FALSE(profile.contains("a", "lonely"));
    EXPECT_EQ(profile.text(), "[a]\nlonely\nx=1\n");
}

// The same key is set again in each round, so every value after the first replaces an older one.
// The text is parsed anew each time, which tests writing and reading as a pair.
TEST(ProfileFile, WrittenValuesReadBackExactly)
{
    ProfileFile profile;
    for (const std::string value : {" lead", "trail ", "\"quoted\"", "'single'", "a=b", "", "x\"y"}) {
        profile.set("s", "k", value);
        const auto reread = ProfileFile::parse(profile.text());
        // The fallback "missing" makes the empty value a real check: a lost key would not give "".
        EXPECT_EQ(reread.get("s", "k", "missing"), value);
    }
}

// Each name would come back as something else: "]" ends the header early, "=" ends the key, "[x]"
// reads as a header, a line break splits the line, and blanks are trimmed to nothing.
TEST(ProfileFile, NamesThatCouldNotBeReadBackAreNotWritten)
{
    ProfileFile profile;
    profile.set("odd]name", "k", "v");
    profile.set("s", "a=b", "v");
    profile.set("s", "[x]", "v");
    profile.set("s", "line\nbreak", "v");
    profile.set("s", "  ", "v");
    EXPECT_EQ(profile.text(), "");
    // A refused name doesn't count as a change, and the empty text shows that the valid section
    // "s" isn't created for it either.
    EXPECT_FALSE(profile.modified());
}

// Lookup ignores case, so "info" finds [Info], but the names come back as the file spells them. A
// section without keys is listed too.
TEST(ProfileFile, ListsNamesInFileOrderAsSpelled)
{
    const auto profile = ProfileFile::parse("[Info]\nVersion=1\n;~shell=x\n[MI]\n");
    EXPECT_EQ(profile.sectionNames(), (std::vector<std::string>{"Info", "MI"}));
    EXPECT_EQ(profile.keyNames("info"), (std::vector<std::string>{"Version", ";~shell"}));
}

TEST(ProfileFile, FlushWritesOnlyWhenModifiedAndAtomically)
{
    TempDir dir;
    const auto file = dir / "win.ini";
    writeFile(file, "[windows]\nload=\n");
    auto profile = ProfileFile::load(file);
    // A flush with nothing to write counts as success.
    EXPECT_TRUE(profile.flush());
    EXPECT_EQ(readFile(file), "[windows]\nload=\n");

    profile.set("windows", "run", "calc.exe");
    EXPECT_TRUE(profile.modified());
    ASSERT_TRUE(profile.flush());
    // A successful flush clears the flag, so the profile counts as unchanged until the next set.
    EXPECT_FALSE(profile.modified());
    EXPECT_EQ(readFile(file), "[windows]\nload=\nrun=calc.exe\n");
    // Nothing but the file itself is left in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ProfileFile, MissingFileIsEmptyAndNewFileIsPrivate)
{
    TempDir dir;
    // Starts as a failure, so the check below passes only if load itself reports success for the
    // missing file.
    nuvolar::platform::IoResult status = nuvolar::platform::IoResult::failure("unset");
    auto profile = ProfileFile::load(dir / "new.ini", &status);
    EXPECT_TRUE(status);
    EXPECT_EQ(profile.get("a", "b", "d"), "d");
    profile.set("a", "b", "c");
    ASSERT_TRUE(profile.flush());
    struct stat info {};
    ASSERT_EQ(::stat((dir / "new.ini").c_str(), &info), 0);
    // The mask leaves just the permission bits: the owner may read and write, and nobody else has
    // access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The old file must survive a write that fails halfway, and no partly written file may stay beside
// it.
TEST(ProfileFile, FlushOnAFullDiskLeavesTheFileAsItWas)
{
    TempDir dir;
    const auto file = dir / "system.ini";
    writeFile(file, "[boot]\nshell=progman.exe\n");
    auto profile = ProfileFile::load(file);
    // At 4000 bytes the value alone is larger than the limit of 1024 set below, so the write can't
    // complete.
    profile.set("boot", "shell", std::string(4000, 'n'));
    // Declared outside the block, so that the limit's object is gone before the results are
    // checked and the file is read.
    nuvolar::platform::IoResult result = nuvolar::platform::IoResult::success();
    {
        nuvolar::testing::FileSizeLimit full(1024);
        result = profile.flush();
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.message().find("system.ini"), std::string::npos);
    EXPECT_EQ(readFile(file), "[boot]\nshell=progman.exe\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(ProfileFile, FlushIntoAReadOnlyDirectoryLeavesTheFileAsItWas)
{
    TempDir dir;
    const auto file = dir / "system.ini";
    writeFile(file, "[boot]\nshell=progman.exe\n");
    auto profile = ProfileFile::load(file);
    profile.set("boot", "shell", "nuvolar");
    // Without write permission no name can be created in the directory, but the file in it can
    // still be opened and read for the last check.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto result = profile.flush();
    EXPECT_FALSE(result);
    EXPECT_NE(result.message().find("system.ini"), std::string::npos);
    // A failed flush keeps the change pending, so a later flush can try again.
    EXPECT_TRUE(profile.modified());
    EXPECT_EQ(readFile(file), "[boot]\nshell=progman.exe\n");
}

}  // namespace
