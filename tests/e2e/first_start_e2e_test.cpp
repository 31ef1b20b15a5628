// A user's first start: with no configuration to load, the Start menu is
// made of the programs the machine has (a private set of desktop entries
// here, and a search path with the desktop's web browser and terminal),
// and every entry starts its program; without any desktop entry the menu
// holds "&Help" and nothing broken; a site-wide configuration still wins.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

class FirstStartEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        for (const char* folder : {"xdg/applications", "xdg-home", "no-config", "bin"}) {
            fs::create_directories(screen.root() / folder);
        }
    }

    // The desktop's applications: one per category the menu makes a group
    // of, a folder opener the desktop names the default for folders, and
    // entries whose program is missing or that the menu must not show.
    void installApplications() const
    {
        const std::string probe = screen.probe().string();
        const auto entry = [&](const char* file, const std::string& lines) {
            writeText(screen.root() / "xdg" / "applications" / file, "[Desktop Entry]\nType=Application\n" + lines);
        };
        entry("clock.desktop", "Name=Probe Clock\nExec=" + probe + " clock\nCategories=Utility;\n");
        entry("notes.desktop", "Name=Probe Notes\nExec=" + probe + " notes %F\nCategories=Utility;TextEditor;\n");
        entry("mines.desktop", "Name=Probe Mines\nExec=" + probe + " mines\nCategories=Game;\n");
        entry("monitor.desktop", "Name=Probe Monitor\nExec=" + probe + " monitor\nCategories=System;\n");
        entry("display.desktop", "Name=Probe Display\nExec=" + probe + " display\nCategories=Settings;\n");
        entry("writer.desktop", "Name=Probe Writer\nExec=" + probe + " writer\nCategories=Office;\n");
        entry("folders.desktop", "Name=Probe Folders\nExec=" + probe +
                                     " folders %U\nMimeType=inode/directory;\nCategories=System;FileManager;\n");
        entry("gone.desktop", "Name=Gone Program\nTryExec=/nonexistent/gone\nExec=/nonexistent/gone\n"
                              "Categories=Utility;\n");
        entry("nothere.desktop", "Name=Not Here\nExec=no-such-program-anywhere\nCategories=Game;\n");
        entry("quiet.desktop", "Name=Quiet Helper\nExec=" + probe + " quiet\nNoDisplay=true\nCategories=Utility;\n");
        writeText(screen.root() / "xdg" / "applications" / "mimeapps.list",
                  "[Default Applications]\ninode/directory=folders.desktop\n");
        // The Debian alternatives of the desktop's browser and terminal.
        for (const char* name : {"x-www-browser", "x-terminal-emulator"}) {
            const fs::path program = screen.root() / "bin" / name;
            writeText(program, "#!/bin/sh\nexec '" + probe + "' " + std::string(name) + " \"$@\"\n");
            fs::permissions(program, fs::perms::owner_all);
        }
    }

    // The bar's freedesktop environment: only the test's own folders.
    std::map<std::string, std::string> desktop(const std::string& dataDirectory) const
    {
        return {{"XDG_DATA_DIRS", dataDirectory},
                {"XDG_DATA_HOME", (screen.root() / "xdg-home").string()},
                {"XDG_CONFIG_DIRS", (screen.root() / "no-config").string()},
                {"XDG_CURRENT_DESKTOP", "NuvolarTest"}};
    }

    // Opens the Start menu with a click on the Start button.
    bool openStartMenu(const Window& bar) const
    {
        screen.click(kStartX, kBarMiddleY);
        return screen.waitForNewWindow({bar}).has_value();
    }

    // The menu has its groups once "a" opens the "&Accessories" submenu
    // beside it. The groups come when the reading of the applications does,
    // after the bar's first frame.
    bool groupsArrived(const Window& bar) const
    {
        return waitUntil([&] {
            if (!openStartMenu(bar)) return false;
            const std::vector<Window> withMenu = screen.programWindows();
            screen.key("a");
            const bool opened = screen.waitForNewWindow(withMenu, 300ms).has_value();
            screen.key("Escape Escape");
            waitUntil([&] { return screen.programWindows().size() == 1; });
            return opened;
        });
    }

    ProbeScreen screen;
};

// "<keys after the Start menu opened>": the probe record it starts.
struct Launch {
    const char* keys;
    const char* record;
};

