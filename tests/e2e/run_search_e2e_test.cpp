// The Run dialog's search over the desktop's installed applications: a
// private set of desktop entries, one of which runs the probe.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

#include <regex>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

TEST(RunSearchEndToEnd, PartOfAnInstalledApplicationsNameListsItFirstAndEnterRunsIt)
{
    if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
    ProbeScreen screen;
    ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    const fs::path data = screen.root() / "xdg-data";
    fs::create_directories(data / "applications");
    // The application takes part in the launch feedback: it writes down its
    // startup id, then runs the probe.
    const fs::path startupProbe = screen.root() / "startup-probe.sh";
    const fs::path startupId = screen.root() / "startup-id";
    writeText(startupProbe, "#!/bin/sh\nprintf '%s\\n' \"$DESKTOP_STARTUP_ID\" > '" + startupId.string() + "'\nexec '" +
                                screen.probe().string() + "' \"$@\"\n");
    fs::permissions(startupProbe, fs::perms::owner_all);
    writeText(data / "applications" / "probe-app.desktop",
              "[Desktop Entry]\nType=Application\nName=Probe Application\nGenericName=Test Helper\n"
              "StartupNotify=true\nExec=" +
                  startupProbe.string() + " desktop %U\nPath=" + screen.work().string() + "\n");
    writeText(data / "applications" / "other.desktop",
              "[Desktop Entry]\nType=Application\nName=Other Tool\nExec=" + screen.probe().string() + " other\n");
    const std::map<std::string, std::string> desktop{{"XDG_DATA_HOME", data.string()},
                                                     {"XDG_DATA_DIRS", (screen.root() / "no-data").string()}};
    // A configuration of its own: the first start's menu would offer the
    // application as a Start-menu entry too.
    screen.writeConfiguration("[info]\nversion=1.10\n");
    ASSERT_TRUE(screen.startBar({}, desktop));

    const std::optional<Window> dialog = screen.openRunDialog();
    ASSERT_TRUE(dialog.has_value()) << "the Run dialog did not open";
    screen.type("prob");
    ASSERT_TRUE(screen.waitForMatchList(*dialog).has_value()) << "no match list came up";
    screen.key("Down");
    screen.screenshot("run-search-desktop");
    screen.key("Return");
    const std::optional<ProbeRecord> ran = screen.waitForRecord("desktop");
    ASSERT_TRUE(ran.has_value()) << "Enter did not run the installed application";
    EXPECT_EQ(ran->arguments, (std::vector<std::string>{"desktop"})) << "the field code is gone";
    EXPECT_EQ(ran->directory, fs::canonical(screen.work()).string());
    EXPECT_FALSE(screen.record("other").has_value());
    const std::vector<std::string> id = readLines(startupId);
    ASSERT_EQ(id.size(), 1u);
    EXPECT_TRUE(std::regex_match(id[0], std::regex("nuvolar-[0-9]+-1_TIME[1-9][0-9]*")))
        << id[0] << ": the entry asks for startup notification";
}

// An application installed while the bar runs, into a user's folder that
// did not exist when it started: the Run dialog finds it, and it shadows
// the system's entry of the same name.
TEST(RunSearchEndToEnd, AnApplicationInstalledWhileTheBarRunsIsFound)
{
    if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
    ProbeScreen screen;
    ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
    const fs::path system = screen.root() / "xdg-system";
    const fs::path user = screen.root() / "xdg-user";
    fs::create_directories(system / "applications");
    writeText(system / "applications" / "late.desktop",
              "[Desktop Entry]\nType=Application\nName=Late Arrival\nExec=" + screen.probe().string() + " system\n");
    const std::map<std::string, std::string> desktop{{"XDG_DATA_HOME", user.string()},
                                                     {"XDG_DATA_DIRS", system.string()}};
    // A configuration of its own, so that the entry is no Start-menu entry
    // of a first start: the match can only come from the installed ones.
    screen.writeConfiguration("[info]\nversion=1.10\n");
    ASSERT_TRUE(screen.startBar({}, desktop));
    // The bar's first reading is done once it has kept what it read.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(screen.home() / "cache" / "applications.cache"); }, 20s));

    fs::create_directories(user / "applications");
    writeText(user / "applications" / "late.desktop",
              "[Desktop Entry]\nType=Application\nName=Late Arrival\nExec=" + screen.probe().string() + " user\n");
    const std::optional<Window> dialog = screen.openRunDialog();
    ASSERT_TRUE(dialog.has_value()) << "the Run dialog did not open";
    screen.type("late arr");
    ASSERT_TRUE(screen.waitForMatchList(*dialog).has_value()) << "no match list came up";
    screen.key("Down");
    screen.key("Return");
    const std::optional<ProbeRecord> ran = screen.waitForRecord("user");
    ASSERT_TRUE(ran.has_value()) << "the user's entry, installed while the bar ran, did not run";
    EXPECT_FALSE(screen.record("system").has_value());
}

}  // namespace
}  // namespace nuvolar::e2e
