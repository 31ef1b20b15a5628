/*
 * Checks what a start loads and what an exit writes, using real files in the fixture's home folder
 * and a recorded desktop. autoLoadAtStartup takes the AutoLoad name from nuvolar.ini, falls back
 * to the program's own nuvolar.cfg, and fills the shared ConfigState. saveStateOnExit later works
 * from that same state: it saves into currentConfigFile when there is something to save, rewrites
 * nuvolar.ini and puts the mouse buttons back. Further tests cover an administrator's
 * configuration copied at a first start, the shell line in system.ini and the wallpaper in
 * WIN.INI.
 */
#include "ConfigFixture.h"

#include "config/DesktopSettings.h"
#include "config/ProgramSettings.h"
#include "config/ShellSetting.h"
#include "platform/FileNames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

using namespace nuvolar::config;
using nuvolar::platform::ProfileFile;
using nuvolar::testing::ConfigFixture;
using nuvolar::testing::readFile;
using nuvolar::testing::writeFile;

namespace fs = std::filesystem;

namespace {

// The lines that mark a text as a configuration of version 1.10. A text without them makes the
// load ask first, as the first case of the stopped loads shows.
const std::string kHeader = "[info]\nversion=1.10\n";

// Adds the object under test to the fixture's state, file and fake desktop. It is built before a
// test's body runs, so a test that cares about the desktop as found at the start builds its own.
class Settings : public ConfigFixture {
protected:
    std::string settingsText() const { return readConfig("nuvolar.ini"); }
    void writeSettings(const std::string& autoLoad)
    {
        writeConfig("nuvolar.ini", "[opt]\nAutoload=" + autoLoad + "\n");
    }

    ProgramSettings settings{state, file, fake.desktop, fake.files};
};

TEST_F(Settings, FirstStartLoadsNothingAndTheExitCreatesBothFiles)
{
    // Nothing to load is an empty result, not a failed load, and the user is asked nothing. The
    // names are still set, so the exit knows where to create the file.
    EXPECT_FALSE(settings.autoLoadAtStartup().has_value());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(state.currentConfigFile, path("nuvolar.cfg"));
    EXPECT_EQ(state.autoLoadFile(), path("nuvolar.cfg"));
    EXPECT_TRUE(state.menu.entry(2, 0).exists);  // nothing loaded: the menu as it was

    // Saved although the test changed nothing: the configuration does not exist yet.
    EXPECT_EQ(settings.saveStateOnExit().outcome, SaveOutcome::Saved);
    EXPECT_EQ(readProfile("nuvolar.cfg").get("info", "version"), "1.10");
    EXPECT_EQ(settingsText(), "[opt]\nAutoload=" + path("nuvolar.cfg") + "\n");
    EXPECT_TRUE(tempDirectoryEmpty());

    // The next start finds the file under the name the settings file gives.
    ConfigState next(fake.files.helpFile(), passwordHashing);
    // A second state, host, file and settings object stand for a new process; it shares only the
    // disk with the first.
    nuvolar::testing::RecordingConfigHost nextHost;
    ConfigFile nextFile(next, nextHost, fake.desktop, fake.files, "Nuvolar 1.10");
    ProgramSettings nextSettings(next, nextFile, fake.desktop, fake.files);
    const auto loaded = nextSettings.autoLoadAtStartup();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->loaded());
    EXPECT_EQ(next.currentConfigFile, path("nuvolar.cfg"));
    // The version line that the exit wrote is recognised as the current one.
    EXPECT_TRUE(next.versionLine.current);
}

