/*
 * Checks when saving a configuration writes, skips or fails, and how the save and load commands
 * question the user on the way. A typical test puts a file into the fake home, may load it,
 * changes the shared state, saves, and reads the result back as raw bytes or as a parsed profile.
 * The changed flag in that state links the steps: a completed save clears it, a failed one leaves
 * it set. Replies to message boxes and file dialogs are queued on the fake host before the command
 * that uses them runs.
 */
#include "ConfigFixture.h"

#include "platform/FileNames.h"
#include "support/FileSizeLimit.h"

#include <chrono>

using namespace nuvolar::config;
using nuvolar::testing::ConfigFixture;
using nuvolar::testing::readFile;

namespace fs = std::filesystem;

namespace {

// A file that starts like this counts as current once loaded, so a plain save rewrites it only
// when the changed flag is set.
const std::string kHeader = "[info]\nversion=1.10\n";

class Save : public ConfigFixture {
protected:
    // Makes the file look old, so that any rewrite shows in its time stamp.
    void age(const std::string& name)
    {
        // A day is far more than the resolution of file times. Without it, a rewrite straight
        // after the file was made could get the same stamp and look like no write at all.
        fs::last_write_time(fake.home / name, fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    fs::file_time_type stamp(const std::string& name) const { return fs::last_write_time(fake.home / name); }
};

// A skip needs both an unchanged state and a file of the current version. The 1.00 marker and the
// newer 1.20 are each rewritten as 1.10 although nothing changed.
TEST_F(Save, SkipRuleLeavesAnUnchangedCurrentFileUntouched)
{
    struct Case {
        const char* version;
        bool changed;
        bool skipped;
    };
    const Case cases[] = {
        {"version=1.10", false, true},
        {"version=1.10", true, false},
        {"v1.00=1", false, false},
        {"version=1.20", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.changed ? " changed" : " unchanged"));
        writeConfig("cur.cfg", std::string("[info]\n") + c.version + "\n");
        ASSERT_TRUE(file.load(path("cur.cfg")).loaded());
        // The load supplies the version line that the skip rule looks at; the flag is then forced
        // to the row's value, whatever the load left in it.
        state.configChanged = c.changed;
        age("cur.cfg");
        const auto before = stamp("cur.cfg");
        const std::string bytes = readFile(fake.home / "cur.cfg");
        // Drops what the load recorded, so that the check for empty calls below speaks of the save
        // alone.
        host.clear();
        const SaveResult result = file.save(path("cur.cfg"));
        EXPECT_EQ(result.outcome, c.skipped ? SaveOutcome::Skipped : SaveOutcome::Saved);
        // Stamp and bytes are both compared, because a rewrite with identical content would show
        // in the stamp only.
        EXPECT_EQ(stamp("cur.cfg") == before, c.skipped);
        EXPECT_EQ(readFile(fake.home / "cur.cfg") == bytes, c.skipped);
        EXPECT_EQ(host.calls.empty(), c.skipped);  // a skip shows nothing either
        if (!c.skipped) {
            EXPECT_EQ(readProfile("cur.cfg").get("info", "version"), "1.10");
        }
    }
}

TEST_F(Save, AMissingFileIsAlwaysWritten)
{
    // Both conditions for a skip hold here, but with no file on disk the save must still write.
    state.versionLine.current = true;
    state.configChanged = false;
    EXPECT_EQ(file.save(path("fresh.cfg")).outcome, SaveOutcome::Saved);
    EXPECT_TRUE(fs::exists(fake.home / "fresh.cfg"));
}

TEST_F(Save, TheSaveCommandAlwaysWritesAndBecomesTheCurrentFile)
{
    writeConfig("cur.cfg", kHeader);
    ASSERT_TRUE(file.load(path("cur.cfg")).loaded());
    age("cur.cfg");
    const auto before = stamp("cur.cfg");
    state.currentConfigFile = path("cur.cfg");
    host.files.push_back(path("cur.cfg"));
    // The same file was just loaded and nothing was edited, which is the case a plain save would
    // skip; the command writes it regardless.
    EXPECT_EQ(file.saveToChosenFile().outcome, SaveOutcome::Saved);
    EXPECT_NE(stamp("cur.cfg"), before);
    EXPECT_FALSE(state.configChanged);

    host.files.push_back(path("other.cfg"));
    EXPECT_EQ(file.saveToChosenFile().outcome, SaveOutcome::Saved);
    EXPECT_EQ(state.currentConfigFile, path("other.cfg"));
    EXPECT_TRUE(fs::exists(fake.home / "other.cfg"));

    host.clear();
    EXPECT_EQ(file.saveToChosenFile().outcome, SaveOutcome::Cancelled);  // no answer scripted: cancelled
    EXPECT_EQ(host.calls, std::vector<std::string>{"save dialog"});
}

TEST_F(Save, FileDialogsAreSetUpAsDocumented)
{
    // The path has 105 characters: a slash, 100 letters and ".cfg". The dialogs receive the first
    // 79, so the slash and 78 letters, with the extension cut off.
    state.currentConfigFile = "/" + std::string(100, 'n') + ".cfg";
    // An explicit empty answer cancels the dialog. Both commands are cancelled, so the current
    // file name stays as set and can serve for the comparison at the end.
    host.files.push_back(std::nullopt);
    file.saveToChosenFile();
    host.files.push_back(std::nullopt);
    file.loadChosenFile();
    ASSERT_EQ(host.dialogs.size(), 2u);
    const ConfigFileDialog& save = host.dialogs[0];
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.title, "Save Config");
    EXPECT_EQ(save.helpContext, 25);
    EXPECT_TRUE(save.confirmOverwrite);
    EXPECT_FALSE(save.fileMustExist);
    const ConfigFileDialog& load = host.dialogs[1];
    EXPECT_FALSE(load.save);
    EXPECT_EQ(load.title, "Load Config");
    EXPECT_EQ(load.helpContext, 24);
    EXPECT_TRUE(load.fileMustExist);
    for (const auto& d : host.dialogs) {
        EXPECT_EQ(d.filter, "Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
        EXPECT_EQ(d.defaultExtension, "CFG");
        EXPECT_TRUE(d.pathMustExist);
        EXPECT_EQ(d.fileName, state.currentConfigFile.substr(0, 79));
    }
}

// A save merges into the existing file instead of replacing it: it sets its own keys and leaves
// other keys, other sections and the leading comment where they were.
TEST_F(Save, KeysThisVersionDoesNotKnowSurvive)
{
    writeConfig("newer.cfg", "; written by a newer version\n[info]\nversion=1.20\nbuild=77\n"
                             "[opt]\nFancy=yes\n[Extras]\nkey=value\n");
    ASSERT_TRUE(file.load(path("newer.cfg")).loaded());
    EXPECT_EQ(state.versionLine.caption, "Configuration File: Version 1.20");
    ASSERT_EQ(file.save(path("newer.cfg")).outcome, SaveOutcome::Saved);
    const std::string text = readConfig("newer.cfg");
    const auto saved = nuvolar::platform::ProfileFile::parse(text);
    EXPECT_EQ(saved.get("info", "version"), "1.10");
    EXPECT_EQ(saved.get("info", "build"), "77");
    EXPECT_EQ(saved.get("opt", "Fancy"), "yes");
    EXPECT_EQ(saved.get("Extras", "key"), "value");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix: the
    // comment comes first and "version" keeps its place before "build".
    EXPECT_EQ(text.rfind("; written by a newer version\n[info]\nversion=1.10\nbuild=77\n", 0), 0u);
}

// The option governs writing only. With it off, "new command" never reaches the file, and the next
// load still reads the stored list and replaces the one in memory.
TEST_F(Save, WithSaveRunListOffTheFilesOlderListStays)
{
    writeConfig("runs.cfg", kHeader + "[opt]\nRun0=OLD ONE\nRun1=OLD TWO\nRun2=\n");
    state.addToRunHistory("new command");
    state.options.set(Option::SaveRunList, false);
    state.configChanged = true;
    ASSERT_EQ(file.save(path("runs.cfg")).outcome, SaveOutcome::Saved);
    const auto saved = readProfile("runs.cfg");
    EXPECT_EQ(saved.get("opt", "Run0"), "OLD ONE");
    EXPECT_EQ(saved.get("opt", "Run1"), "OLD TWO");
    EXPECT_EQ(saved.get("opt", "Save Run list"), "0");

    ASSERT_TRUE(file.load(path("runs.cfg")).loaded());
    EXPECT_EQ(state.runHistory().entries(), (std::vector<std::string>{"OLD ONE", "OLD TWO"}));

    // On again: the list is written and ends with an empty key.
    state.options.set(Option::SaveRunList, true);
    state.clearRunHistory();
    state.addToRunHistory("only");
    // The file is already of the current version, so the flag is what makes this save certain to
    // write.
    state.configChanged = true;
    ASSERT_EQ(file.save(path("runs.cfg")).outcome, SaveOutcome::Saved);
    const auto again = readProfile("runs.cfg");
    EXPECT_EQ(again.get("opt", "Run0"), "only");
    // The default "missing" tells an empty key from an absent one. The empty Run1 must really be
    // there, since it ends the list for a later load.
    EXPECT_EQ(again.get("opt", "Run1", "missing"), "");
    EXPECT_EQ(again.get("opt", "Run2"), "");  // left over from the old list, past the end
}

// At most one of the three keys is "1": bold with italic gives 0, 0, 1 and not 1, 1, 1. If either
// of the last two style flags is set, all three are "0", so bold plus such a flag is stored as
// plain.
TEST_F(Save, OnlyPlainStylesAreStored)
{
    struct Case {
        FontSpec font;
        const char* bold;
        const char* italic;
        const char* both;
    };
    const Case cases[] = {
        {{"A", 8, true, false, false, false}, "1", "0", "0"}, {{"A", 8, false, true, false, false}, "0", "1", "0"},
        {{"A", 8, true, true, false, false}, "0", "0", "1"},  {{"A", 8, false, false, false, false}, "0", "0", "0"},
        {{"A", 8, true, false, true, false}, "0", "0", "0"},  {{"A", 8, false, true, false, true}, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        state.setFont(c.font);
        // Needed in each round: the save before it cleared the flag and left a current file, so
        // the next one would be skipped.
        state.configChanged = true;
        ASSERT_EQ(file.save(path("font.cfg")).outcome, SaveOutcome::Saved);
        const auto saved = readProfile("font.cfg");
        EXPECT_EQ(saved.get("opt", "FontBold"), c.bold);
        EXPECT_EQ(saved.get("opt", "FontItalic"), c.italic);
        EXPECT_EQ(saved.get("opt", "FontBoth"), c.both);
        EXPECT_EQ(saved.get("opt", "FontSize"), "8");
    }
}

TEST_F(Save, ProgressFiguresAndCallOrder)
{
    state.configChanged = true;
    ASSERT_EQ(file.save(path("p.cfg")).outcome, SaveOutcome::Saved);
    std::vector<int> expected = {0};
    // Thirty steps of 2 run from 20 to 78; with 0 before them and 90 and 100 after, 33 figures are
    // expected in exactly this order.
    for (int e = 0; e < 30; ++e) expected.push_back(20 + 2 * e);
    expected.push_back(90);
    expected.push_back(100);
    EXPECT_EQ(host.progress, expected);
    EXPECT_EQ(host.calls.front(), "cursor busy");
    // The cursor is restored before the progress display goes, and nothing may follow these two
    // calls.
    EXPECT_EQ(std::vector<std::string>(host.calls.end() - 2, host.calls.end()),
              (std::vector<std::string>{"cursor normal", "progress hide"}));
    EXPECT_TRUE(tempDirectoryEmpty());
}

TEST_F(Save, AnUpperCasedNameWritesTheExistingFile)
{
    writeConfig("mine.cfg", kHeader + "[Keep]\nme=1\n");
    state.configChanged = true;
    // The whole path is upper-cased, directories included, so the save has to find the existing
    // file without regard to case.
    ASSERT_EQ(file.save(nuvolar::platform::asciiUpper(path("mine.cfg"))).outcome, SaveOutcome::Saved);
    EXPECT_FALSE(fs::exists(fake.home / "MINE.CFG"));
    // The foreign section shows that the old file was merged into, and the Help entry that the
    // state was written as well.
    EXPECT_EQ(readProfile("mine.cfg").get("Keep", "me"), "1");
    EXPECT_EQ(readProfile("mine.cfg").get("MI", "00"), "&Help");
}

// Each test starts with an unsaved edit and an older file on disk. The file also holds an unknown
// section, which could not be restored from the state if the file were lost.
class FailedSave : public Save {
protected:
    void SetUp() override
    {
        writeConfig("keep.cfg", kHeader + "[opt]\nrem=old text\n[Unknown]\nx=1\n");
        original_ = readFile(fake.home / "keep.cfg");
        state.setReminderText("new text");
        state.configChanged = true;
    }
    // Besides the untouched bytes, the flag must stay set so that the edit still counts as
    // unsaved, and the busy cursor and progress display must be taken down on the failure path
    // too.
    void expectOldFileKept(const SaveResult& result)
    {
        EXPECT_EQ(result.outcome, SaveOutcome::Failed);
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(readFile(fake.home / "keep.cfg"), original_);
        EXPECT_TRUE(state.configChanged);
        EXPECT_FALSE(host.busy);
        EXPECT_FALSE(host.progressShown);
    }
    std::string original_;
};

TEST_F(FailedSave, AFullDiskKeepsTheOldFileByteForByte)
{
    SaveResult result;
    {
        // The limit lives only in this inner block, so it is gone before the checks use files
        // again; the result is declared outside to outlive it.
        nuvolar::testing::FileSizeLimit full(64);
        result = file.save(path("keep.cfg"));
    }
    expectOldFileKept(result);
    EXPECT_TRUE(tempDirectoryEmpty());
}

// /proc refuses new files to everyone, root included.
TEST_F(FailedSave, AFileSystemWithoutRoomForNewFilesKeepsItsFile)
{
    const std::string before = readFile("/proc/version");
    EXPECT_EQ(file.save("/proc/version").outcome, SaveOutcome::Failed);
    EXPECT_EQ(readFile("/proc/version"), before);
    EXPECT_TRUE(state.configChanged);
    EXPECT_TRUE(tempDirectoryEmpty());
}

TEST_F(FailedSave, AReadOnlyDirectoryKeepsTheOldFile)
{
    fs::create_directory(fake.home / "ro");
    writeConfig("ro/keep.cfg", readConfig("keep.cfg"));
    original_ = readFile(fake.home / "ro/keep.cfg");
    // Entries can still be listed and opened but not created or renamed. The file's own
    // permissions are left alone, so a save that wrote straight into it would show up as changed
    // bytes.
    fs::permissions(fake.home / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const SaveResult result = file.save(path("ro/keep.cfg"));
    // Restored before any check, so that the directory can be emptied afterwards whatever the
    // checks find.
    fs::permissions(fake.home / "ro", fs::perms::owner_all);
    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    EXPECT_EQ(readFile(fake.home / "ro/keep.cfg"), original_);
    EXPECT_TRUE(state.configChanged);
    EXPECT_TRUE(tempDirectoryEmpty());
}

TEST_F(FailedSave, AnUnreadableExistingFileIsNotOverwritten)
{
    // Write permission alone would allow overwriting, but the save cannot read the keys it has to
    // preserve, so it must fail rather than lose them.
    fs::permissions(fake.home / "keep.cfg", fs::perms::owner_write);
    const SaveResult result = file.save(path("keep.cfg"));
    // The helper below reads the file, so read permission has to be back first.
    fs::permissions(fake.home / "keep.cfg", fs::perms::owner_read | fs::perms::owner_write);
    expectOldFileKept(result);
}

class LoadCommand : public Save {};

// The three replies run in sequence on the same state and files, and each part starts from what
// the one before it left.
TEST_F(LoadCommand, AsksToSaveChangesFirst)
{
    writeConfig("a.cfg", kHeader + "[opt]\nrem=from a\n");
    writeConfig("b.cfg", kHeader + "[opt]\nrem=from b\n");
    state.currentConfigFile = path("a.cfg");
    state.setReminderText("edited");
    state.configChanged = true;

    host.answers.push_back(HostAnswer::Cancel);
    EXPECT_EQ(file.loadChosenFile().outcome, LoadOutcome::Cancelled);
    // The question is the only call recorded, so Cancel ends the command before a save or a file
    // dialog.
    EXPECT_EQ(host.calls, std::vector<std::string>{"message 8"});
    EXPECT_EQ(host.messages[0], ConfigFile::saveChangesMessage());
    EXPECT_EQ(host.messages[0].text, "\nCurrent configuration has changed. Save now?\n");
    EXPECT_FALSE(host.messages[0].beep.has_value());
    EXPECT_TRUE(state.configChanged);

    host.answers.push_back(HostAnswer::Yes);
    // One path is enough: the save goes to the current file a.cfg without a dialog, and this path
    // answers the load dialog.
    host.files.push_back(path("b.cfg"));
    ASSERT_TRUE(file.loadChosenFile().loaded());
    EXPECT_EQ(readProfile("a.cfg").get("opt", "rem"), "edited");  // saved first
    EXPECT_EQ(state.reminderText(), "from b");
    EXPECT_EQ(state.currentConfigFile, path("b.cfg"));
    EXPECT_FALSE(state.configChanged);

    state.setReminderText("edited again");
    state.configChanged = true;
    host.answers.push_back(HostAnswer::No);
    host.files.push_back(path("a.cfg"));
    ASSERT_TRUE(file.loadChosenFile().loaded());
    EXPECT_EQ(readProfile("b.cfg").get("opt", "rem"), "from b");  // not saved
    // Loading a.cfg brings back the text that the Yes step saved there, while "edited again" is
    // dropped.
    EXPECT_EQ(state.reminderText(), "edited");
}

TEST_F(LoadCommand, NoAnswerStillClearsTheFlagWhenTheDialogIsCancelled)
{
    state.configChanged = true;
    host.answers.push_back(HostAnswer::No);
    // No path is queued, so the load dialog is cancelled. The reply No has already given up the
    // changes by then, so the flag stays clear although nothing was loaded.
    EXPECT_EQ(file.loadChosenFile().outcome, LoadOutcome::Cancelled);
    EXPECT_FALSE(state.configChanged);
}

TEST_F(LoadCommand, AFailedSaveStopsTheLoad)
{
    writeConfig("b.cfg", kHeader + "[opt]\nrem=from b\n");
    // The directory does not exist, which makes the save fail. The path queued for b.cfg would let
    // the load go through if the command carried on.
    state.currentConfigFile = path("missing dir/a.cfg");
    state.setReminderText("unsaved work");
    state.configChanged = true;
    host.answers.push_back(HostAnswer::Yes);
    host.files.push_back(path("b.cfg"));
    const LoadResult result = file.loadChosenFile();
    EXPECT_EQ(result.outcome, LoadOutcome::SaveFailed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(state.reminderText(), "unsaved work");
    EXPECT_TRUE(state.configChanged);
}

// A file whose load stopped never becomes the current file, so neither the
// exit nor a later Load command's "save now" writes into it.
TEST_F(LoadCommand, AFileWhoseLoadStoppedIsNotTheCurrentFile)
{
    writeConfig("a.cfg", kHeader + "[opt]\nrem=from a\n");
    nuvolar::testing::writeFile(fake.home / "notes.txt", "plain text, chosen by mistake\n");
    const std::string notes = readFile(fake.home / "notes.txt");
    state.currentConfigFile = path("a.cfg");

    host.files.push_back(path("notes.txt"));
    host.answers.push_back(HostAnswer::No);  // "may not be a ... file"
    EXPECT_EQ(file.loadChosenFile().outcome, LoadOutcome::NotLoaded);
    EXPECT_EQ(state.currentConfigFile, path("a.cfg"));

    state.setReminderText("changed afterwards");
    state.configChanged = true;
    // This save stands for the later one that must not hit the wrong file: it goes to a.cfg, and
    // the text file keeps its bytes.
    ASSERT_FALSE(file.save(state.currentConfigFile).failed());
    EXPECT_EQ(readFile(fake.home / "notes.txt"), notes);
    EXPECT_EQ(readProfile("a.cfg").get("opt", "rem"), "changed afterwards");
}

// With no current file (the start-up load was refused), "save now" asks
// where to save, as the Save command does.
TEST_F(LoadCommand, WithoutACurrentFileSaveNowAsksWhere)
{
    writeConfig("b.cfg", kHeader + "[opt]\nrem=from b\n");
    state.currentConfigFile.clear();
    state.setReminderText("unsaved work");
    state.configChanged = true;
    host.answers.push_back(HostAnswer::Yes);
    // Paths are used in the order queued: the first answers the save dialog, the second the load
    // dialog.
    host.files.push_back(path("saved.cfg"));
    host.files.push_back(path("b.cfg"));
    ASSERT_TRUE(file.loadChosenFile().loaded());
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_TRUE(host.dialogs[0].save);
    EXPECT_EQ(readProfile("saved.cfg").get("opt", "rem"), "unsaved work");
    EXPECT_EQ(state.currentConfigFile, path("b.cfg"));

    // Cancelling that dialog cancels the load.
    state.currentConfigFile.clear();
    state.configChanged = true;
    host.answers.push_back(HostAnswer::Yes);
    EXPECT_EQ(file.loadChosenFile().outcome, LoadOutcome::Cancelled);
    // Two dialogs came from the first part and one is the cancelled save dialog, so the load
    // dialog was never opened.
    EXPECT_EQ(host.dialogs.size(), 3u);
}

}  // namespace
