// The index of the installed applications against folders of desktop
// entries the tests write: which entries show, the changes made while it
// runs, and its cache.
#include "IndexFixture.h"

#include "platform/linux/applications/ApplicationIndex.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace nuvolar::platform {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

bool lists(const InstalledApplicationList& applications, const std::string& name)
{
    const Names names = namesOf(applications);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One row both writes a file and says what is expected of it. Rows that are shown are looked up by
// name, the others are covered by the total, so the names in shownAs must differ from each other.
struct EntryCase {
    // Printed when the row's check fails.
    const char* why;
    bool inHome;       // else in the system's folder
    // May hold a subfolder, whose slash becomes a dash in the id: "kde4/viewer.desktop" has the id
    // "kde4-viewer.desktop".
    const char* file;  // below the applications folder
    std::string contents;
    const char* shownAs;  // the name it is listed under; nullptr: not listed
};

// One entry per row, each a rule of the Desktop Entry Specification; a
// shadowed id has a row for each of its files.
const std::vector<EntryCase>& entryCases()
{
    // Some rows depend on settings made elsewhere: the OnlyShowIn and NotShowIn ones on
    // "NuvolarTest" being the current desktop, and the clock on the test's locale de_CH, for which
    // Name[de_CH] goes before Name[de]. /tmp serves as a TryExec that exists and may well have
    // execute bits, yet is a folder.
    static const std::vector<EntryCase> cases{
        {"the user's file of an id wins", true, "editor.desktop", IndexFixture::entry("Home Editor"), "Home Editor"},
        {"the system's file of that id is shadowed", false, "editor.desktop", IndexFixture::entry("System Editor"),
         nullptr},
        {"a Hidden file hides its id", true, "player.desktop", IndexFixture::entry("Hidden Player", "Hidden=true\n"),
         nullptr},
        {"the system's file of a hidden id is not shown", false, "player.desktop", IndexFixture::entry("Player"),
         nullptr},
        {"a subfolder's file has its path as id", false, "kde4/viewer.desktop", IndexFixture::entry("Kde Viewer"),
         nullptr},
        {"and is shadowed by the user's file of that id", true, "kde4-viewer.desktop",
         IndexFixture::entry("Home Viewer"), "Home Viewer"},
        {"a subfolder's own id shows", false, "games/mines.desktop", IndexFixture::entry("Mines"), "Mines"},
        {"NoDisplay", false, "settings.desktop", IndexFixture::entry("Settings", "NoDisplay=true\n"), nullptr},
        {"OnlyShowIn another desktop", false, "kde.desktop", IndexFixture::entry("Kde Only", "OnlyShowIn=KDE;\n"),
         nullptr},
        {"OnlyShowIn this desktop", false, "ours.desktop",
         IndexFixture::entry("Ours Only", "OnlyShowIn=KDE;NuvolarTest;\n"), "Ours Only"},
        {"NotShowIn this desktop", false, "notours.desktop",
         IndexFixture::entry("Not Ours", "NotShowIn=NuvolarTest;\n"), nullptr},
        {"NotShowIn another desktop", false, "notkde.desktop", IndexFixture::entry("Not Kde", "NotShowIn=KDE;\n"),
         "Not Kde"},
        {"TryExec of a program not installed", false, "missing.desktop",
         IndexFixture::entry("Missing", "TryExec=nuvolar-no-such-program\n"), nullptr},
        {"TryExec of an installed program", false, "present.desktop", IndexFixture::entry("Present", "TryExec=sh\n"),
         "Present"},
        {"TryExec of a path that is no program", false, "notprogram.desktop",
         IndexFixture::entry("Not A Program", "TryExec=/tmp\n"), nullptr},
        {"an Exec program not installed", false, "noexec.desktop",
         "[Desktop Entry]\nType=Application\nName=No Exec\nExec=nuvolar-no-such-program --go\n", nullptr},
        {"no Exec at all", false, "noline.desktop", "[Desktop Entry]\nType=Application\nName=No Line\n", nullptr},
        {"a link, not an application", false, "link.desktop",
         "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org/\n", nullptr},
        {"no Name", false, "nameless.desktop", "[Desktop Entry]\nType=Application\nExec=true\n", nullptr},
        {"not named *.desktop", false, "notes.txt", IndexFixture::entry("Notes"), nullptr},
        {"no [Desktop Entry] group first", false, "other.desktop",
         "[Desktop Action new]\nName=Action\n[Desktop Entry]\nType=Application\nName=Other\nExec=true\n", nullptr},
        {"a line that is no key", false, "broken.desktop",
         "[Desktop Entry]\nType=Application\nName=Broken\nExec=true\nthis is no key\n", nullptr},
        {"localised Name, the locale's country wins", false, "clock.desktop",
         IndexFixture::entry("Clock", "Name[de]=Uhr\nName[de_CH]=Zyt\nName[fr]=Horloge\n"), "Zyt"},
        {"a group after the entry's is not read", false, "actions.desktop",
         IndexFixture::entry("Actions", "\n[Desktop Action quit]\nName=Quit\nnot a key\n"), "Actions"},
    };
    return cases;
}

// The test framework makes a new object for each test, so each one starts with folders of its own
// and without a cache.
class IndexOfFolders : public ::testing::Test {
protected:
    // Called before the index is made, so that its first complete list covers all the rows.
    void writeCases()
    {
        for (const EntryCase& each : entryCases()) {
            IndexFixture::write(each.inHome ? fixture.home() : fixture.system(), each.file, each.contents);
        }
    }

    IndexFixture fixture;
};

TEST_F(IndexOfFolders, ListsWhatADesktopMenuShowsAndNothingElse)
{
    writeCases();
    // The country is part of the locale so that the clock's row can tell "Zyt" from "Uhr".
    ApplicationIndex index(fixture.settings("de_CH.UTF-8"));
    const InstalledApplicationList applications = *index.completeSnapshot();
    for (const EntryCase& each : entryCases()) {
        if (each.shownAs != nullptr) {
            EXPECT_TRUE(lists(applications, each.shownAs)) << each.why;
        }
    }
    // Just the length of this list is compared. Each of its names was found above, so an equal
    // length means that no hidden or shadowed entry is listed beside them. With the present rows
    // that makes eight.
    std::vector<std::string> expected;
    for (const EntryCase& each : entryCases()) {
        if (each.shownAs != nullptr) expected.push_back(each.shownAs);
    }
    EXPECT_EQ(applications.size(), expected.size())
        << "only these: " << ::testing::PrintToString(namesOf(applications));
    // completeSnapshot() has returned, so the index must call itself complete as well.
    EXPECT_TRUE(index.isComplete());
}

TEST_F(IndexOfFolders, ListsByNameIgnoringCaseWithTheEntrysDetails)
{
    // The lower case letter tells the two orders apart: by bytes "beta" would come after "Gamma
    // Calc", ignoring case it comes before.
    IndexFixture::write(fixture.system(), "b.desktop", IndexFixture::entry("beta"));
    IndexFixture::write(fixture.system(), "a.desktop", IndexFixture::entry("Alpha"));
    // Puts the parser's finer points in one entry: a comment before the group, blanks around '=',
    // and escapes. The C++ literal doubles the backslashes, so the file holds "Gamma\sCalc", where
    // \s is a blank, and "add\;up", where the semicolon is part of the word.
    IndexFixture::write(fixture.system(), "sub/calc.desktop",
                        "# a comment\n[Desktop Entry]\nType = Application\nName=Gamma\\sCalc\nGenericName=Calculator\n"
                        "Keywords=sum;add\\;up;\nExec=\"/bin/sh\" -c \"echo %%d\" %U\nPath=/tmp\nIcon=calc\n"
                        "Terminal=true\nStartupNotify=true\nStartupWMClass=GammaCalc\nCategories=Utility;Math;\n"
                        "TryExec=/bin/sh\n");
    ApplicationIndex index(fixture.settings());
    const InstalledApplicationList applications = *index.completeSnapshot();
    EXPECT_EQ(namesOf(applications), (Names{"Alpha", "beta", "Gamma Calc"}));
    // Stops the test here if the list is shorter, since the next line takes its third element.
    ASSERT_EQ(applications.size(), 3u);
    const InstalledApplication& calc = applications[2];
    // The path "sub/calc.desktop" below the applications folder, with the slash turned into a
    // dash.
    EXPECT_EQ(calc.id, "sub-calc.desktop");
    EXPECT_EQ(calc.genericName, "Calculator");
    // "sum;add\;up;" is split at the semicolons without a backslash into "sum" and "add;up", which
    // are then joined by a blank.
    EXPECT_EQ(calc.keywords, "sum add;up");
    // Exec is taken apart and put together again: "%%" becomes "%", %U goes away as no file is
    // given, and the argument with a blank gets new quotes. Terminal=true puts the terminal
    // emulator in front.
    EXPECT_EQ(calc.commandLine, "x-terminal-emulator -e /bin/sh -c 'echo %d'");
    EXPECT_EQ(calc.workingDirectory, "/tmp");
    EXPECT_EQ(calc.icon, "calc");
    EXPECT_TRUE(calc.startupNotify);
    EXPECT_EQ(calc.startupWmClass, "GammaCalc");
    // The program of the entry's own Exec line without its folder, not the terminal that runs it.
    EXPECT_EQ(calc.program, "sh");
    EXPECT_EQ(calc.tryExec, "sh");
    // Kept as written, semicolons included, unlike the keywords.
    EXPECT_EQ(calc.categories, "Utility;Math;");
}

// Changes while the index runs, each waited for by the index's own news.
TEST_F(IndexOfFolders, FollowsEntriesChangedAddedAndRemovedWhileItRuns)
{
    IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry("Editor"));
    IndexFixture::write(fixture.system(), "viewer.desktop", IndexFixture::entry("Viewer"));
    ApplicationIndex index(fixture.settings());
    // Subscribed before the first change is made, so the news of each change below is counted.
    IndexNews news(index);
    // The starting list has to be complete first; otherwise the waits below could be met by the
    // first reading and not by a change.
    ASSERT_EQ(namesOf(*index.completeSnapshot()), (Names{"Editor", "Viewer"}));

    // The same file is truncated and written again, so no name in the folder changes: the index
    // has to notice the contents.
    IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry("Text Editor"));
    EXPECT_TRUE(news.waitUntil([](const auto& list) {
        return namesOf(list) == Names{"Text Editor", "Viewer"};
    })) << "a file rewritten in place";

    // The folder and its file are made in one go, so the file may already be there when the index
    // learns of the folder.
    IndexFixture::write(fixture.system(), "games/chess.desktop", IndexFixture::entry("Chess"));
    EXPECT_TRUE(news.waitUntil([](const auto& list) { return lists(list, "Chess"); })) << "a file in a new subfolder";

    fs::remove(fixture.system() / "viewer.desktop");
    EXPECT_TRUE(news.waitUntil([](const auto& list) { return !lists(list, "Viewer"); })) << "a file removed";

    // The name does not end in ".desktop", so this file is no entry until the rename puts it in
    // the editor's place in a single step.
    IndexFixture::write(fixture.system(), "editor.desktop.new", IndexFixture::entry("Editor", "NoDisplay=true\n"));
    fs::rename(fixture.system() / "editor.desktop.new", fixture.system() / "editor.desktop");
    // The viewer was removed and the editor is now hidden, which leaves the chess entry alone.
    EXPECT_TRUE(news.waitUntil([](const auto& list) { return namesOf(list) == Names{"Chess"}; }))
        << "a file replaced by a rename, now NoDisplay";
}

