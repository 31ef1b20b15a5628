/*
 * Runs whole configuration loads against a fake desktop and a recording host, and checks what they
 * leave behind. A test writes a configuration as plain text, scripts the host's answers where a
 * question is expected, calls load, and then compares the state, the host's record and the
 * desktop's record. Two rules run through the tests: a load that succeeds replaces the menus,
 * options and master password and launches the StartUp entries, while one that stops leaves the
 * state as it was. State and host live through a whole test, so a second load in one test starts
 * from what the first left, and the loops reset what they compare.
 */
#include "ConfigFixture.h"

#include "config/ConfigReader.h"
#include "platform/AtomicFile.h"
#include "platform/FileNames.h"

#include <functional>
#include <sys/stat.h>

using namespace nuvolar::config;
using nuvolar::platform::Beep;
using nuvolar::testing::ConfigFixture;

namespace {

// The smallest text that loads without a message. It ends in a newline, so a test can append its
// next section directly.
const std::string kHeader = "[info]\nversion=1.10\n";

// Puts writing a file and loading it into one step. The LogonPassword tests build on it too.
class Load : public ConfigFixture {
protected:
    // Takes readable text; writeConfig puts it into the form a load expects. A test that needs a
    // file in the wrong form writes it with writeFile instead. The file stays in place afterwards,
    // so a test can load or save it again under path(name).
    LoadResult load(const std::string& plain, const std::string& name = "test.cfg")
    {
        writeConfig(name, plain);
        return file.load(path(name));
    }
};

// The state starts with group 2 in use and an entry in it, so a file that names no menus must take
// these away, not merely add nothing. Group 1 is left out of the first loop and checked just for
// having no entries.
TEST_F(Load, AFileWithoutMenusHidesEveryProgramGroup)
{
    ASSERT_TRUE(load(kHeader).loaded());
    for (int g = 2; g <= 9; ++g) {
        EXPECT_FALSE(state.menu.groupInUse(g)) << g;
        EXPECT_EQ(state.menu.groupCaption(g), "") << g;
    }
    // And no entries anywhere: "(Empty)" in every submenu.
    for (int g = 1; g <= 9; ++g) EXPECT_TRUE(state.menu.emptyItemVisible(g)) << g;
    EXPECT_FALSE(state.menu.entry(0, 0).exists);
}

// The version key wins over the old v1.00 key, as the "2.0 beta" case shows, where both are
// present. The old key alone counts as 1.00 when it is 1 or $1, but 0 is the same as no version.
// An older version loads silently and is merely not current; a newer one gives context 89, an
// unknown one context 4.
TEST_F(Load, VersionsAndTheirMessages)
{
    struct Case {
        const char* info;
        const char* versionLine;
        bool current;
        int messageContext;  // 0: no message
    };
    const Case cases[] = {
        {"version=1.10", "Configuration File: Version 1.10", true, 0},
        {"version=1.00", "Configuration File: Version 1.00", false, 0},
        {"v1.00=1", "Configuration File: Version 1.00", false, 0},
        {"v1.00=$1", "Configuration File: Version 1.00", false, 0},
        {"version=1.20", "Configuration File: Version 1.20", false, 89},
        {"version=2.0 beta\nv1.00=1", "Configuration File: Version 2.0 beta", false, 89},
        {"v1.00=0", "Configuration File: Version Unknown", false, 4},
        {"", "Configuration File: Version Unknown", false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        host.clear();
        // Both fields start with values that differ from what most cases expect, so a load that
        // forgot to write the line would show.
        state.versionLine = VersionLine{"before", true};
        // No answer is scripted, yet the unknown versions load as well: the recording host lets a
        // question pass unless a test queues a No.
        ASSERT_TRUE(load(std::string("[info]\n") + c.info + "\n").loaded());
        EXPECT_EQ(state.versionLine.caption, c.versionLine);
        EXPECT_EQ(state.versionLine.current, c.current);
        if (c.messageContext == 0) {
            EXPECT_TRUE(host.messages.empty());
        } else {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].helpContext, c.messageContext);
        }
    }
}

