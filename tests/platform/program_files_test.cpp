/*
 * Checks how ProgramFiles turns a program path, a list of folders and environment variables into
 * the places of the help file, the site configuration and the cache. Some tests hand the folders
 * to the constructor and build a small tree in a TempDir; others set environment variables and go
 * through fromEnvironment(). The environment and the current folder belong to the whole process,
 * so the tests that change them save them first and put them back, or later tests would run with
 * the changed values.
 */
#include "platform/ProgramFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nuvolar::platform::ProgramFiles;
using nuvolar::testing::TempDir;
using nuvolar::testing::writeFile;

namespace {

// The help file of a build lies beside the program; an installed program
// (prefix/bin) finds it in prefix/share/nuvolar, wherever the prefix is.
TEST(ProgramFiles, TheHelpFileIsFoundBesideTheProgramElseInTheInstallsDataFolder)
{
    struct Case {
        const char* name;
        bool beside;
        bool installed;
        const char* expected;  // relative to the prefix
    };
    const Case cases[] = {
        {"a build", true, false, "bin/nuvolar.hlp"},
        {"an install", false, true, "share/nuvolar/nuvolar.hlp"},
        {"both: the build's wins", true, true, "bin/nuvolar.hlp"},
        {"neither: named beside the program", false, false, "bin/nuvolar.hlp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir prefix;
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "share/nuvolar");
        if (c.beside) writeFile(prefix / "bin/nuvolar.hlp", "@title x\n");
        if (c.installed) writeFile(prefix / "share/nuvolar/nuvolar.hlp", "@title x\n");
        // Nothing is written at bin/nuvolar itself, so the help file has to be found from the
        // program's path alone.
        const ProgramFiles files(prefix / "home", prefix / "bin/nuvolar");
        EXPECT_EQ(files.helpFile(), (prefix / c.expected).string());
    }
}

TEST(ProgramFiles, TheSiteConfigurationIsTheFirstFolderThatHoldsOne)
{
    TempDir dir;
    for (const char* folder : {"a", "b/nuvolar", "c/nuvolar"}) fs::create_directories(dir / folder);
    // Only c holds a real file. Folder a has no nuvolar folder in it and b has a directory where
    // the file should be, so the search must pass over both and go on.
    writeFile(dir / "c/nuvolar/nuvolar.cfg", "c");
    fs::create_directories(dir / "b/nuvolar/nuvolar.cfg");  // a folder of that name is not a configuration
    const ProgramFiles files(dir / "home", dir / "nuvolar", {dir / "a", dir / "b", dir / "c"});
    EXPECT_EQ(files.siteConfigFile(), (dir / "c/nuvolar/nuvolar.cfg").string());

    writeFile(dir / "a/nuvolar.cfg", "not in a nuvolar folder");
    fs::create_directories(dir / "a/nuvolar");
    writeFile(dir / "a/nuvolar/nuvolar.cfg", "a");
    // Now a and c both hold a configuration and the earlier one wins. The file lying directly in a
    // must not be taken for it.
    EXPECT_EQ(ProgramFiles(dir / "home", dir / "nuvolar", {dir / "a", dir / "c"}).siteConfigFile(),
              (dir / "a/nuvolar/nuvolar.cfg").string());
    // With no site folders given the answer is an empty string, not an error.
    EXPECT_EQ(ProgramFiles(dir / "home", dir / "nuvolar").siteConfigFile(), "");
}

// XDG_CONFIG_DIRS: colon-separated, most important first; folders that are
// not absolute names are ignored (XDG Base Directory Specification).
TEST(ProgramFiles, SiteFoldersComeFromXdgConfigDirs)
{
    TempDir dir;
    fs::create_directories(dir / "second/nuvolar");
    writeFile(dir / "second/nuvolar/nuvolar.cfg", "x");
    // This file could be found through the current folder, which is set to dir below. The relative
    // entry would therefore win if it were not ignored.
    fs::create_directories(dir / "relative/nuvolar");
    writeFile(dir / "relative/nuvolar/nuvolar.cfg", "x");
    const char* old = std::getenv("XDG_CONFIG_DIRS");
    // The value is copied because a later setenv may invalidate the pointer from getenv. An empty
    // optional means the variable was not set, which differs from set but empty.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());

    // The list holds a relative name, an empty entry, an absolute folder without a configuration
    // and one with it, so three entries are passed over before the match.
    const std::string list = "relative::" + (dir / "first").string() + ":" + (dir / "second").string();
    ::setenv("XDG_CONFIG_DIRS", list.c_str(), 1);
    EXPECT_EQ(ProgramFiles::fromEnvironment().siteConfigFile(), (dir / "second/nuvolar/nuvolar.cfg").string());
    ::setenv("XDG_CONFIG_DIRS", "relative", 1);
    EXPECT_EQ(ProgramFiles::fromEnvironment().siteConfigFile(), "");

    fs::current_path(cwd);
    if (saved)
        ::setenv("XDG_CONFIG_DIRS", saved->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_DIRS");
}

// The variables a test changes, put back as they were when it ends.
class SavedEnvironment {
public:
    // Only the pointers in names are kept, so the strings must outlive this object; string
    // literals do.
    explicit SavedEnvironment(std::vector<const char*> names) : names_(std::move(names))
    {
        for (const char* name : names_) {
            const char* value = std::getenv(name);
            values_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedEnvironment()
    {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (values_[i])
                ::setenv(names_[i], values_[i]->c_str(), 1);
            else
                ::unsetenv(names_[i]);
        }
    }

private:
    // Both vectors run in parallel: values_[i] is the former value of names_[i], or nullopt if it
    // was not set.
    std::vector<const char*> names_;
    std::vector<std::optional<std::string>> values_;
};

TEST(ProgramFiles, TheCacheFolderFollowsTheProgramsHomeThenXdgCacheHome)
{
    // Must come before the first setenv; its destructor restores the three variables when the test
    // ends. The cases below use "" for a missing value: an empty variable falls through to the
    // next one, and with all three empty there is no cache folder.
    const SavedEnvironment saved({"NUVOLAR_HOME", "XDG_CACHE_HOME", "HOME"});
    const struct {
        const char* nuvolarHome;
        const char* cacheHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/tmp/nh", "/tmp/cache", "/home/u", "/tmp/nh/cache"},
        {"", "/tmp/cache", "/home/u", "/tmp/cache/nuvolar"},
        {"", "", "/home/u", "/home/u/.cache/nuvolar"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ::setenv("NUVOLAR_HOME", c.nuvolarHome, 1);
        ::setenv("XDG_CACHE_HOME", c.cacheHome, 1);
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(ProgramFiles::fromEnvironment().cacheDirectory(), fs::path(c.expected));
    }
}

TEST(ProgramFiles, TheCacheFolderIsMadePrivateWhenNeeded)
{
    TempDir dir;
    EXPECT_FALSE(ProgramFiles(dir / "home", dir / "nuvolar").ensureCacheDirectory());
    // The parent "cache" does not exist yet either, so both levels have to be made.
    const ProgramFiles files(dir / "home", dir / "nuvolar", {}, dir / "cache" / "nuvolar");
    ASSERT_TRUE(files.ensureCacheDirectory());
    // The mask leaves out the set-id and sticky bits and compares just the rwx bits, which must be
    // 0700.
    EXPECT_EQ(fs::status(dir / "cache" / "nuvolar").permissions() & fs::perms::all, fs::perms::owner_all);
    // A folder that is already there counts as success.
    EXPECT_TRUE(files.ensureCacheDirectory());
}

}  // namespace
