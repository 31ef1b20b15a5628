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

}  // namespace
}  // namespace nuvolar::e2e