// A newer version is only announced, with OK and Help, and the load goes on. A file without a
// version is a question with Yes and No, because there the user may still stop it. The texts carry
// the path as the caller gave it, capitals included.
TEST_F(Load, TheMessagesReadAsDocumented)
{
    load("[info]\nversion=1.20\n", "new.cfg");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], (HostMessage{HostMessageKind::Information,
                                             "\n" + path("new.cfg") +
                                                 " was created using Nuvolar version 1.20\n\nFeatures which are not "
                                                 "available in Nuvolar 1.10 will be ignored.",
                                             kHostOk | kHostHelp, 89, Beep::Asterisk}));
    host.clear();
    load("[other]\n", "OLD.CFG");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              (HostMessage{HostMessageKind::Confirmation,
                           "\n" + path("OLD.CFG") + " may not be a Nuvolar 1.10 file. Continue loading?\n",
                           kHostYes | kHostNo | kHostHelp, 4, Beep::Question}));
}

// The file holds a valid header and settings that would visibly change the state, but it is
// written unscrambled. The load therefore finds no version and asks, and the No must come before
// anything is applied: the reminder, Show Time and the group 2 entry all stay.
TEST_F(Load, NoToTheVersionQuestionChangesNothing)
{
    state.setReminderText("keep me");
    state.configChanged = true;
    host.answers.push_back(HostAnswer::No);
    // A plain INI file is "unscrambled" into noise without an info section.
    nuvolar::testing::writeFile(fake.home / "plain.cfg", kHeader + "[opt]\nrem=other\nShow Time=0\n");
    EXPECT_EQ(file.load(path("plain.cfg")).outcome, LoadOutcome::NotLoaded);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(state.reminderText(), "keep me");
    EXPECT_TRUE(state.options[Option::ShowTime]);
    EXPECT_TRUE(state.menu.entry(2, 0).exists);
    EXPECT_TRUE(state.configChanged);
    EXPECT_TRUE(host.launches.empty());
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(host.progressShown);
    EXPECT_TRUE(tempDirectoryEmpty());
}

// A separator is dropped only where the rest still names the same directory. "/dir/" becomes
// "/dir", but "/" stays, and so does "C:\", since "C:" alone means the current directory of that
// drive. "//" loses one separator and ends as "/".
TEST_F(Load, WorkingDirectoriesLoseTheirTrailingSeparatorExceptAtTheRoot)
{
    struct Case {
        const char* stored;
        const char* loaded;
    };
    const Case cases[] = {
        {"/dir/", "/dir"},        {"/", "/"},       {"/a/b", "/a/b"}, {"//", "/"}, {"rel/", "rel"}, {"", ""},
        {"C:\\DOS\\", "C:\\DOS"}, {"C:\\", "C:\\"}, {"D:", "D:"},
    };
    std::string text = kHeader + "[MI]\n";
    // Each case takes one StartUp slot, s0 onwards, and needs a description there. A slot without
    // one counts as unused and later entries would move up, so that entry(1, e) would no longer
    // belong to cases[e].
    for (int e = 0; e < static_cast<int>(std::size(cases)); ++e) text += "s" + std::to_string(e) + "=Entry\n";
    text += "[WD]\n";
    for (int e = 0; e < static_cast<int>(std::size(cases)); ++e)
        text += "s" + std::to_string(e) + "=" + cases[e].stored + "\n";
    ASSERT_TRUE(load(text).loaded());
    for (int e = 0; e < static_cast<int>(std::size(cases)); ++e)
        EXPECT_EQ(state.menu.entry(1, e).workingDirectory, cases[e].loaded) << cases[e].stored;
}

// The description alone decides whether a slot is in use. In the key m21, 2 is the group and 1 the
// slot, so m21 with an empty description gives entry(2, 1), which is hidden but keeps its command
// line, directory and password mark.
TEST_F(Load, UnusedSlotsAreHiddenButCarryTheFilesTexts)
{
    ASSERT_TRUE(load(kHeader + "[menus]\n2=&Tools\n[MI]\nm20=Editor\nm21=\n"
                               "[CL]\nm20=gedit\nm21=old command\n[WD]\nm21=/old/\n[PS]\nm21=1\n")
                    .loaded());
    EXPECT_TRUE(state.menu.entry(2, 0).exists);
    const MenuEntry& unused = state.menu.entry(2, 1);
    EXPECT_FALSE(unused.exists);
    EXPECT_EQ(unused.description, "");
    EXPECT_EQ(unused.commandLine, "old command");
    EXPECT_EQ(unused.workingDirectory, "/old");
    EXPECT_TRUE(unused.usePassword);

    // Saving writes only the empty description for it; the rest stays.
    state.configChanged = true;
    ASSERT_EQ(file.save(path("test.cfg")).outcome, SaveOutcome::Saved);
    const auto saved = readProfile("test.cfg");
    // The default "missing" tells a key that is there but empty from one that is absent.
    EXPECT_EQ(saved.get("MI", "m21", "missing"), "");
    EXPECT_EQ(saved.get("CL", "m21"), "old command");
    // In memory the directory is "/old", without its separator. The file still says "/old/", which
    // shows that the save left this key alone rather than writing the loaded value back.
    EXPECT_EQ(saved.get("WD", "m21"), "/old/");
    EXPECT_FALSE(saved.contains("CL", "m22"));
}