// The user's folder, missing at the start, is made while the index runs:
// its entry shows and shadows the system's file of its id. The index
// started from the cache an earlier one wrote, and watches all the same.
TEST_F(IndexOfFolders, FollowsAFolderMadeLater)
{
    IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry("System Editor"));
    // The parent is missing as well as the applications folder itself, so two levels have to
    // appear before the entry can.
    ASSERT_FALSE(fs::exists(fixture.home().parent_path()));
    {
        // The block ends this index before the cache is looked for and before the next one starts.
        ApplicationIndex earlier(fixture.settings());
        earlier.completeSnapshot();
    }
    ASSERT_TRUE(fs::exists(fixture.cacheFile()));
    ApplicationIndex index(fixture.settings());
    IndexNews news(index);
    ASSERT_EQ(namesOf(*index.completeSnapshot()), Names{"System Editor"});

    // Makes both missing folders and the file at once. The list must then hold one name: the new
    // entry has to show and the system's file of the same id has to go.
    IndexFixture::write(fixture.home(), "editor.desktop", IndexFixture::entry("My Editor"));
    EXPECT_TRUE(news.waitUntil([](const auto& list) { return namesOf(list) == Names{"My Editor"}; }));
}

// These tests learn where a list came from by what it says. An entry is changed so that its
// folder's time does not tell: the old name then means the cache was used, the new name that the
// entries were read.
class IndexCache : public IndexOfFolders {
protected:
    // The entry rewritten in place: its folder keeps its time.
    void renameInPlace(const std::string& name)
    {
        const auto folderTime = fs::last_write_time(fixture.system());
        IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry(name));
        // Undoes whatever the write did to the folder's time, so that this time cannot be what
        // makes the cache out of date.
        fs::last_write_time(fixture.system(), folderTime);
    }
    // The index is gone when this returns, so the next call starts afresh and can know earlier
    // lists through the cache file alone.
    Names namesOfNewIndex(const std::string& locale = "C")
    {
        ApplicationIndex index(fixture.settings(locale));
        return namesOf(*index.completeSnapshot());
    }
};

