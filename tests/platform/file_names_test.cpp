/*
 * Checks how file names are matched without regard to case, cut and given new extensions, how
 * temporary files are made and removed, and which paths the program derives for its own files. The
 * tests that touch the disk work in a TempDir of their own and compare the returned path with the
 * spelling really on disk. They need a file system that tells case apart, since some create names
 * that differ in nothing else. The temporary file tests steer the location through TMPDIR, which
 * belongs to the whole process, so it is set just before the calls and cleared after them.
 */
#include "platform/FileNames.h"
#include "platform/ProgramFiles.h"
#include "platform/TempFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace nuvolar::platform;
using nuvolar::testing::TempDir;
using nuvolar::testing::writeFile;

namespace {

TEST(ResolveIgnoringCase, FindsEachComponentWithoutRegardToCase)
{
    TempDir dir;
    fs::create_directories(dir / "Config/nuvolar");
    writeFile(dir / "Config/nuvolar/nuvolar.cfg", "x");
    // Only the part below the temporary folder is put in capitals: its path is cut off first and
    // joined again unchanged, which leaves /CONFIG/NUVOLAR/NUVOLAR.CFG to be matched.
    const std::string upper =
        asciiUpper((dir / "Config/nuvolar/nuvolar.cfg").string().substr(dir.path().string().size()));
    EXPECT_EQ(resolveIgnoringCase(dir.path().string() + upper), dir / "Config/nuvolar/nuvolar.cfg");
    EXPECT_TRUE(fileExistsIgnoringCase(dir.path().string() + upper));
}

TEST(ResolveIgnoringCase, AnExactNameIsUsedAsItIs)
{
    TempDir dir;
    writeFile(dir / "A.CFG", "upper");
    writeFile(dir / "a.cfg", "lower");
    // An exact spelling wins although the other file matches too. For A.cfg, which neither file
    // has, A.CFG is expected: "A" (0x41) sorts before "a" (0x61).
    EXPECT_EQ(resolveIgnoringCase(dir / "a.cfg"), dir / "a.cfg");
    EXPECT_EQ(resolveIgnoringCase(dir / "A.CFG"), dir / "A.CFG");
    // Several candidates: the choice is stable.
    EXPECT_EQ(resolveIgnoringCase(dir / "A.cfg"), dir / "A.CFG");
}

TEST(ResolveIgnoringCase, AMissingFileKeepsItsNameUnderResolvedDirectories)
{
    TempDir dir;
    fs::create_directories(dir / "home");
    // HOME is corrected to the folder that exists, while NEW.CFG stays as typed, so a file created
    // under this path lands in the existing folder with the name the caller chose.
    EXPECT_EQ(resolveIgnoringCase(dir / "HOME/NEW.CFG"), dir / "home/NEW.CFG");
    EXPECT_FALSE(fileExistsIgnoringCase(dir / "HOME/NEW.CFG"));
    EXPECT_FALSE(fileExistsIgnoringCase(dir / "HOME"));  // a directory is not a file
}

// Resolution goes up from the name to the deepest folder that exists as
// spelt: what lies above it is kept, what lies below is matched ignoring
// case, and below a folder found that way the given spelling counts again.
TEST(ResolveIgnoringCase, KeepsTheFoldersThatExistAndMatchesTheRest)
{
    TempDir dir;
    // Two folders that differ only in case, with the file in Sub alone. HOME/SUB fits both, and
    // Sub is expected because "S" (0x53) sorts before "s" (0x73).
    fs::create_directories(dir / "home/Sub");
    fs::create_directories(dir / "home/sub");
    fs::create_directories(dir / "Data/deep");
    writeFile(dir / "home/Sub/File.cfg", "x");
    writeFile(dir / "Data/deep/A.cfg", "x");
    struct Case {
        const char* given;
        const char* resolved;
    };
    const Case cases[] = {
        {"home/Sub/FILE.CFG", "home/Sub/File.cfg"},        // one listing, the folders as spelt
        {"HOME/Sub/File.cfg", "home/Sub/File.cfg"},        // the spelling given exists below a match
        {"HOME/SUB/file.cfg", "home/Sub/File.cfg"},        // the smallest of two folders that differ in case
        {"DATA/DEEP/a.CFG", "Data/deep/A.cfg"},            // several levels up
        {"data/deep/NEW.CFG", "Data/deep/NEW.CFG"},        // a new file under found folders
        {"missing/deeper/x.cfg", "missing/deeper/x.cfg"},  // nothing matches: kept as given
        {"DATA/DEEP/", "Data/deep/"},                      // a final separator stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Paths compare element by element, and a final separator counts as an empty last element,
        // so the "Data/deep/" case fails if the separator is lost.
        EXPECT_EQ(resolveIgnoringCase(dir.path() / c.given), dir.path() / c.resolved);
    }
    EXPECT_EQ(resolveIgnoringCase(""), fs::path());
    EXPECT_TRUE(existsAsFile(dir / "home/Sub/File.cfg"));
    // Unlike fileExistsIgnoringCase, this check does no matching: File.cfg is on disk, yet
    // FILE.CFG is not found.
    EXPECT_FALSE(existsAsFile(dir / "home/Sub/FILE.CFG"));  // taken as it is
    EXPECT_FALSE(existsAsFile(dir / "home/Sub"));
}

TEST(TextHelpers, MapAsciiOnlyAndSplitNames)
{
    // The bytes c3 a9 are one accented letter in UTF-8. They must pass through untouched while the
    // plain "t" between two of them becomes "T".
    EXPECT_EQ(asciiUpper("notepad \xc3\xa9t\xc3\xa9.txt"), "NOTEPAD \xc3\xa9T\xc3\xa9.TXT");
    EXPECT_EQ(asciiLower("CALC.EXE"), "calc.exe");
    EXPECT_TRUE(equalsIgnoringAsciiCase("Progman.EXE", "PROGMAN.exe"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("a", "ab"));
    // A backslash, a slash and the colon after a drive letter each end the folder part.
    EXPECT_EQ(fileNamePart("C:\\WINDOWS\\PROGMAN.EXE"), "PROGMAN.EXE");
    EXPECT_EQ(fileNamePart("/usr/bin/nuvolar"), "nuvolar");
    EXPECT_EQ(fileNamePart("C:calc.exe"), "calc.exe");
    EXPECT_EQ(replaceExtension("/home/u/.config/nuvolar/nuvolar", ".cfg"), "/home/u/.config/nuvolar/nuvolar.cfg");
    // Only a dot in the last component starts an extension. The one in my.dir stays, and in the
    // next case, where the file name has no dot, the new extension is appended.
    EXPECT_EQ(replaceExtension("/opt/my.dir/nuvolar.bin", ".hlp"), "/opt/my.dir/nuvolar.hlp");
    EXPECT_EQ(replaceExtension("/opt/my.dir/nuvolar", ".ini"), "/opt/my.dir/nuvolar.ini");
    // The limit counts characters, not bytes: three letters of two bytes each, cut to 2, leave
    // four bytes and no split letter.
    EXPECT_EQ(cutToChars("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9");
    EXPECT_EQ(cutToChars("abc", 5), "abc");
}

TEST(TempFile, IsNewEmptyPrivateAndUniqueInTmpdir)
{
    TempDir dir;
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    fs::path first;
    fs::path second;
    ASSERT_TRUE(createTempFile("QZ", first));
    ASSERT_TRUE(createTempFile("QZ", second));
    ::unsetenv("TMPDIR");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), dir.path());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(first.filename().string().rfind("QZ", 0), 0u);
    EXPECT_EQ(first.extension(), ".tmp");
    EXPECT_EQ(fs::file_size(first), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode. What remains must be read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    removeTempFile(first);
    EXPECT_FALSE(fs::exists(first));
}

TEST(TempFile, ScopedFileIsDeletedAndAMissingDirectoryIsReported)
{
    TempDir dir;
    fs::path kept;
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    {
        nuvolar::platform::ScopedTempFile scoped("nv");
        ASSERT_TRUE(scoped.status());
        // The path is kept outside the block because the scoped object, whose destructor deletes
        // the file, is gone when the deletion is checked.
        kept = scoped.path();
        EXPECT_TRUE(fs::exists(kept));
    }
    EXPECT_FALSE(fs::exists(kept));
    ::setenv("TMPDIR", (dir / "missing").c_str(), 1);
    fs::path none;
    // The result is stored rather than asserted at once, so that TMPDIR is cleared before any
    // check.
    const auto result = createTempFile("QZ", none);
    ::unsetenv("TMPDIR");
    EXPECT_FALSE(result);
    EXPECT_NE(result.message().find("missing"), std::string::npos);
}

}  // namespace

namespace {

TEST(ProgramFiles, ClassicSettingsFilesAreFoundWithoutRegardToCase)
{
    TempDir dir;
    const nuvolar::platform::ProgramFiles files(dir.path(), dir / "bin/nuvolar");
    // The same object is asked before and after SYSTEM.INI appears, so the lookup must happen on
    // each call and not once in the constructor. While no file exists, the lower-case name is the
    // answer.
    EXPECT_EQ(files.systemIni(), (dir / "system.ini").string());
    writeFile(dir / "SYSTEM.INI", "[boot]\n");
    EXPECT_EQ(files.systemIni(), (dir / "SYSTEM.INI").string());
    EXPECT_EQ(files.winIni(), (dir / "win.ini").string());
    EXPECT_EQ(files.settingsFile(), (dir / "nuvolar.ini").string());
    // The help file's path follows the program's path, the second constructor argument, and not
    // the settings folder. Neither file has to exist.
    EXPECT_EQ(files.helpFile(), (dir / "bin/nuvolar.hlp").string());
}

}  // namespace