// A file edited by hand (nuvolar-cfg set) may skip slots. The entries come
// together in their order with everything they carry, so that the setup
// dialog's operations, which add after the last entry, overwrite nothing.
TEST_F(Load, EntriesAfterSkippedSlotsMoveUpWithTheirAttributes)
{
    ASSERT_TRUE(load(kHeader + "[menus]\n2=&Tools\n[MI]\nm21=Editor\nm23=Shell\n"
                               "[CL]\nm21=gedit\nm23=xterm\n[WD]\nm23=/srv\n[RM]\nm23=1\n")
                    .loaded());
    // m21 and m23 become slots 0 and 1. The directory and the RM mark of m23 must travel with it;
    // moving only the description would give Shell the attributes of another slot.
    EXPECT_EQ(state.menu.entry(2, 0), (MenuEntry{"Editor", true, "gedit", "", false, false}));
    EXPECT_EQ(state.menu.entry(2, 1), (MenuEntry{"Shell", true, "xterm", "/srv", false, true}));
    EXPECT_FALSE(state.menu.entry(2, 2).exists);
    EXPECT_FALSE(state.menu.emptyItemVisible(2));

    // With two entries packed together the next free slot is 2. The check below makes sure that
    // adding there did not replace Shell.
    const int added = state.menu.appendEntry(2, MenuEntry{"Third", true, "third", "", false, false});
    EXPECT_EQ(added, 2);
    EXPECT_EQ(state.menu.entry(2, 1).commandLine, "xterm");
}

TEST_F(Load, TextsAreCutToTheirFields)
{
    ASSERT_TRUE(load(kHeader + "[MI]\n00=" + std::string(300, 'd') + "\n[CL]\n00=" + std::string(300, 'c') +
                     "\n[opt]\nWallpaper=/" + std::string(100, 'w') + "\n")
                    .loaded());
    EXPECT_EQ(state.menu.entry(0, 0).description.size(), 255u);
    EXPECT_EQ(state.menu.entry(0, 0).commandLine.size(), 254u);
    EXPECT_EQ(state.wallpaperFile().size(), 79u);
}

// The file's list replaces the current one, so "old entry" is gone. Run3 is empty and ends the
// list, which is why Run4 is not read although it has a value. The order ignores case: by
// character code "Notepad" would come before "calc".
TEST_F(Load, RunListKeepsItsSpellingIsSortedAndEndsAtTheFirstGap)
{
    state.addToRunHistory("old entry");
    ASSERT_TRUE(load(kHeader + "[opt]\nRun0=notepad\nRun1=calc\nRun2=Notepad\nRun3=\nRun4=lost\n").loaded());
    // Two spellings of one command: the later key wins, as a later add would.
    EXPECT_EQ(state.runHistory().entries(), (std::vector<std::string>{"calc", "Notepad"}));

    // A list written in capitals by an older version loads as it is.
    ASSERT_TRUE(load(kHeader + "[opt]\nRun0=XTERM -E TOP\nRun1=CALC\n").loaded());
    EXPECT_EQ(state.runHistory().entries(), (std::vector<std::string>{"CALC", "XTERM -E TOP"}));
}

// The keys are tried in the order FontBoth, FontBold, FontItalic, and the first that is set
// decides the whole style. Bold and italic both at 1 therefore give bold alone, and FontBold=1
// also clears an earlier italic and underline. A 0 or a text that is no number counts as not set;
// if none is set, the current style stays.
TEST_F(Load, FontStyleFollowsTheFirstStyleKeyThatIsSet)
{
    struct Case {
        const char* keys;
        FontSpec before;
        bool bold;
        bool italic;
        bool underline;
    };
    const FontSpec italicUnderlined{"MS Sans Serif", 8, false, true, true, false};
    const Case cases[] = {
        {"FontBold=1", italicUnderlined, true, false, false},
        {"FontItalic=1", FontSpec{}, false, true, false},
        {"FontBoth=1\nFontBold=1", FontSpec{}, true, true, false},
        {"FontBold=1\nFontItalic=1", FontSpec{}, true, false, false},
        {"FontBold=0\nFontItalic=0\nFontBoth=0", italicUnderlined, false, true, true},  // unchanged
        {"FontBold=yes", italicUnderlined, false, true, true},                          // not a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The style before the load matters, because it is what remains when no key is set. It is
        // given anew so that one case does not inherit the font of the one before.
        state.setFont(c.before);
        ASSERT_TRUE(load(kHeader + "[opt]\n" + c.keys + "\n").loaded());
        EXPECT_EQ(state.font().bold, c.bold);
        EXPECT_EQ(state.font().italic, c.italic);
        EXPECT_EQ(state.font().underline, c.underline);
        ASSERT_TRUE(host.font.has_value());
        EXPECT_EQ(*host.font, state.font());
    }
}