// A second index reads the cache and no entry: an entry changed in place
// meanwhile is not seen, until its folder's time changes.
TEST_F(IndexCache, ALaterIndexReadsTheCacheUntilAFolderChanges)
{
    IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry("Editor"));
    IndexFixture::write(fixture.system(), "games/mines.desktop", IndexFixture::entry("Mines"));
    // There is no cache yet, so this index reads the entries and writes the one that the rest of
    // the test is about.
    EXPECT_EQ(namesOfNewIndex(), (Names{"Editor", "Mines"}));
    struct stat status {};
    ASSERT_EQ(::stat(fixture.cacheFile().c_str(), &status), 0) << "the cache is written";
    // The mask drops the file type bits; what is left must be reading and writing for the owner
    // and nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    renameInPlace("Changed Editor");
    EXPECT_EQ(namesOfNewIndex(), (Names{"Editor", "Mines"})) << "from the cache";

    IndexFixture::touch(fixture.system() / "games");
    // The editor lies in the parent folder, whose time did not change, and yet its new name shows:
    // one changed folder makes the index read all entries again, not just those of that folder.
    EXPECT_EQ(namesOfNewIndex(), (Names{"Changed Editor", "Mines"})) << "a subfolder's change invalidates it";

    renameInPlace("Editor Again");
    // The reading above also replaced the cache: it gives "Changed Editor", where the first one
    // had "Editor".
    EXPECT_EQ(namesOfNewIndex(), (Names{"Changed Editor", "Mines"})) << "the new cache is read";
    // The user's folder did not exist when the cache was written. Its appearance alone has to make
    // the cache out of date, which the editor's latest name proves.
    IndexFixture::write(fixture.home(), "other.desktop", IndexFixture::entry("Other"));
    EXPECT_EQ(namesOfNewIndex(), (Names{"Editor Again", "Mines", "Other"})) << "a folder made since";
}

