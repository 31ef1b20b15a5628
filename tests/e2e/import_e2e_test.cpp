// "Import Apps..." end to end: the desktop's applications (a private set of
// desktop entries) listed by group with their icons, those the Start menu
// has marked; of two groups imported, one fills the menu's group of that
// name and the other becomes a new group, and their entries run.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

// The first line of the import dialog's group list and the middle of
// "&Add This Group >>", from the dialog's top left.
constexpr int kFirstGroupX = 24 + 30, kFirstGroupY = 38 + 6;
constexpr int kAddX = 416 + 72, kAddY = 208 + 12;

class ImportEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary) || !fs::exists(kConfigTool)) GTEST_SKIP() << "the programs are not built";
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        installApplications();
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_DATA_DIRS", "XDG_DATA_HOME", "XDG_CURRENT_DESKTOP"}) ::unsetenv(name);
    }

    // Three groups of the probe; the bar inherits the directories.
    void installApplications() const
    {
        const fs::path xdg = screen.probeDirectory() / "xdg";
        fs::create_directories(xdg / "applications");
        fs::create_directories(screen.probeDirectory() / "xdg-home");
        const fs::path icon = xdg / "probe-icon.png";
        screen.run("convert -size 32x32 xc:'#2050c0' -fill '#f0c020' -draw 'circle 16,16 16,4' " + icon.string());
        // The clock's icon comes from the icon theme in the data directory.
        const fs::path themed = xdg / "icons" / "hicolor" / "32x32" / "apps";
        fs::create_directories(themed);
        writeText(xdg / "icons" / "hicolor" / "index.theme",
                  "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
        screen.run("convert -size 32x32 xc:'#208040' -fill white -draw 'rectangle 8,8 24,24' " +
                   (themed / "nuvolar-probe-clock.png").string());
        const std::string probe = screen.probe().string();
        const auto entry = [&](const char* file, const std::string& lines) {
            writeText(xdg / "applications" / file, "[Desktop Entry]\nType=Application\n" + lines);
        };
        entry("probe-clock.desktop",
              "Name=Probe Clock\nExec=" + probe + " clock\nIcon=nuvolar-probe-clock\nCategories=Utility;\n");
        entry("probe-mines.desktop",
              "Name=Probe Mines\nExec=" + probe + " mines %u\nIcon=" + icon.string() + "\nCategories=Game;\n");
        entry("probe-cards.desktop", "Name=Probe Cards, Solitaire\nExec=" + probe + " cards\nIcon=" + icon.string() +
                                         "\nCategories=Game;CardGame;\n");
        entry("probe-writer.desktop", "Name=Probe Writer\nExec=" + probe +
                                          " writer \"two, words\" %F\nPath=" + screen.work().string() +
                                          "\nIcon=" + icon.string() + "\nCategories=Office;\n");
        ::setenv("XDG_DATA_DIRS", xdg.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (screen.probeDirectory() / "xdg-home").c_str(), 1);
        ::setenv("XDG_CURRENT_DESKTOP", "NuvolarTest", 1);
    }

    ProbeScreen screen;
};

TEST_F(ImportEndToEnd, TwoImportedGroupsShowInTheStartMenuAndTheirEntriesRun)
{
    screen.writeClassicConfiguration();
    ASSERT_TRUE(screen.startBar());
    const Window bar = screen.barWindow().value();
    const std::optional<Window> setup = screen.openSetup();
    ASSERT_TRUE(setup.has_value()) << "the setup dialog did not open";

    // From the group list (the Desktop group, so Up and Down are off) Tab
    // reaches "Add Group", then "Import Apps...".
    screen.key("alt+g Tab Tab space");
    const std::optional<Window> import = screen.windowOfSize(577, 354);
    ASSERT_TRUE(import.has_value()) << "the import dialog did not open";
    // The caption has its dots while the applications are being read.
    ASSERT_TRUE(waitUntil([&] { return screen.windowName(*import) == "Import Applications"; }))
        << "the groups were not read: " << screen.windowName(*import);
    screen.screenshot("import-open");  // an icon of the desktop's theme

    // Games (the second group, shown with its items and the first one's
    // icon), then Office, the third. "&Add This Group >>" is clicked: a
    // click adds at once, where its mnemonic clicks a moment later.
    screen.key("Down");
    screen.screenshot("import-games");
    screen.click(import->x + kAddX, import->y + kAddY);
    screen.click(import->x + kFirstGroupX, import->y + kFirstGroupY);
    screen.key("Down Down");
    screen.click(import->x + kAddX, import->y + kAddY);
    screen.screenshot("import-chosen");
    screen.key("alt+o");
    ASSERT_TRUE(waitUntil([&] { return !screen.windowOfSize(577, 354).has_value(); }))
        << "the import dialog stayed open";
    screen.screenshot("import-done");

    // The Start menu: "&Games" filled up, then the new "Office".
    screen.click(kStartX, kBarMiddleY);
    ASSERT_TRUE(screen.waitForNewWindow({bar, *setup}).has_value()) << "the Start menu did not open";
    screen.screenshot("import-startmenu");
    // Accessories, Main, Games, Office: its first entry.
    screen.key("Down Down Down Down Right");
    screen.screenshot("import-office");
    screen.key("Return");
    const std::optional<ProbeRecord> ran = screen.waitForRecord("writer");
    ASSERT_TRUE(ran.has_value()) << "the imported entry did not run";
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"writer", "two, words"}));
    EXPECT_EQ(ran->directory, fs::canonical(screen.work()).string());

    ASSERT_TRUE(screen.exitFromLabelMenu({bar, *setup})) << "the bar did not end through \"E&xit Nuvolar\"";
    const std::string shown = screen.shownConfiguration();
    EXPECT_EQ(shown.find("\"Games\""), std::string::npos) << "no second group of the name: " << shown;
    EXPECT_NE(shown.find("\"&Games\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"Office\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("Probe Cards, Solitaire"), std::string::npos) << shown;
    EXPECT_NE(shown.find(screen.probe().string() + " writer 'two, words'"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Probe Clock"), std::string::npos) << shown;
}

}  // namespace
}  // namespace nuvolar::e2e
