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
    // file, and "Windows Shell" is SYSTEM.INI's (both have tests of their own).
    for (const auto& row : optionTable())
        if (row.option != Option::WindowsShell && row.option != Option::SaveRunList)
            s.options.set(row.option, !row.newBar);
    s.reminderText = "Call \"Anna\" = 5 pm; [today]";
    s.reminderColor = 0x00123456;
    s.alarmSet = true;
    s.alarmTime = TimeOfDay{17, 4, 33};
    s.alarmMessage = "Time to go home";
    s.font = FontSpec{"Liberation Sans", 11, true, true, false, false};
    s.screenSaverMark = false;
    s.mouseSwapMark = true;
    s.wallpaperFile = "/usr/share/backgrounds/clouds.png";
    for (const char* command : {"xterm", "gedit notes.txt", "calc", "top -d 5"}) s.runHistory.add(command);
    ASSERT_TRUE(s.masterPassword.set("s3cret"));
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
    EXPECT_EQ(a.reminderText, b.reminderText);
    EXPECT_EQ(a.reminderColor, b.reminderColor);
    EXPECT_EQ(a.alarmSet, b.alarmSet);
    EXPECT_EQ(a.alarmTime, b.alarmTime);
    EXPECT_EQ(a.alarmMessage, b.alarmMessage);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.screenSaverMark, b.screenSaverMark);
    EXPECT_EQ(a.mouseSwapMark, b.mouseSwapMark);
    EXPECT_EQ(a.wallpaperFile, b.wallpaperFile);
    EXPECT_EQ(a.runHistory.entries(), b.runHistory.entries());
    EXPECT_EQ(a.masterPassword, b.masterPassword);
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
    EXPECT_TRUE(loaded.masterPassword.matches("s3cret"));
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

TEST_F(RoundTrip, KeysAreWrittenInTheDocumentedOrder)
{
    state.menu.setEntry(1, 0, MenuEntry{"Clock", true, "xclock", "", false, false});
    ASSERT_EQ(file.save(path("order.cfg")).outcome, SaveOutcome::Saved);
    const auto profile = readProfile("order.cfg");
    EXPECT_EQ(profile.sectionNames(),
              (std::vector<std::string>{"info", "menus", "MI", "CL", "WD", "PS", "RM", "opt", "Pass"}));
    EXPECT_EQ(profile.keyNames("info"), (std::vector<std::string>{"version", "v1.00"}));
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
        if (row.option != Option::WindowsShell) expectedOpt.push_back(row.caption);
    EXPECT_EQ(profile.keyNames("opt"), expectedOpt);
    EXPECT_EQ(profile.get("opt", "color"), "clYellow");
    EXPECT_EQ(profile.get("info", "version"), "1.10");
    EXPECT_EQ(profile.get("info", "v1.00"), "1");
    EXPECT_EQ(profile.get("Pass", "Pass"), "");
    EXPECT_TRUE(profile.contains("Pass", "Pass"));
}

}  // namespace
