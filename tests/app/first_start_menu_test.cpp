// The Start menu of a first start: the Desktop's web browser, file manager
// and terminal, and program groups made of the installed applications, put
// into the model when the reading arrives.
#include "app/menus/FirstStartMenu.h"

#include "config/ConfigState.h"
#include "fakes/FakePlatform.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/QtTestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvolar::app {
namespace {

using config::MenuEntry;
using config::MenuModel;
using platform::ProgramGroup;
using platform::ProgramItem;
using Role = platform::DesktopPrograms::Role;

ProgramItem program(const std::string& name, const std::string& command, const std::string& directory = {})
{
    return {name, command, directory, ""};
}

// "caption: description (command line) ..." for every group in use, and
// "Desktop: ..." first.
std::vector<std::string> menuLines(const MenuModel& menu)
{
    std::vector<std::string> lines;
    for (int group = MenuModel::kDesktop; group <= MenuModel::kLastGroup; ++group) {
        if (!menu.groupInUse(group)) continue;
        std::string line = group == MenuModel::kDesktop ? std::string("Desktop") : menu.groupCaption(group);
        line += ":";
        for (int slot = 0; slot < menu.entryCount(group); ++slot) {
            const MenuEntry& entry = menu.entry(group, slot);
            line += " " + entry.description + " (" + entry.commandLine + ")";
        }
        lines.push_back(line);
    }
    return lines;
}

// The groups as the import reads them, in its order.
const std::vector<ProgramGroup> kRead = {
    {"Accessories", {program("Calculator", "galculator"), program("Notes & Lists", "notes --new", "/srv/notes")}},
    {"Development", {program("Editor", "geany")}},
    {"Games", {program("Mines", "gnome-mines")}},
    {"Graphics", {}},
    {"System Tools", {program("Files", "pcmanfm"), program("Monitor", "htop")}},
    {"Settings", {program("Display", "arandr")}},
    {"Other", {program("Tool", "tool")}},
};

FirstStartMenu::Defaults desktopDefaults()
{
    return {program("Firefox ESR", "x-www-browser"), program("Files", "pcmanfm"),
            program("XTerm", "x-terminal-emulator")};
}

TEST(FirstStartContents, MadeOfTheDesktopsDefaultsAndTheInstalledApplications)
{
    const FirstStartMenu::Contents contents = FirstStartMenu::contentsFrom(kRead, desktopDefaults());

    std::vector<std::string> desktop;
    for (const MenuEntry& entry : contents.desktop)
        desktop.push_back(entry.description + " (" + entry.commandLine + ")");
    EXPECT_EQ(desktop, (std::vector<std::string>{"&Web Browser (x-www-browser)", "&File Manager (pcmanfm)",
                                                 "&Terminal (x-terminal-emulator)"}));
    std::vector<std::string> groups;
    for (const FirstStartMenu::Group& group : contents.groups) {
        std::string line = group.caption + ":";
        for (const MenuEntry& entry : group.entries) line += " " + entry.description;
        groups.push_back(line);
    }
    // Main: the file manager and the terminal, then Settings and System
    // Tools, each command line once; an empty category makes no group.
    EXPECT_EQ(groups,
              (std::vector<std::string>{"&Accessories: Calculator Notes && Lists", "&Main: Files XTerm Display Monitor",
                                        "&Games: Mines", "Development: Editor", "Other: Tool"}));
    const MenuEntry& notes = contents.groups[0].entries[1];
    EXPECT_EQ(notes.commandLine, "notes --new");
    EXPECT_EQ(notes.workingDirectory, "/srv/notes");
    EXPECT_FALSE(notes.usePassword);
    EXPECT_FALSE(notes.runMinimized);
}

TEST(FirstStartContents, WithoutApplicationsOrDefaultsThereIsNothing)
{
    const FirstStartMenu::Contents none = FirstStartMenu::contentsFrom({}, {});
    EXPECT_TRUE(none.desktop.empty());
    EXPECT_TRUE(none.groups.empty());

    // Main without its categories still holds the file manager.
    const FirstStartMenu::Contents justFiles =
        FirstStartMenu::contentsFrom({{"Games", {}}}, {std::nullopt, program("Files", "pcmanfm"), std::nullopt});
    ASSERT_EQ(justFiles.groups.size(), 1u);
    EXPECT_EQ(justFiles.groups[0].caption, "&Main");
    ASSERT_EQ(justFiles.desktop.size(), 1u);
    EXPECT_EQ(justFiles.desktop[0].description, "&File Manager");
}

TEST(FirstStartContents, AGroupHoldsAtMostThirtyPrograms)
{
    std::vector<ProgramItem> many;
    for (int i = 0; i < 40; ++i) many.push_back(program("Game " + std::to_string(i), "game" + std::to_string(i)));
    const FirstStartMenu::Contents contents = FirstStartMenu::contentsFrom({{"Games", many}}, {});
    ASSERT_EQ(contents.groups.size(), 1u);
    ASSERT_EQ(contents.groups[0].entries.size(), 30u);
    EXPECT_EQ(contents.groups[0].entries.back().commandLine, "game29");
}

class FirstStartMenuTest : public ::testing::Test {
protected:
    FirstStartMenuTest()
    {
        fake.programGroups.setGroups(kRead);
        fake.desktopPrograms.set(Role::WebBrowser, program("Firefox ESR", "x-www-browser"));
        fake.desktopPrograms.set(Role::Terminal, program("XTerm", "x-terminal-emulator"));
    }

    // A first start's menu made into `target` with what the fakes hold now;
    // a reading that is held stays unfinished.
    void fillOnce(config::ConfigState& target)
    {
        FirstStartMenu menu(target, fake.programGroups, fake.desktopPrograms);
        menu.fill();
    }