TEST_F(IndexCache, ACacheOfAnotherLocaleIsNotUsed)
{
    IndexFixture::write(fixture.system(), "clock.desktop", IndexFixture::entry("Clock", "Name[fr]=Horloge\n"));
    EXPECT_EQ(namesOfNewIndex(), Names{"Clock"});
    // No folder changed between the two calls, so the locale is all that can rule out the first
    // cache. If it were used, the name would still be "Clock".
    EXPECT_EQ(namesOfNewIndex("fr_FR.UTF-8"), Names{"Horloge"});
}

// Programs are checked at every start, also from the cache.
TEST_F(IndexCache, AProgramRemovedSinceTheCacheWasWrittenIsNotListed)
{
    // A folder apart from the entries, so that removing the program later leaves the times of the
    // applications folders, and with them the cache, as they were.
    const testing::TempDir bin;
    const fs::path program = bin / "nuvolar-index-test-program";
    std::ofstream(program) << "#!/bin/sh\n";
    // The new file needs its execute bit to count as a program.
    fs::permissions(program, fs::perms::owner_all);
    IndexFixture::write(fixture.system(), "tool.desktop",
                        "[Desktop Entry]\nType=Application\nName=Tool\nExec=nuvolar-index-test-program\n");
    IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry("Editor"));
    ApplicationIndex::Settings settings = fixture.settings();
    // The usual path stays behind the test's folder, because the editor's entry runs "true", which
    // has to be found there.
    settings.searchPath = bin.path().string() + ":" + settings.searchPath.value_or("");
    {
        // This index writes the cache with both entries in it, and ends before the program is
        // removed.
        ApplicationIndex index(settings);
        EXPECT_EQ(namesOf(*index.completeSnapshot()), (Names{"Editor", "Tool"}));
    }
    fs::remove(program);
    ApplicationIndex index(settings);
    // The editor is still listed, so it is the missing program that takes the tool off the list.
    EXPECT_EQ(namesOf(*index.completeSnapshot()), Names{"Editor"});
}