// A start-up load that stops (No, the password not given, a bad value, a
// file that cannot be read) leaves no current file: the exit writes the
// settings file but never into the configuration it could not load.
TEST_F(Settings, AStartUpLoadThatStopsIsNeverSavedInto)
{
    // Made with the fixture's hashing, so that its check value can go into the Pass line of a case
    // below.
    MasterPassword password(passwordHashing);
    ASSERT_TRUE(password.set("Door"));
    struct Case {
        const char* what;
        std::string plain;
        // Queues what the user will answer just before the load. The bad colour needs no answer,
        // as that load stops by itself.
        std::function<void()> script;
        LoadOutcome outcome;
    };
    const Case cases[] = {
        {"not a configuration", "[other]\nkey=1\n", [this] { host.answers.push_back(HostAnswer::No); },
         LoadOutcome::NotLoaded},
        {"password refused", kHeader + "[opt]\nLogon password=1\n[Pass]\nPass=" + password.stored() + "\n",
         [this] { host.gateAnswers.push_back(false); }, LoadOutcome::PasswordRefused},
        {"bad colour", kHeader + "[opt]\ncolor=clNothing\n", [] {}, LoadOutcome::ConversionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        state.currentConfigFile.clear();
        writeConfig("nuvolar.cfg", c.plain);
        // The bytes as they are on the disk, to show after the exit that not one was rewritten.
        const std::string before = readFile(fake.home / "nuvolar.cfg");
        c.script();
        const auto loaded = settings.autoLoadAtStartup();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->outcome, c.outcome);
        EXPECT_EQ(state.currentConfigFile, "");
        // Compared without regard to case, so the spelling in which the name is kept does not
        // matter here.
        EXPECT_EQ(nuvolar::platform::asciiUpper(state.autoLoadFile()),
                  nuvolar::platform::asciiUpper(path("nuvolar.cfg")));

        state.setReminderText("a later change");
        // With a change pending, the save would normally go ahead. It is skipped only because no
        // current file is set.
        state.configChanged = true;
        EXPECT_EQ(settings.saveStateOnExit().outcome, SaveOutcome::Skipped);
        EXPECT_EQ(readFile(fake.home / "nuvolar.cfg"), before);
        // The next start asks for the same file again.
        EXPECT_EQ(settingsText(), "[opt]\nAutoload=" + path("nuvolar.cfg") + "\n");
    }
}

// What killed runs left behind goes: at the next start the staging files
// of this program's own files (by their exact pattern, and not one a live
// writer still holds), at the next exit the plain copies that older
// versions made in the temporary folder.
TEST_F(Settings, TheStartAndTheExitRemoveWhatKilledRunsLeftBehind)
{
    writeConfig("nuvolar.cfg", kHeader);
    // A staging name is a dot, the file's name, ".new-" and six letters or digits. The program's
    // own files here are nuvolar.ini, nuvolar.cfg and system.ini.
    const std::vector<std::string> leftovers = {".nuvolar.ini.new-a1B2c3", ".nuvolar.cfg.new-XyZ789",
                                                ".system.ini.new-000000"};
    // Each name misses the pattern in one way: three characters, seven characters, no leading dot,
    // a foreign file, and a dot among the six.
    const std::vector<std::string> others = {".nuvolar.cfg.new-abc", ".nuvolar.cfg.new-abcdefg",
                                             "nuvolar.cfg.new-abcdef", ".other.cfg.new-abcdef",
                                             ".nuvolar.cfg.new-ab.def"};
    for (const auto& name : leftovers) writeFile(fake.home / name, "old plain or scrambled bytes");
    for (const auto& name : others) writeFile(fake.home / name, "not ours");
    writeFile(tmp() / "QZa1b2c3.tmp", "[Pass]\nPass=in the clear\n");
    writeFile(tmp() / "QZa1b2c3.txt", "not ours");
    writeFile(tmp() / "XYa1b2c3.tmp", "not ours");
    // A writer that is still at work holds its staging file locked.
    const fs::path busy = fake.home / ".nuvolar.cfg.new-Busy01";
    writeFile(busy, "being written");
    // flock ties a lock to this one opening of the file, so the program, which opens the file
    // anew, finds it locked even within the same process.
    const int held = ::open(busy.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(settings.autoLoadAtStartup().has_value());
    ::close(held);
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(fake.home / name)) << name;
    for (const auto& name : others) EXPECT_TRUE(fs::exists(fake.home / name)) << name;
    // Its name fits the pattern in full; only the lock kept it.
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(tmp() / "QZa1b2c3.tmp"));  // the start does not list the temporary folder

    // The loaded configuration was not changed, so it is not saved, yet the temporary folder is
    // cleaned all the same.
    EXPECT_EQ(settings.saveStateOnExit().outcome, SaveOutcome::Skipped);
    EXPECT_FALSE(fs::exists(tmp() / "QZa1b2c3.tmp"));
    // Both the prefix and the ending have to fit: the same name with .txt stays, and so does .tmp
    // after other letters.
    EXPECT_TRUE(fs::exists(tmp() / "QZa1b2c3.txt"));
    EXPECT_TRUE(fs::exists(tmp() / "XYa1b2c3.tmp"));
}