// Three kinds of missing key are told apart. Reminder text, colour and font keep their current
// values; the alarm goes off; General Protection comes on even though it was off before. The host
// is given the reminder and the alarm mark again even where the value is unchanged.
TEST_F(Load, MissingKeysKeepTheCurrentValuesWhereDocumented)
{
    state.setReminderText("current reminder");
    state.setReminderColor(colors::clAqua);
    state.setFont(FontSpec{"Liberation Mono", 12, false, false, false, false});
    state.setAlarmSet(true);
    state.options.set(Option::GeneralProtection, false);
    ASSERT_TRUE(load(kHeader).loaded());
    EXPECT_EQ(state.reminderText(), "current reminder");
    EXPECT_EQ(state.reminderColor(), colors::clAqua);
    EXPECT_EQ(state.font().name, "Liberation Mono");
    EXPECT_EQ(state.font().pointSize, 12);
    EXPECT_FALSE(state.isAlarmSet());                       // the alarm is the file's: none
    EXPECT_TRUE(state.options[Option::GeneralProtection]);  // on when the key is missing
    EXPECT_FALSE(state.options[Option::LogonPassword]);
    EXPECT_EQ(host.reminderText, "current reminder");
    EXPECT_EQ(host.alarmMark, false);
}

TEST_F(Load, AlarmAndReminderAreRead)
{
    // A time other than the file's, so that 19:30 can only come from converting "7:30 PM".
    state.setAlarmTime(TimeOfDay{6, 0, 0});
    ASSERT_TRUE(load(kHeader + "[opt]\ncolor=clRed\nrem=Dentist\nalarm=7:30 PM\nalarmmsg=Go\n").loaded());
    EXPECT_EQ(state.reminderColor(), colors::clRed);
    EXPECT_EQ(state.reminderText(), "Dentist");
    EXPECT_TRUE(state.isAlarmSet());
    EXPECT_EQ(state.alarmTime(), (TimeOfDay{19, 30, 0}));
    EXPECT_EQ(state.alarmMessage(), "Go");
    EXPECT_EQ(host.alarmMark, true);

    // A time that does not convert keeps the alarm set at its old time.
    ASSERT_TRUE(load(kHeader + "[opt]\nalarm=teatime\n").loaded());
    EXPECT_TRUE(state.isAlarmSet());
    EXPECT_EQ(state.alarmTime(), (TimeOfDay{19, 30, 0}));
    EXPECT_TRUE(host.messages.empty());
}

// The menu sections stand before the colour in the file, so a load that applied settings as it
// read them would already have shown group 5 and the Clock entry. All conversions that can fail
// must come before the first change to the state.
TEST_F(Load, AColourThatDoesNotConvertStopsTheLoadAndCleansUp)
{
    state.setReminderText("old");
    state.configChanged = true;
    const LoadResult result =
        load(kHeader + "[menus]\n5=&Five\n[MI]\ns0=Clock\n[CL]\ns0=xclock\n[opt]\ncolor=clPink\nrem=new\n");
    EXPECT_EQ(result.outcome, LoadOutcome::ConversionError);
    EXPECT_EQ(result.message, "'clPink' is not a valid colour value");
    // Nothing of the file applies, not even what comes before the colour.
    EXPECT_FALSE(state.menu.groupInUse(5));
    EXPECT_FALSE(state.menu.entry(1, 0).exists);
    EXPECT_EQ(state.reminderText(), "old");
    EXPECT_TRUE(state.configChanged);
    EXPECT_TRUE(host.launches.empty());
    EXPECT_TRUE(tempDirectoryEmpty());
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(host.progressShown);
}