// Damage of any kind: the cache is read as none, and written anew.
TEST_F(IndexCache, ADamagedCacheIsIgnoredAndWrittenAnew)
{
    IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry("Editor"));
    ASSERT_EQ(namesOfNewIndex(), Names{"Editor"});
    const std::string whole = testing::readFile(fixture.cacheFile());
    std::string flipped = whole;
    // Turns over one bit in the middle, as from 'a' to 'A'. The length stays the same, so a check
    // of the size alone would not notice.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    // Three kinds of damage: the last three bytes cut off, one bit changed, and contents that are
    // no cache at all.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 3), flipped, std::string("garbage")}) {
        testing::writeFile(fixture.cacheFile(), damaged);
        // The size makes the name new in each round: "garbage" has 7 bytes, so the entry becomes
        // "Editor 7". A name kept from an earlier round would fail the next check.
        renameInPlace("Editor " + std::to_string(damaged.size()));
        EXPECT_EQ(namesOfNewIndex(), Names{"Editor " + std::to_string(damaged.size())}) << "read from the entries";
        // It is enough that the damaged bytes are gone; the new contents are not compared, as the
        // entry's name has changed too.
        EXPECT_NE(testing::readFile(fixture.cacheFile()), damaged) << "and the cache written anew";
    }
}

// Without a cache folder the index reads the entries at every start.
TEST_F(IndexCache, WithoutACacheFolderNothingIsWritten)
{
    IndexFixture::write(fixture.system(), "editor.desktop", IndexFixture::entry("Editor"));
    // false leaves settings.files unset, so the index is told of no cache folder.
    ApplicationIndex index(fixture.settings("C", false));
    EXPECT_EQ(namesOf(*index.completeSnapshot()), Names{"Editor"});
    // The fixture works out this path itself, so it names the place where a cache would have been
    // written.
    EXPECT_FALSE(fs::exists(fixture.cacheFile()));
}

}  // namespace
}  // namespace nuvolar::platform