// An AutoLoad file in a folder of its own, named in capitals: what killed
// saves of it left beside it goes too, and in each folder only what
// belongs to a file in that folder.
TEST_F(Settings, LeftoversGoBesideAnAutoLoadFileInAnotherFolder)
{
    fs::create_directory(fake.home / "Work");
    writeConfig("Work/mine.cfg", kHeader + "[opt]\nrem=mine\n");
    // The whole path is in capitals, folders included. The leftover is named in small letters, so
    // it is found only if the search uses the file's spelling on the disk.
    writeSettings(nuvolar::platform::asciiUpper(path("Work/mine.cfg")));
    writeFile(fake.home / "Work/.mine.cfg.new-a1B2c3", "left by a killed save");
    writeFile(fake.home / ".nuvolar.ini.new-a1B2c3", "left by a killed save");
    // The same two staging names, each in the folder where the file it belongs to does not live.
    const std::vector<std::string> others = {"Work/.nuvolar.ini.new-a1B2c3", ".mine.cfg.new-a1B2c3"};
    for (const auto& name : others) writeFile(fake.home / name, "not beside its file");

    ASSERT_TRUE(settings.autoLoadAtStartup().has_value());
    EXPECT_EQ(state.reminderText(), "mine");
    EXPECT_EQ(state.currentConfigFile, path("Work/mine.cfg"));
    EXPECT_FALSE(fs::exists(fake.home / "Work/.mine.cfg.new-a1B2c3"));
    EXPECT_FALSE(fs::exists(fake.home / ".nuvolar.ini.new-a1B2c3"));
    for (const auto& name : others) EXPECT_TRUE(fs::exists(fake.home / name)) << name;
}

TEST_F(Settings, AnOlderSettingsFileInCapitalsFindsTheFileUnderItsOwnSpelling)
{
    writeConfig("Mixed Case.cfg", kHeader + "[opt]\nrem=mixed\n");
    writeSettings(nuvolar::platform::asciiUpper(path("Mixed Case.cfg")));
    ASSERT_TRUE(settings.autoLoadAtStartup().has_value());
    EXPECT_EQ(state.reminderText(), "mixed");
    // The Load and Save dialogs open in the file's real directory, and the
    // exit writes the name back as it is on the disk.
    EXPECT_EQ(state.currentConfigFile, path("Mixed Case.cfg"));
    EXPECT_EQ(state.autoLoadFile(), path("Mixed Case.cfg"));
    settings.saveStateOnExit();
    // Asks for "AutoLoad" while the file says "Autoload": keys are looked up without regard to
    // case.
    EXPECT_EQ(ProfileFile::parse(settingsText()).get("opt", "AutoLoad"), path("Mixed Case.cfg"));
}

TEST_F(Settings, TheExitPutsTheMouseButtonsBackAsTheLastLoadOrTheStartFoundThem)
{
    // A left-handed user's buttons, swapped before the bar started.
    fake.desktop.presetMouseButtonsSwapped(true);
    // Built only now because it notes the state of the buttons when it is made, and it must see
    // them swapped.
    ProgramSettings fresh(state, file, fake.desktop, fake.files);
    fake.desktop.setMouseButtonsSwapped(false);  // "Swap Mouse Buttons" switched off meanwhile
    // Forgets the switch made above, so that the record holds only what the exit sets.
    fake.desktop.clearRecord();
    fresh.saveStateOnExit();
    EXPECT_EQ(fake.desktop.mouseSwapSettings(), std::vector<bool>{true});

    // After a load, the state that load found is what the exit restores.
    state.recordedMouseSwap = false;
    fake.desktop.clearRecord();
    fresh.saveStateOnExit();
    EXPECT_EQ(fake.desktop.mouseSwapSettings(), std::vector<bool>{false});
}