// Every way a load can stop leaves the state, the version line and the
// change flag as they were before it began.
TEST_F(Load, EveryStopLeavesTheStateAsItWas)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;  // writes test.cfg and scripts the host
        LoadOutcome outcome;
    };
    const std::string fileWithPassword = [this] {
        MasterPassword password(passwordHashing);
        EXPECT_TRUE(password.set("Door"));
        return password.stored();
    }();
    // Every line here would show if it were applied: group 2 hidden, a StartUp entry to launch, a
    // new reminder, Show Time off. The text ends inside [opt], so the cases can append further
    // option lines to it without repeating the section name.
    const std::string loadable = "[menus]\n2=\n[MI]\ns0=Clock\n[CL]\ns0=xclock\n[opt]\nrem=loaded\nShow Time=0\n";
    const Case cases[] = {
        {"No to the version question",
         [&] {
             writeConfig("test.cfg", "[other]\n" + loadable);
             host.answers.push_back(HostAnswer::No);
         },
         LoadOutcome::NotLoaded},
        {"password refused",
         [&] {
             writeConfig("test.cfg", kHeader + loadable + "Logon password=1\n[Pass]\nPass=" + fileWithPassword);
             host.gateAnswers.push_back(false);
         },
         LoadOutcome::PasswordRefused},
        {"colour that does not convert", [&] { writeConfig("test.cfg", kHeader + loadable + "color=no colour\n"); },
         LoadOutcome::ConversionError},
        {"a directory", [&] { std::filesystem::create_directory(path("test.cfg")); }, LoadOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one name. What the last one wrote must go first, above all before the
        // directory case, which cannot create a directory where a file stands.
        std::filesystem::remove_all(path("test.cfg"));
        host.clear();
        state.setReminderText("mine");
        state.options.set(Option::ShowTime, true);
        state.configChanged = true;
        state.versionLine = VersionLine{"Configuration File: Version 1.10", true};
        // Runs after the reset, so that the answers it queues and the file it writes are those
        // this load meets.
        c.prepare();
        EXPECT_EQ(file.load(path("test.cfg")).outcome, c.outcome);
        EXPECT_EQ(state.reminderText(), "mine");
        EXPECT_TRUE(state.options[Option::ShowTime]);
        EXPECT_TRUE(state.menu.groupInUse(2));
        EXPECT_FALSE(state.menu.entry(1, 0).exists);
        EXPECT_TRUE(state.configChanged);
        EXPECT_EQ(state.versionLine.caption, "Configuration File: Version 1.10");
        EXPECT_TRUE(state.versionLine.current);
        EXPECT_TRUE(host.launches.empty());
        EXPECT_FALSE(host.busy);
        EXPECT_FALSE(host.progressShown);
    }
}

// What is no regular file, or far larger than any configuration, is not
// read at all: the load stops at once with a message naming the file,
// instead of waiting on a FIFO or filling memory from /dev/zero.
TEST_F(Load, SpecialAndHugeFilesAreRefusedWithAMessage)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"fifo.cfg", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"zero.cfg", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"dir.cfg", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "not a regular file"},
        {"huge.cfg",
         [](const std::filesystem::path& p) {
             // resize_file needs an existing file. Growing an empty one sets the size without
             // writing 16 MB of data; one byte above the limit is enough to be refused.
             nuvolar::testing::writeFile(p, "");
             std::filesystem::resize_file(p, nuvolar::platform::kMaxInputFileBytes + 1);
         },
         "larger than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        c.make(fake.home / c.name);
        const LoadResult result = file.load(path(c.name));
        EXPECT_EQ(result.outcome, LoadOutcome::Failed);
        EXPECT_NE(result.message.find(path(c.name)), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_TRUE(host.messages.empty());  // no version question about noise
    }
    // Just under the limit is read (and, being no configuration, asked about).
    const auto atLimit = fake.home / "limit.cfg";
    nuvolar::testing::writeFile(atLimit, "");
    std::filesystem::resize_file(atLimit, nuvolar::platform::kMaxInputFileBytes);
    host.clear();
    host.answers.push_back(HostAnswer::No);
    EXPECT_EQ(file.load(atLimit.string()).outcome, LoadOutcome::NotLoaded);
    // The question is the proof that the file was read: a refusal for size would have left no
    // message.
    EXPECT_EQ(host.messages.size(), 1u);
}