TEST_F(FirstStartEndToEnd, TheMenuHoldsTheMachinesProgramsAndEveryEntryStartsOne)
{
    installApplications();
    ASSERT_TRUE(screen.startBar((screen.root() / "bin").string(), desktop((screen.root() / "xdg").string())));
    const Window bar = screen.barWindow().value();
    ASSERT_TRUE(groupsArrived(bar)) << "the installed applications did not reach the menu";
    ASSERT_TRUE(openStartMenu(bar));
    screen.screenshot("first-start-menu");
    screen.key("m");
    screen.screenshot("first-start-main");
    screen.key("Escape Escape");

    // Top to bottom: &Accessories, &Main, &Games, Office, &StartUp, &Help,
    // &Web Browser, &File Manager, &Terminal. A submenu opens on its first
    // line.
    const Launch launches[] = {
        {"a Return", "clock"},
        {"a Down Return", "notes"},
        {"m Return", "folders"},
        {"m Down Return", "x-terminal-emulator"},
        {"m Down Down Return", "display"},
        {"m Down Down Down Return", "monitor"},
        {"g Return", "mines"},
        {"Down Down Down Down Right Return", "writer"},
        {"w", "x-www-browser"},
        {"f", "folders"},
        {"t", "x-terminal-emulator"},
    };
    for (const Launch& launch : launches) {
        SCOPED_TRACE(launch.keys);
        fs::remove(screen.root() / "records" / launch.record);
        ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
        ASSERT_TRUE(openStartMenu(bar));
        screen.key(launch.keys);
        EXPECT_TRUE(screen.waitForRecord(launch.record).has_value()) << "the entry did not start its program";
    }

    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    ASSERT_TRUE(screen.exitFromLabelMenu({bar})) << "the bar did not end through \"E&xit Nuvolar\"";
    const std::string saved = screen.savedConfiguration();
    for (const char* absent : {"Gone Program", "Not Here", "Quiet Helper", "CALC.EXE", "PBRUSH.EXE"}) {
        EXPECT_EQ(saved.find(absent), std::string::npos) << absent << " in\n" << saved;
    }
    const std::string shown = screen.shownConfiguration();
    for (const char* group : {"\"&Accessories\"", "\"&Main\"", "\"&Games\"", "\"Office\""}) {
        EXPECT_NE(shown.find(group), std::string::npos) << group << " in\n" << shown;
    }
}

TEST_F(FirstStartEndToEnd, WithoutDesktopEntriesTheMenuHoldsHelpAndNothingBroken)
{
    std::map<std::string, std::string> environment = desktop((screen.root() / "no-data").string());
    environment["PATH"] = (screen.root() / "bin").string();  // no browser, no terminal
    ASSERT_TRUE(screen.startBar({}, environment));
    const Window bar = screen.barWindow().value();
    ASSERT_TRUE(openStartMenu(bar));
    screen.screenshot("first-start-nothing");
    screen.key("Escape");
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    ASSERT_TRUE(screen.exitFromLabelMenu({bar}));

    const std::string saved = screen.savedConfiguration();
    std::vector<std::string> entries;
    std::istringstream lines(saved);
    bool inMenuItems = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("["))
            inMenuItems = line == "[MI]";
        else if (inMenuItems && line.find('=') != std::string::npos && line.back() != '=')
            entries.push_back(line);
    }
    EXPECT_EQ(entries, std::vector<std::string>{"00=&Help"}) << saved;
}

TEST_F(FirstStartEndToEnd, ASiteConfigurationWinsOverTheInstalledApplications)
{
    installApplications();
    const fs::path site = screen.root() / "site";
    fs::create_directories(site / "nuvolar");
    std::string plain =
        "[info]\nversion=1.10\n[menus]\n2=&Office Site\n[MI]\nm20=Site &Probe\n[CL]\nm20=" + screen.probe().string() +
        " site\n";
    config::scrambleBuffer(plain, config::ScrambleDirection::Scramble);
    writeText(site / "nuvolar" / "nuvolar.cfg", plain);
    std::map<std::string, std::string> environment = desktop((screen.root() / "xdg").string());
    environment["XDG_CONFIG_DIRS"] = site.string();
    ASSERT_TRUE(screen.startBar((screen.root() / "bin").string(), environment));
    const Window bar = screen.barWindow().value();

    // The site's group is the menu's first.
    ASSERT_TRUE(openStartMenu(bar));
    screen.key("o p");
    ASSERT_TRUE(screen.waitForRecord("site").has_value()) << "the site's entry did not run";
    ASSERT_TRUE(waitUntil([&] { return screen.programWindows().size() == 1; }));
    ASSERT_TRUE(screen.exitFromLabelMenu({bar}));
    const std::string shown = screen.shownConfiguration();
    EXPECT_NE(shown.find("\"&Office Site\""), std::string::npos) << shown;
    for (const char* absent : {"Probe Clock", "&Accessories", "&Web Browser"}) {
        EXPECT_EQ(shown.find(absent), std::string::npos) << absent << " in\n" << shown;
    }
}

}  // namespace
}  // namespace nuvolar::e2e