    // The Desktop's line once the fakes' browser and terminal are in.
    static constexpr const char* kDesktopLine =
        "Desktop: &Help (/opt/nuvolar/nuvolar.hlp) &Web Browser (x-www-browser) &Terminal (x-terminal-emulator)";

    QApplication& application = widget_testing::qtTestApplication();
    fakes::FakePlatform fake;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
};

TEST_F(FirstStartMenuTest, TheReadingFillsTheNewBarAndLeavesItUnchangedForTheSave)
{
    FirstStartMenu menu(state, fake.programGroups, fake.desktopPrograms);
    int filled = 0;
    QObject::connect(&menu, &FirstStartMenu::filled, [&filled] { ++filled; });
    fake.programGroups.holdReadings(true);
    menu.fill();
    EXPECT_EQ(menuLines(state.menu),
              (std::vector<std::string>{"Desktop: &Help (/opt/nuvolar/nuvolar.hlp)", "&StartUp:"}))
        << "nothing before the reading arrives";

    fake.programGroups.finish();
    ASSERT_EQ(filled, 1);
    EXPECT_EQ(
        menuLines(state.menu),
        (std::vector<std::string>{"Desktop: &Help (/opt/nuvolar/nuvolar.hlp) &Web Browser (x-www-browser) &Terminal "
                                  "(x-terminal-emulator)",
                                  "&StartUp:", "&Accessories: Calculator (galculator) Notes && Lists (notes --new)",
                                  "&Main: XTerm (x-terminal-emulator) Display (arandr) Files (pcmanfm) Monitor (htop)",
                                  "&Games: Mines (gnome-mines)", "Development: Editor (geany)", "Other: Tool (tool)"}));
    EXPECT_FALSE(state.configChanged) << "the new bar's contents are no change of the user's";
    EXPECT_EQ(fake.programGroups.readings(), 1);
}

// The user's edits made before the reading arrived stay, and the groups
// go into the group slots left free; a menu loaded meanwhile is left alone.
TEST_F(FirstStartMenuTest, WhatCameMeanwhileStays)
{
    fake.programGroups.holdReadings(true);
    {
        FirstStartMenu menu(state, fake.programGroups, fake.desktopPrograms);
        menu.fill();
        state.menu.appendGroup("&Mine", {MenuEntry{"Mine", true, "mine", "", false, false}});
        fake.programGroups.finish();
    }
    ASSERT_EQ(menuLines(state.menu).size(), 8u);
    EXPECT_EQ(menuLines(state.menu)[2], "&Mine: Mine (mine)");
    EXPECT_EQ(menuLines(state.menu)[3], "&Accessories: Calculator (galculator) Notes && Lists (notes --new)");
    EXPECT_TRUE(state.configChanged) << "the user's edit counts";

    config::ConfigState loaded{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    loaded.versionLine.caption = "Configuration File: Version 1.10";
    fake.programGroups.holdReadings(false);
    fillOnce(loaded);
    EXPECT_EQ(menuLines(loaded.menu),
              (std::vector<std::string>{"Desktop: &Help (/opt/nuvolar/nuvolar.hlp)", "&StartUp:"}));
}

// Eight program groups at most; the others are left out in the import's
// order. A reading that failed still brings the Desktop's defaults.
TEST_F(FirstStartMenuTest, GroupsBeyondTheGroupSlotsAndAFailedReading)
{
    std::vector<ProgramGroup> many;
    for (int i = 0; i < 12; ++i)
        many.push_back({"Category " + std::to_string(i), {program("p", "p" + std::to_string(i))}});
    fake.programGroups.setGroups(many);
    fillOnce(state);
    EXPECT_EQ(state.menu.groupsInUse(), MenuModel::kGroupCount);
    EXPECT_EQ(state.menu.groupCaption(2), "&Main") << "the terminal";
    EXPECT_EQ(state.menu.groupCaption(3), "Category 0");
    EXPECT_EQ(state.menu.groupCaption(9), "Category 6");

    config::ConfigState other{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    fake.programGroups.setFailure("no GIO");
    fillOnce(other);
    EXPECT_EQ(menuLines(other.menu),
              (std::vector<std::string>{kDesktopLine, "&StartUp:", "&Main: XTerm (x-terminal-emulator)"}));
}

// What the desktop lists but cannot start (an entry that runs in a terminal
// when no terminal is installed) stays out of the menu.
TEST_F(FirstStartMenuTest, AProgramThatIsNotInstalledIsLeftOut)
{
    fake.programGroups.setGroups(
        {{"Accessories", {program("Vim", "x-terminal-emulator -e vim"), program("Calculator", "galculator")}},
         {"Games", {program("Rogue", "x-terminal-emulator -e rogue")}}});
    fake.desktopPrograms.setMissing("x-terminal-emulator");
    fillOnce(state);
    EXPECT_EQ(menuLines(state.menu),
              (std::vector<std::string>{kDesktopLine, "&StartUp:", "&Accessories: Calculator (galculator)",
                                        "&Main: XTerm (x-terminal-emulator)"}))
        << "the desktop's own defaults come checked already";
}

// A bar that ends before the reading arrives lets go of it.
TEST_F(FirstStartMenuTest, AMenuThatGoesFirstDropsItsReading)
{
    fake.programGroups.holdReadings(true);
    fillOnce(state);
    EXPECT_EQ(fake.programGroups.droppedReadings(), 1);
    fake.programGroups.finish();
    EXPECT_EQ(state.menu.groupsInUse(), 2);
}

}  // namespace
}  // namespace nuvolar::app