// The bar starts at 0, moves through 30 steps from 10 to 68 (10 + 2 * 29), then jumps to 85 and
// 100. That makes 33 figures whatever the number of entries, as this file has just one.
TEST_F(Load, ProgressFiguresAndCallOrder)
{
    ASSERT_TRUE(load(kHeader + "[MI]\ns0=Clock\n[CL]\ns0=xclock\n").loaded());
    std::vector<int> expected = {0};
    for (int e = 0; e < 30; ++e) expected.push_back(10 + 2 * e);
    expected.push_back(85);
    expected.push_back(100);
    EXPECT_EQ(host.progress, expected);
    // Only the last twelve calls are compared, which leaves out the progress steps before them.
    // The launch falls between "bar off" and "bar on" and comes after the layout, and the progress
    // display and busy cursor go last, once the programs have been started.
    const std::vector<std::string> tail(host.calls.end() - 12, host.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"reminder", "alarm mark", "progress 85", "font", "progress 100",
                                              "desktop marks", "layout", "bar off", "launch xclock", "bar on",
                                              "progress hide", "cursor normal"}));
    EXPECT_EQ(host.calls.front(), "cursor busy");
    EXPECT_EQ(host.referenceHeight, 480);
}

// An entry starts only if it has both a description and a command line: s1 lacks the command and
// s3 the description, so s0, s2 and s4 remain, in that order. The directory arrives without its
// trailing separator, and the RM key sets the last field of the launch.
TEST_F(Load, StartUpEntriesLaunchInSlotOrderWithTheBarDisabled)
{
    ASSERT_TRUE(load(kHeader + "[MI]\ns0=First\ns1=No command\ns2=Third\ns3=\ns4=Fifth\n"
                               "[CL]\ns0=first --x\ns2=third\ns3=hidden\ns4=fifth\n"
                               "[WD]\ns2=/work/\n[RM]\ns4=1\n[PS]\ns0=1\n")
                    .loaded());
    bool allDisabled = true;
    // The first load wrote the file and launched before this hook was in place. The record is
    // cleared and the file loaded again, so that the bar's state is seen at each launch.
    host.onLaunch = [&](const auto&) { allDisabled = allDisabled && !host.barEnabled; };
    host.launches.clear();
    ASSERT_TRUE(file.load(path("test.cfg")).loaded());
    EXPECT_EQ(host.launches, (std::vector<nuvolar::testing::StartupLaunch>{
                                 {"first --x", "", false}, {"third", "/work", false}, {"fifth", "", true}}));
    EXPECT_TRUE(allDisabled);
    EXPECT_TRUE(host.barEnabled);
    EXPECT_EQ(host.gateRuns, 0);  // protected StartUp entries are not asked for
}

// Options are set one by one and listeners hear only those whose value changes. Show % Free=1 is
// not heard because it was on already. Windows Shell comes on despite the 0 in the file, since
// runsAsShell decides it. The changes are marked as not made by the user, so listeners can tell a
// load from a click.
TEST_F(Load, LoadingClearsConfigChangedAndSetsOptionsAsClicksWould)
{
    std::vector<OptionChange> heard;
    auto subscription = state.options.subscribe([&](const OptionChange& c) { heard.push_back(c); });
    state.configChanged = true;
    state.runsAsShell = true;
    ASSERT_TRUE(load(kHeader + "[opt]\nShow Time=0\nShow % Free=1\nWindows Shell=0\n").loaded());
    EXPECT_FALSE(state.configChanged);
    EXPECT_FALSE(state.options[Option::ShowTime]);
    // Only real changes are heard: Show Time off, General Protection on, and
    // Windows Shell taken from SYSTEM.INI's state at start-up, not the file.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].option, Option::ShowTime);
    EXPECT_EQ(heard[1].option, Option::GeneralProtection);
    EXPECT_EQ(heard[2].option, Option::WindowsShell);
    EXPECT_TRUE(heard[2].value);
    for (const auto& c : heard) EXPECT_FALSE(c.byUser);
}