TEST_F(Settings, AutoLoadFallsBackToTheProgramsOwnConfiguration)
{
    struct Case {
        const char* settings;  // nullptr: no settings file
        bool chosenExists;
        bool ownExists;
        const char* loadedRem;  // nullptr: nothing loaded
        const char* current;
    };
    // Follow the third row: nuvolar.ini names chosen.cfg, that file is gone, so nuvolar.cfg is
    // loaded and becomes both the current and the AutoLoad file. In the fourth row neither exists;
    // nothing is loaded, but both names still change to nuvolar.cfg.
    const Case cases[] = {
        {nullptr, false, true, "own", "nuvolar.cfg"},      {"chosen.cfg", true, true, "chosen", "chosen.cfg"},
        {"chosen.cfg", false, true, "own", "nuvolar.cfg"}, {"chosen.cfg", false, false, nullptr, "nuvolar.cfg"},
        {"", false, true, "own", "nuvolar.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "(no settings file)");
        // The cases share one folder, so the files of the case before must go first.
        fs::remove(fake.home / "nuvolar.ini");
        fs::remove(fake.home / "chosen.cfg");
        fs::remove(fake.home / "nuvolar.cfg");
        // Tells two cases apart: nullptr writes no settings file, while "" writes one whose
        // Autoload is empty.
        if (c.settings) writeSettings(*c.settings ? path(c.settings) : "");
        if (c.chosenExists) writeConfig("chosen.cfg", kHeader + "[opt]\nrem=chosen\n");
        if (c.ownExists) writeConfig("nuvolar.cfg", kHeader + "[opt]\nrem=own\n");
        // A mark that no file contains. If it is still there after the start, nothing was loaded.
        state.setReminderText("none");
        const auto result = settings.autoLoadAtStartup();
        EXPECT_EQ(result.has_value(), c.loadedRem != nullptr);
        EXPECT_EQ(state.reminderText(), c.loadedRem ? c.loadedRem : "none");
        EXPECT_EQ(state.currentConfigFile, path(c.current));
        EXPECT_EQ(state.autoLoadFile(), path(c.current));
    }
}

// Two names are kept apart: the exit saves into the file loaded last, while nuvolar.ini goes on
// naming the file that the next start will open.
TEST_F(Settings, TheLoadCommandChangesTheCurrentFileButNotTheAutoLoadFile)
{
    writeConfig("nuvolar.cfg", kHeader);
    writeConfig("other.cfg", kHeader + "[opt]\nrem=other\n");
    settings.autoLoadAtStartup();
    host.files.push_back(path("other.cfg"));
    ASSERT_TRUE(file.loadChosenFile().loaded());
    state.setReminderText("changed in other");
    state.configChanged = true;
    EXPECT_EQ(settings.saveStateOnExit().outcome, SaveOutcome::Saved);
    EXPECT_EQ(readProfile("other.cfg").get("opt", "rem"), "changed in other");
    // Empty because nuvolar.cfg never had the key; the reminder text must not have been saved
    // there as well.
    EXPECT_EQ(readProfile("nuvolar.cfg").get("opt", "rem"), "");
    EXPECT_EQ(ProfileFile::parse(settingsText()).get("opt", "AutoLoad"), path("nuvolar.cfg"));
}

TEST_F(Settings, ExitPutsTheMouseButtonsBackAndKeepsAnUnchangedFile)
{
    writeConfig("nuvolar.cfg", kHeader + "[opt]\nSwap Mouse Buttons=1\n");
    fake.desktop.presetMouseButtonsSwapped(false);
    // The load notes the unswapped buttons before it swaps them as the configuration asks; the
    // exit goes back to that note.
    settings.autoLoadAtStartup();
    EXPECT_TRUE(fake.desktop.mouseButtonsSwapped());
    const std::string bytes = readFile(fake.home / "nuvolar.cfg");
    // Moves the file's time an hour back, so that a rewrite would show in it even where the clock
    // of the file system is coarse.
    fs::last_write_time(fake.home / "nuvolar.cfg", fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Read back from the disk rather than computed, since the file system may round the time it
    // was given.
    const auto stamp = fs::last_write_time(fake.home / "nuvolar.cfg");

    EXPECT_EQ(settings.saveStateOnExit().outcome, SaveOutcome::Skipped);
    EXPECT_FALSE(fake.desktop.mouseButtonsSwapped());
    EXPECT_EQ(fs::last_write_time(fake.home / "nuvolar.cfg"), stamp);
    EXPECT_EQ(readFile(fake.home / "nuvolar.cfg"), bytes);
    // The settings file is written at each exit, even when the configuration is left alone.
    EXPECT_TRUE(fs::exists(fake.home / "nuvolar.ini"));
}

TEST_F(Settings, TheSettingsFileIsRewrittenWholeEvenWhenTheSaveFails)
{
    // Other and [More] are there to be lost: nuvolar.ini is written anew with its one key and not
    // merged with what it held.
    writeConfig("nuvolar.ini", "[opt]\nAutoload=/X.CFG\nOther=1\n[More]\na=b\n");
    // The folder does not exist, so the save must fail; the settings file has to be written
    // regardless.
    state.currentConfigFile = path("no such dir/x.cfg");
    state.setAutoLoadFile("/home/me/Mixed Case.cfg");
    state.configChanged = true;
    const SaveResult result = settings.saveStateOnExit();
    EXPECT_EQ(result.outcome, SaveOutcome::Failed);
    EXPECT_EQ(settingsText(), "[opt]\nAutoload=/home/me/Mixed Case.cfg\n");
    EXPECT_EQ(state.autoLoadFile(), "/home/me/Mixed Case.cfg");
}

// An administrator's configuration in the second of two XDG_CONFIG_DIRS
// folders; the first holds none.
class SiteConfiguration : public Settings {
protected:
    // This body runs after the members below are built, so siteSettings exists before the site
    // file does. That works because the file is looked for only at autoLoadAtStartup.
    SiteConfiguration()
    {
        fs::create_directories(fake.home / "site-a");
        fs::create_directories(fake.home / "site-b" / "nuvolar");
        std::string plain = kHeader + "[menus]\n5=&Office\n[MI]\nm50=&Letters\n[CL]\nm50=mousepad\n[opt]\nrem=site\n";
        // Scrambles the text in place. plain now holds the bytes as they lie on the disk, and
        // siteBytes keeps them to compare the copy and the original with.
        scrambleBuffer(plain, ScrambleDirection::Scramble);
        writeFile(siteFile(), plain);
        siteBytes = plain;
    }
    fs::path siteFile() const { return fake.home / "site-b" / "nuvolar" / "nuvolar.cfg"; }

    std::string siteBytes;
    // Takes the folder of the user's files, the path of the program and the site folders in order
    // of search. It must stand before siteSettings, which is made from it.
    nuvolar::platform::ProgramFiles siteFiles{
        fake.home.path(), fake.home / "nuvolar", {fake.home / "site-a", fake.home / "site-b"}};
    ProgramSettings siteSettings{state, file, fake.desktop, siteFiles};
};

TEST_F(SiteConfiguration, AFirstStartTakesItAsTheUsersOwnAndChangesGoToTheCopy)
{
    const auto loaded = siteSettings.autoLoadAtStartup();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->loaded());
    // Byte for byte the same: the site file is copied as it is, not loaded and saved again.
    EXPECT_EQ(readFile(fake.home / "nuvolar.cfg"), siteBytes);
    EXPECT_EQ(state.currentConfigFile, path("nuvolar.cfg"));
    EXPECT_EQ(state.menu.groupCaption(5), "&Office");
    EXPECT_EQ(state.reminderText(), "site");
    // The copy can be read and written by its owner alone, like other new files of the program.
    EXPECT_EQ(fs::status(fake.home / "nuvolar.cfg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    state.setReminderText("mine");
    // Saving must go to the user's copy from here on; the site file is compared again below to
    // show it was left as it was.
    state.configChanged = true;
    EXPECT_EQ(siteSettings.saveStateOnExit().outcome, SaveOutcome::Saved);
    EXPECT_EQ(readProfile("nuvolar.cfg").get("opt", "rem"), "mine");
    EXPECT_EQ(readFile(siteFile()), siteBytes);
    EXPECT_TRUE(tempDirectoryEmpty());
}

TEST_F(SiteConfiguration, IsNotTakenWhenTheUserHasAConfiguration)
{
    struct Case {
        const char* settings;  // nuvolar.ini's AutoLoad, nullptr: none
        const char* ownFile;   // the user's configuration
        const char* loadedRem;
    };
    const Case cases[] = {{nullptr, "nuvolar.cfg", "own"}, {"chosen.cfg", "chosen.cfg", "own"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownFile);
        if (c.settings) writeSettings(path(c.settings));
        writeConfig(c.ownFile, kHeader + "[opt]\nrem=own\n");
        state.setReminderText("none");
        ASSERT_TRUE(siteSettings.autoLoadAtStartup().has_value());
        EXPECT_EQ(state.reminderText(), c.loadedRem);
        EXPECT_EQ(state.currentConfigFile, path(c.ownFile));
        // Removes the user's file before the next case. The second case then runs with no
        // nuvolar.cfg at all, so one found after the loop could only be a copy of the site file.
        fs::remove(fake.home / c.ownFile);
    }
    EXPECT_FALSE(fs::exists(fake.home / "nuvolar.cfg"));  // the site file was never copied
}

TEST_F(SiteConfiguration, WhenNoCopyCanBeWrittenItIsLoadedButNeverSavedInto)
{
    // The Windows directory cannot be created: a file stands in its way.
    writeFile(fake.home / "blocked", "");
    // The user's folder would lie beneath a plain file, so neither it nor anything in it can be
    // made.
    nuvolar::platform::ProgramFiles blocked{
        fake.home / "blocked" / "nuvolar", fake.home / "nuvolar", {fake.home / "site-b"}};
    ProgramSettings blockedSettings{state, file, fake.desktop, blocked};
    ASSERT_TRUE(blockedSettings.autoLoadAtStartup().has_value());
    EXPECT_EQ(state.reminderText(), "site");
    // The name of the copy that could not be made, not of the site file. The save below therefore
    // aims at the user's place and fails there.
    EXPECT_EQ(state.currentConfigFile, blocked.defaultConfigFile());

    state.setReminderText("mine");
    state.configChanged = true;
    EXPECT_EQ(blockedSettings.saveStateOnExit().outcome, SaveOutcome::Failed);
    EXPECT_EQ(readFile(siteFile()), siteBytes);
}

TEST_F(SiteConfiguration, WithoutOneAFirstStartIsANewBar)
{
    // Lists only site-a, which has no nuvolar folder in it.
    nuvolar::platform::ProgramFiles none{fake.home.path(), fake.home / "nuvolar", {fake.home / "site-a"}};
    ProgramSettings noSite{state, file, fake.desktop, none};
    EXPECT_FALSE(noSite.autoLoadAtStartup().has_value());
    EXPECT_TRUE(state.menu.entry(2, 0).exists);
    // The start alone creates no configuration; that is left to the exit.
    EXPECT_FALSE(fs::exists(fake.home / "nuvolar.cfg"));
}

// Works on system.ini in the home folder. sync takes whether to write and whether to become the
// shell, and returns whether this program was the shell before the call.
class Shell : public ConfigFixture {
protected:
    std::string systemIni() const { return readFile(fake.home / "system.ini"); }
    ShellSetting shell{fake.files};
};

TEST_F(Shell, SetAndUndoneThroughTheSavedShell)
{
    // @ME@ in the texts below stands for this path, which is known only at run time.
    const std::string me = (fake.home / "nuvolar").string();
    struct Case {
        const char* before;  // SYSTEM.INI's [boot] lines
        bool write;
        bool makeShell;
        bool result;
        const char* after;
    };
    // Becoming the shell moves the old value to ";~shell", and stepping down brings it back. In
    // the second row progman.exe gives way, yet the result is false because it was the shell until
    // then. The rows with NUVOLAR and C:\BAR\nuvolar show that the last part of a path decides,
    // whatever its case or separator; with no shell saved, there is nothing to bring back and the
    // line stays.
    const Case cases[] = {
        {"[boot]\nshell=progman.exe\n", false, true, false, "[boot]\nshell=progman.exe\n"},
        {"[boot]\nshell=progman.exe\n", true, true, false, "[boot]\nshell=@ME@\n;~shell=progman.exe\n"},
        {"[boot]\nshell=@ME@\n;~shell=progman.exe\n", true, true, true, "[boot]\nshell=@ME@\n;~shell=progman.exe\n"},
        {"[boot]\nshell=@ME@\n;~shell=progman.exe\n", true, false, true,
         "[boot]\nshell=progman.exe\n;~shell=progman.exe\n"},
        {"[boot]\nshell=progman.exe\n;~shell=progman.exe\n", true, false, false,
         "[boot]\nshell=progman.exe\n;~shell=progman.exe\n"},
        {"[boot]\nshell=/usr/local/bin/NUVOLAR\n", true, false, true, "[boot]\nshell=/usr/local/bin/NUVOLAR\n"},
        {"[boot]\nshell=C:\\BAR\\nuvolar\n", false, false, true, "[boot]\nshell=C:\\BAR\\nuvolar\n"},
        {"", true, true, false, "[boot]\n;~shell=\nshell=@ME@\n"},
    };
    auto expand = [&](std::string text) {
        for (std::size_t at; (at = text.find("@ME@")) != std::string::npos;) text.replace(at, 4, me);
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(expand(c.before) + (c.write ? " write" : "") + (c.makeShell ? " make" : ""));
        writeFile(fake.home / "system.ini", expand(c.before));
        // An empty text stands for no file at all, so the last case also shows that system.ini is
        // created.
        if (!*c.before) fs::remove(fake.home / "system.ini");
        EXPECT_EQ(shell.sync(c.write, c.makeShell), c.result);
        EXPECT_EQ(systemIni(), expand(c.after));
    }
}

TEST_F(Shell, SavingAppliesTheBoxAndALoadSetsItBackToTheStartState)
{
    writeFile(fake.home / "system.ini", "[boot]\nshell=progman.exe\n");
    // With write off, sync only reports; this is what the program finds at its start.
    state.runsAsShell = shell.sync(false, false);
    EXPECT_FALSE(state.runsAsShell);

    state.options.click(Option::WindowsShell, true);
    ASSERT_EQ(file.save(path("a.cfg")).outcome, SaveOutcome::Saved);
    // The save has written system.ini, so the same question now gets the other answer.
    EXPECT_TRUE(shell.sync(false, false));
    ASSERT_EQ(file.save(path("a.cfg")).outcome, SaveOutcome::Saved);  // no 1.10 file loaded yet: written again
    // The second save found this program as the shell already. It must not note itself as the
    // shell to go back to, or progman.exe would be lost.
    EXPECT_EQ(ProfileFile::load(fake.home / "system.ini").get("boot", ";~shell"), "progman.exe");

    ASSERT_TRUE(file.load(path("a.cfg")).loaded());
    EXPECT_FALSE(state.options[Option::WindowsShell]);  // runsAsShell as found at start-up
    state.configChanged = true;
    ASSERT_EQ(file.save(path("a.cfg")).outcome, SaveOutcome::Saved);
    // The load cleared the box, so this save steps down and brings back the shell noted by the
    // first one.
    EXPECT_EQ(ProfileFile::load(fake.home / "system.ini").get("boot", "shell"), "progman.exe");
    // The choice lives in system.ini alone and is not stored in the configuration.
    EXPECT_FALSE(readProfile("a.cfg").contains("opt", "Session Shell"));
}

TEST_F(Settings, WinIniWallpaperWithFallback)
{
    DesktopSettings desktop(fake.files, fake.desktop);
    // There is no WIN.INI yet, so the fallback is used. Later the file's own Wallpaper wins over
    // it, and a file without that key falls back again, this time to an empty name, which is still
    // passed on to the desktop.
    desktop.applyWinIniWallpaper("/fallback.png");
    writeFile(fake.home / "WIN.INI", "[Desktop]\nWallpaper=/pics/winter.png\n");
    desktop.applyWinIniWallpaper("/fallback.png");
    writeFile(fake.home / "WIN.INI", "[windows]\nload=\n");
    desktop.applyWinIniWallpaper("");
    EXPECT_EQ(fake.desktop.wallpapers(), (std::vector<std::string>{"/fallback.png", "/pics/winter.png", ""}));
    EXPECT_FALSE(readFile(fake.home / "WIN.INI").empty());
    EXPECT_EQ(readFile(fake.home / "WIN.INI"), "[windows]\nload=\n");  // only read, never written
    desktop.repaintDesktop(800, 600);
    ASSERT_EQ(fake.desktop.repaints().size(), 1u);
    EXPECT_EQ(fake.desktop.repaints()[0].width, 800);
}

}  // namespace
