#include "ConfigFixture.h"

#include "config/ConfigKeys.h"

using namespace nuvolar::config;
using nuvolar::testing::ConfigFixture;
using nuvolar::testing::RecordingConfigHost;

namespace {

// Every slot used, with texts that stress the format: accelerators,
// separators, 254-character command lines, blanks and quotes at the ends.
void fillEverything(ConfigState& s)
{
    for (int g = 2; g <= 9; ++g) {
        s.menu.setGroupCaption(g, "&Group " + std::to_string(g));
        s.menu.setGroupInUse(g, true);
    }
    for (int g = 0; g < MenuModel::kGroupCount; ++g) {
        for (int e = 0; e < MenuModel::slotCount(g); ++e) {
            MenuEntry entry;
            entry.exists = true;
            entry.description = e == 3 ? "-" : "E&ntry " + std::to_string(g) + "/" + std::to_string(e) + " & co";
            entry.commandLine = e == 0 ? std::string(254, static_cast<char>('a' + g))
                                       : "prog" + std::to_string(e) + " --flag \"quoted arg\"";
            entry.workingDirectory = e % 2 ? "/srv/work dir/" + std::to_string(g) : "";
            if (e == 5) entry.workingDirectory = "/";
            entry.usePassword = (g + e) % 2 == 0;
            entry.runMinimized = (g + e) % 3 == 0;
            if (e == 7) entry.commandLine = " leading and trailing blanks ";
            s.menu.setEntry(g, e, entry);
        }
    }
    // Every switch away from a new bar's state, except the two that decide
    // what is stored: "Save Run list" off would keep the Run list out of the
    // file, and "Session Shell" is SYSTEM.INI's (both have tests of their own).
    for (const auto& row : optionTable())
        if (row.option != Option::WindowsShell && row.option != Option::SaveRunList)
            s.options.set(row.option, !row.newBar);
    s.setReminderText("Call \"Anna\" = 5 pm; [today]");
    s.setReminderColor(0x00123456);
    s.setAlarmSet(true);
    s.setAlarmTime(TimeOfDay{17, 4, 33});
    s.setAlarmMessage("Time to go home");
    s.setFont(FontSpec{"Liberation Sans", 11, true, true, false, false});
    s.setScreenSaverMark(false);
    s.setMouseSwapMark(true);
    s.setWallpaperFile("/usr/share/backgrounds/clouds.png");
    for (const char* command : {"xterm", "gedit notes.txt", "calc", "top -d 5"}) s.addToRunHistory(command);
    ASSERT_TRUE(s.setMasterPassword("s3cret"));
}

void expectSameCoveredState(const ConfigState& a, const ConfigState& b)
{
    for (int g = 0; g < MenuModel::kGroupCount; ++g) {
        EXPECT_EQ(a.menu.groupCaption(g), b.menu.groupCaption(g)) << g;
        EXPECT_EQ(a.menu.groupInUse(g), b.menu.groupInUse(g)) << g;
        for (int e = 0; e < MenuModel::slotCount(g); ++e)
            EXPECT_EQ(a.menu.entry(g, e), b.menu.entry(g, e)) << "group " << g << " slot " << e;
    }
    for (const auto& row : optionTable())
        if (row.option != Option::WindowsShell) {
            EXPECT_EQ(a.options[row.option], b.options[row.option]) << row.caption;
        }
    EXPECT_EQ(a.reminderText(), b.reminderText());
    EXPECT_EQ(a.reminderColor(), b.reminderColor());
    EXPECT_EQ(a.isAlarmSet(), b.isAlarmSet());
    EXPECT_EQ(a.alarmTime(), b.alarmTime());
    EXPECT_EQ(a.alarmMessage(), b.alarmMessage());
    EXPECT_EQ(a.font(), b.font());
    EXPECT_EQ(a.screenSaverMark(), b.screenSaverMark());
    EXPECT_EQ(a.mouseSwapMark(), b.mouseSwapMark());
    EXPECT_EQ(a.wallpaperFile(), b.wallpaperFile());
    EXPECT_EQ(a.runHistory().entries(), b.runHistory().entries());
    EXPECT_EQ(a.masterPassword(), b.masterPassword());
}

class RoundTrip : public ConfigFixture {};

TEST_F(RoundTrip, AFullConfigurationSavesAndLoadsBackIdentical)
{
    fillEverything(state);
    state.configChanged = true;
    ASSERT_EQ(file.save(path("full.cfg")).outcome, SaveOutcome::Saved);
    EXPECT_FALSE(state.configChanged);
    EXPECT_TRUE(tempDirectoryEmpty());

    // The stored password is a check value, never the password.
    EXPECT_EQ(readConfig("full.cfg").find("s3cret"), std::string::npos);

    RecordingConfigHost otherHost;
    ConfigState loaded(fake.files.helpFile(), passwordHashing);
    ConfigFile otherFile(loaded, otherHost, fake.desktop, fake.files, "Nuvolar 1.10");
    ASSERT_EQ(otherFile.load(path("full.cfg")).outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(otherHost.messages.empty());
    expectSameCoveredState(state, loaded);
    EXPECT_TRUE(loaded.masterPassword().matches("s3cret"));
    EXPECT_EQ(loaded.versionLine.caption, "Configuration File: Version 1.10");
    EXPECT_TRUE(loaded.versionLine.current);
    EXPECT_TRUE(tempDirectoryEmpty());

    // Saving what was loaded writes the same text again.
    loaded.configChanged = true;
    ASSERT_EQ(otherFile.save(path("again.cfg")).outcome, SaveOutcome::Saved);
    EXPECT_EQ(readConfig("again.cfg"), readConfig("full.cfg"));
}

TEST_F(RoundTrip, ANewBarSurvivesAsWell)
{
    ASSERT_EQ(file.save(path("new.cfg")).outcome, SaveOutcome::Saved);
    RecordingConfigHost otherHost;
    ConfigState loaded(fake.files.helpFile(), passwordHashing);
    loaded.menu.setGroupCaption(7, "stale");
    loaded.menu.setGroupInUse(7, true);
    ConfigFile otherFile(loaded, otherHost, fake.desktop, fake.files, "Nuvolar 1.10");
    ASSERT_EQ(otherFile.load(path("new.cfg")).outcome, LoadOutcome::Loaded);
    expectSameCoveredState(state, loaded);
}

// A file as an older editor or version left it: CRLF line ends, a comment,
// a 1.00 marker instead of a version, names in other cases, blanks and
// quotes around values, unknown keys and sections, and a Ctrl+Z at the end.
std::string olderFile()
{
    std::string text = "; kept by hand\r\n[info]\r\nv1.00=1\r\n\r\n[menus]\r\n2=&Accessories\r\n3=\r\n"
                       "[mi]\r\nS0=Clock\r\nm20=  Notepad  \r\nm21=\"-\"\r\n00=Desktop &Calc\r\n"
                       "[CL]\r\nS0=xclock -digital\r\nm20=notepad \"C:\\NOTES.TXT\"\r\n00=calc\r\n"
                       "[WD]\r\nm20=C:\\DOS\\\r\n00=C:\\\r\n[PS]\r\nm20=0x1\r\n[RM]\r\n00=$1\r\n"
                       "[opt]\r\ncolor=clAqua\r\nrem=\" spaced reminder \"\r\nalarm=7:04:33\r\nalarmmsg=Wake up\r\n"
                       "FontName=Liberation Serif\r\nFontSize=12\r\nFontItalic=1\r\nRun0=notepad\r\nRun1=calc\r\n"
                       "Run2=\r\nShow Time=0\r\nConfirmation=1\r\nOldOption=still here\r\n[Pass]\r\nPass=\r\n"
                       "[Extra]\r\n";
    for (int i = 0; i < 120; ++i) text += "line" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    return text + "\x1a";
}

// Every slot of every group in use, as a user's full Start menu.
std::string fullFile()
{
    std::string mi = "[MI]\n";
    std::string cl = "[CL]\n";
    std::string wd = "[WD]\n";
    for (int e = 0; e < MenuModel::kDesktopSlots; ++e) {
        mi += "0" + std::to_string(e) + "=Desktop entry " + std::to_string(e) + "\n";
        cl += "0" + std::to_string(e) + "=/usr/bin/true desktop" + std::to_string(e) + "\n";
    }
    for (int e = 0; e < MenuModel::kSlotsPerGroup; ++e) mi += "s" + std::to_string(e) + "=StartUp entry\n";
    std::string menus = "[menus]\n";
    for (int g = 2; g <= MenuModel::kLastGroup; ++g) {
        const std::string group = std::to_string(g);
        menus += group + "=Group &" + group + "\n";
        for (int e = 0; e < MenuModel::kSlotsPerGroup; ++e) {
            const std::string key = "m" + group + std::to_string(e);
            mi += key + "=Program " + group + "." + std::to_string(e) + "\n";
            cl += key + "=/usr/bin/true " + group + " " + std::to_string(e) + "\n";
            wd += key + "=/tmp\n";
        }
    }
    return "[info]\nversion=1.10\n" + menus + mi + cl + wd;
}

std::string testData(const std::string& name)
{
    return nuvolar::testing::readFile(std::filesystem::path(NUVOLAR_CONFIG_TEST_DATA) / name);
}

// What saves wrote before the plain text stayed in memory, kept in
// tests/config/data as plain text: saving a loaded file, and a new bar to
// a new file, still writes exactly those bytes.
TEST_F(RoundTrip, SavesWriteTheBytesEarlierVersionsWrote)
{
    struct Case {
        const char* file;
        std::string loadedFirst;  // empty: a new bar (with the classic menu) saved to a new file
    };
    const Case cases[] = {{"older.cfg", olderFile()}, {"full.cfg", fullFile()}, {"new.cfg", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new bar's Desktop group names the help file: a fixed one here.
        ConfigState fresh("/usr/share/nuvolar/nuvolar.hlp", passwordHashing);
        ConfigFile configFile(fresh, host, fake.desktop, fake.files, "Nuvolar 1.10");
        // Earlier versions' new bar held the classic menu.
        if (c.loadedFirst.empty()) nuvolar::testing::putClassicMenu(fresh.menu);
        if (!c.loadedFirst.empty()) {
            writeConfig(c.file, c.loadedFirst);
            const LoadResult loaded = configFile.load(path(c.file));
            ASSERT_TRUE(loaded.loaded()) << loaded.message;
        }
        fresh.configChanged = true;
        ASSERT_EQ(configFile.save(path(c.file)).outcome, SaveOutcome::Saved);
        std::string expected = testData(std::string(c.file) + ".saved");
        ASSERT_FALSE(expected.empty());
        scrambleBuffer(expected, ScrambleDirection::Scramble);
        EXPECT_TRUE(nuvolar::testing::readFile(fake.home / c.file) == expected) << "saved as:\n" << readConfig(c.file);
    }
}

// The switches a Linux desktop adds keep a file as it was while they keep
// the value a file without them gets; once one differs, or the file has its
// key, it is written, after the others.
TEST_F(RoundTrip, AddedSwitchesAreWrittenOnceTheyDifferAndThenKept)
{
    ASSERT_EQ(file.save(path("added.cfg")).outcome, SaveOutcome::Saved);
    EXPECT_FALSE(readProfile("added.cfg").contains("opt", "Show task list"));

    state.options.click(Option::ShowTaskList, false);
    state.options.click(Option::StayVisible, true);
    ASSERT_EQ(file.save(path("added.cfg")).outcome, SaveOutcome::Saved);
    auto profile = readProfile("added.cfg");
    EXPECT_EQ(profile.get("opt", "Show task list"), "0");
    EXPECT_EQ(profile.get("opt", "Stay visible"), "1");
    EXPECT_FALSE(profile.contains("opt", "Show tray"));
    const auto keys = profile.keyNames("opt");
    EXPECT_EQ(keys[keys.size() - 2], "Show task list");
    EXPECT_EQ(keys.back(), "Stay visible");

    // Back to the defaults: the keys the file has are written with them.
    state.options.click(Option::ShowTaskList, true);
    state.options.click(Option::StayVisible, false);
    ASSERT_EQ(file.save(path("added.cfg")).outcome, SaveOutcome::Saved);
    profile = readProfile("added.cfg");
    EXPECT_EQ(profile.get("opt", "Show task list"), "1");
    EXPECT_EQ(profile.get("opt", "Stay visible"), "0");

    ASSERT_TRUE(file.load(path("added.cfg")).loaded());
    EXPECT_TRUE(state.options[Option::ShowTaskList]);
    EXPECT_FALSE(state.options[Option::StayVisible]);
}

TEST_F(RoundTrip, KeysAreWrittenInTheDocumentedOrder)
{
    state.menu.setEntry(1, 0, MenuEntry{"Clock", true, "xclock", "", false, false});
    ASSERT_EQ(file.save(path("order.cfg")).outcome, SaveOutcome::Saved);
    const auto profile = readProfile("order.cfg");
    EXPECT_EQ(profile.sectionNames(),
              (std::vector<std::string>{"info", "menus", "MI", "CL", "WD", "PS", "RM", "opt", "Pass"}));
    EXPECT_EQ(profile.keyNames("info"), (std::vector<std::string>{"version", "v1.00", "Check"}));
    EXPECT_EQ(profile.keyNames("menus"), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9"}));

    // Slot by slot, StartUp and the groups first, the Desktop last.
    const auto mi = profile.keyNames("MI");
    ASSERT_EQ(mi.size(), 285u);
    EXPECT_EQ(std::vector<std::string>(mi.begin(), mi.begin() + 10),
              (std::vector<std::string>{"s0", "m20", "m30", "m40", "m50", "m60", "m70", "m80", "m90", "s1"}));
    EXPECT_EQ(mi[269], "m929");
    EXPECT_EQ(mi[270], "00");
    EXPECT_EQ(mi[284], "014");
    // Only used slots carry the other four keys.
    EXPECT_EQ(profile.keyNames("CL"), (std::vector<std::string>{"s0", "m20", "m30", "m40", "m21", "m31", "m41", "m22",
                                                                "m32", "m23", "m24", "00"}));

    std::vector<std::string> expectedOpt = {
        "color",     "rem",      "alarm",    "alarmmsg", "&Screen Saver", "Swap Mouse Buttons",
        "Wallpaper", "FontName", "FontSize", "FontBold", "FontItalic",    "FontBoth",
        "Run0"};
    for (const auto& row : optionTable())
        if (row.option != Option::WindowsShell && !isAddedOption(row.option)) expectedOpt.push_back(row.caption);
    EXPECT_EQ(profile.keyNames("opt"), expectedOpt);
    EXPECT_EQ(profile.get("opt", "color"), "clYellow");
    EXPECT_EQ(profile.get("info", "version"), "1.10");
    EXPECT_EQ(profile.get("info", "v1.00"), "1");
    EXPECT_EQ(profile.get("Pass", "Pass"), "");
    EXPECT_TRUE(profile.contains("Pass", "Pass"));
}

}  // namespace