// Without a screen saver key the mark follows the desktop's own setting; with one, the file
// decides. The desktop is told about the saver only when the mark ends up off. The mouse setting
// is passed on at every load, with a missing key meaning not swapped, and the setting found before
// is recorded. A wallpaper is set only when the default one is turned off, and then even if its
// name is empty.
TEST_F(Load, DesktopSettingsFollowTheFile)
{
    struct Case {
        const char* keys;
        bool saverActiveBefore;
        bool swappedBefore;
        bool saverMark;
        std::vector<bool> saverSettings;  // what the desktop is told
        bool swapMark;
        std::vector<std::string> wallpapers;
    };
    const Case cases[] = {
        {"", true, false, true, {}, false, {}},
        {"", false, true, false, {false}, false, {}},
        {"&Screen Saver=1\nSwap Mouse Buttons=1", false, false, true, {}, true, {}},
        {"&Screen Saver=0\n&Use default wallpaper=0", true, false, false, {false}, false, {""}},
        {"Wallpaper=/pics/sky.png\n&Use default wallpaper=0", true, false, true, {}, false, {"/pics/sky.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fake.desktop.presetScreenSaverActive(c.saverActiveBefore);
        fake.desktop.presetMouseButtonsSwapped(c.swappedBefore);
        // Comes after the presets, so the lists compared below hold just what this load told the
        // desktop.
        fake.desktop.clearRecord();
        // Starts every case from the default wallpaper, as the earlier cases may have left the
        // option off.
        state.options.set(Option::UseDefaultWallpaper, true);
        ASSERT_TRUE(load(kHeader + "[opt]\n" + c.keys + "\n").loaded());
        EXPECT_EQ(state.screenSaverMark(), c.saverMark);
        EXPECT_EQ(fake.desktop.screenSaverSettings(), c.saverSettings);
        EXPECT_EQ(state.recordedMouseSwap, c.swappedBefore);
        EXPECT_EQ(state.mouseSwapMark(), c.swapMark);
        EXPECT_EQ(fake.desktop.mouseSwapSettings(), std::vector<bool>{c.swapMark});
        EXPECT_EQ(host.screenSaverMark, c.saverMark);
        EXPECT_EQ(host.mouseSwapMark, c.swapMark);
        EXPECT_EQ(fake.desktop.wallpapers(), c.wallpapers);
        ASSERT_EQ(fake.desktop.repaints().size(), 1u);
        EXPECT_EQ(fake.desktop.repaints()[0].width, 640);
        EXPECT_EQ(fake.desktop.repaints()[0].height, 480);
    }
}

// The password always follows the file: a file without one removes the current one, unlike the
// reminder or the font, which stay. A plain-text password still matches after the load, and it is
// the one case here where a successful load leaves configChanged set. The save then turns it into
// a check value, and the same password goes on matching.
TEST_F(Load, TheFilesPasswordIsTheNewMasterPassword)
{
    MasterPassword filePassword(passwordHashing);
    ASSERT_TRUE(filePassword.set("file secret"));
    ASSERT_TRUE(load(kHeader + "[Pass]\nPass=" + filePassword.stored() + "\n").loaded());
    EXPECT_EQ(host.gateRuns, 0);  // "Logon password" is off in that file
    EXPECT_TRUE(state.masterPassword().matches("file secret"));

    ASSERT_TRUE(load(kHeader).loaded());
    EXPECT_FALSE(state.masterPassword().isSet());

    ASSERT_TRUE(load(kHeader + "[Pass]\nPass=plain old\n").loaded());
    EXPECT_TRUE(state.masterPassword().isLegacyPlainText());
    EXPECT_TRUE(state.masterPassword().matches("plain old"));
    EXPECT_TRUE(state.configChanged) << "so that the save on exit replaces the plain text";
    ASSERT_EQ(file.save(path("test.cfg")).outcome, SaveOutcome::Saved);
    const std::string written = readProfile("test.cfg").get("Pass", "Pass");
    EXPECT_TRUE(MasterPassword::isCheckValue(written));
    EXPECT_EQ(readConfig("test.cfg").find("plain old"), std::string::npos);
    EXPECT_TRUE(state.masterPassword().matches("plain old"));
}

// Without the hashing library a plain-text password cannot become a check
// value: the save fails, saying so, and the file keeps what it held rather
// than get the password written in clear once more.
TEST_F(Load, WithoutTheHashingLibraryAPlainTextPasswordIsNotSaved)
{
    // A library name that cannot be found. The state takes its hashing when it is built, so this
    // test needs its own state, host and file object instead of the fixture's.
    nuvolar::platform::SodiumPasswordHashing missing("libnuvolar-absent-sodium.so.0");
    ConfigState lacking(fake.files.helpFile(), missing);
    nuvolar::testing::RecordingConfigHost lackingHost;
    ConfigFile lackingFile(lacking, lackingHost, fake.desktop, fake.files, "Nuvolar 1.10");
    writeConfig("old.cfg", kHeader + "[Pass]\nPass=plain old\n");
    ASSERT_TRUE(lackingFile.load(path("old.cfg")).loaded());
    EXPECT_TRUE(lacking.masterPassword().matches("plain old"));
    // Gives the save something new to write. The comparison below then shows that a failed save
    // writes nothing at all, not even the parts that need no hashing.
    lacking.setReminderText("changed");

    const SaveResult saved = lackingFile.save(path("old.cfg"));
    EXPECT_EQ(saved.outcome, SaveOutcome::Failed);
    EXPECT_EQ(saved.message, "The master password's check value could not be computed.");
    EXPECT_EQ(readConfig("old.cfg"), kHeader + "[Pass]\nPass=plain old\n");
    // Still set, so the changes count as unsaved and a later save can try again.
    EXPECT_TRUE(lacking.configChanged);
    EXPECT_TRUE(tempDirectoryEmpty());
}

// Prepares a file that asks for its own password, "Door", while the state holds a different one,
// "current". The file also changes the menus, the reminder and Show Time, so anything applied
// before the password is granted would show.
class LogonPassword : public Load {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(filePassword_.set("Door"));
        ASSERT_TRUE(state.setMasterPassword("current"));
        currentCheckValue_ = state.masterPassword().stored();
        state.setReminderText("untouched");
        state.configChanged = true;
        writeConfig("locked.cfg", kHeader +
                                      "[menus]\n2=\n[MI]\ns0=Clock\n[CL]\ns0=xclock\n"
                                      "[opt]\nLogon password=1\nrem=locked\nShow Time=0\n[Pass]\nPass=" +
                                      filePassword_.stored() + "\n");
    }
    MasterPassword filePassword_{passwordHashing};
    // The stored text itself is kept, so a refused load must bring back exactly this value, not
    // just some password that matches.
    std::string currentCheckValue_;
};

TEST_F(LogonPassword, RefusedLeavesEverythingUnchanged)
{
    std::string askedFor;
    // Looks into the state while the gate is running. The file's password must already be there,
    // as that is the one the user is asked for, and it must be gone again once the load has
    // returned.
    host.onGate = [&] {
        askedFor = state.masterPassword().stored();
        return false;
    };
    EXPECT_EQ(file.load(path("locked.cfg")).outcome, LoadOutcome::PasswordRefused);
    EXPECT_EQ(askedFor, filePassword_.stored());  // the file's password, not the current one
    EXPECT_EQ(state.masterPassword().stored(), currentCheckValue_);
    EXPECT_EQ(state.reminderText(), "untouched");
    EXPECT_TRUE(state.options[Option::ShowTime]);
    EXPECT_TRUE(state.menu.groupInUse(2));
    EXPECT_FALSE(state.menu.entry(1, 0).exists);
    EXPECT_TRUE(state.configChanged);
    EXPECT_TRUE(host.launches.empty());
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(host.progressShown);
    EXPECT_TRUE(tempDirectoryEmpty());
}

// The gate tries the file's password in the state and puts the current one
// back: no change, so a configuration that had none still has none.
TEST_F(LogonPassword, RefusedMarksNothing)
{
    // SetUp leaves the flag set, which would hide a change made by swapping the passwords, so this
    // test starts with it cleared.
    state.configChanged = false;
    host.onGate = [] { return false; };
    EXPECT_EQ(file.load(path("locked.cfg")).outcome, LoadOutcome::PasswordRefused);
    EXPECT_EQ(state.masterPassword().stored(), currentCheckValue_);
    EXPECT_FALSE(state.configChanged);
}

TEST_F(LogonPassword, GrantedLoadsTheFile)
{
    host.gateAnswers.push_back(true);
    ASSERT_TRUE(file.load(path("locked.cfg")).loaded());
    EXPECT_EQ(host.gateRuns, 1);
    EXPECT_EQ(state.reminderText(), "locked");
    EXPECT_TRUE(state.masterPassword().matches("Door"));
    EXPECT_EQ(host.launches.size(), 1u);
}

// The option alone does not bring up the gate: with no password in the file there is nothing to
// check against. The load goes through, and the password the state held before is removed rather
// than kept or asked for.
TEST_F(LogonPassword, IsNotAskedWhenTheFileHoldsNoPassword)
{
    ASSERT_TRUE(load(kHeader + "[opt]\nLogon password=1\n[Pass]\nPass=\n").loaded());
    EXPECT_EQ(host.gateRuns, 0);
    EXPECT_FALSE(state.masterPassword().isSet());
}

TEST_F(Load, NamesAreResolvedWithoutRegardToCase)
{
    writeConfig("Mixed.cfg", kHeader + "[opt]\nrem=found\n");
    // The whole path is put in capitals, so the directories above the file must be matched without
    // regard to case as well, not only the last name.
    std::string upper = nuvolar::platform::asciiUpper(path("Mixed.cfg"));
    ASSERT_TRUE(file.load(upper).loaded());
    EXPECT_EQ(state.reminderText(), "found");
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
