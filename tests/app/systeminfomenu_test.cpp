/*
 * Checks the system information menu against scripted figures: which click opens it and how its
 * lines are worded. The fixture gives the menu the fakes, the configuration state and two
 * callbacks, one returning a launch counter and one counting how often the bar is held. A test
 * sets its values first and then has the texts made, either by opening the menu with Control down
 * or by calling refreshTexts().
 */
#include "app/menus/SystemInfoMenu.h"

#include "config/ConfigState.h"
#include "fakes/FakePlatform.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/QtTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using nuvolar::app::SystemInfoMenu;
using nuvolar::platform::ResourceKind;
using nuvolar::platform::SystemName;

TEST(SystemTexts, NameTheKernelAndTheDistribution)
{
    EXPECT_EQ(SystemInfoMenu::systemText(SystemName{"Linux 6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm)"}),
              "Linux 6.1.0-18-amd64 on Debian GNU/Linux 12 (bookworm)");
    // Without a distribution the joining " on " goes too, not just the name.
    EXPECT_EQ(SystemInfoMenu::systemText(SystemName{"Linux 6.1.0", ""}), "Linux 6.1.0");
}

class SystemInfoMenuTest : public ::testing::Test {
protected:
    SystemInfoMenuTest()
        : state_("/tmp/nuvolar.hlp", passwordHashing_),
          menu_({fake_.figures, fake_.desktop, fake_.clock, state_, [this] { return launches_; }, [this] { ++holds_; }},
                nullptr)
    {}

    std::string text(const char* item) const { return menu_.item(item)->text().toStdString(); }

    // Comes first because a QMenu needs a running QApplication before it is built.
    QApplication& app_ = nuvolar::widget_testing::qtTestApplication();
    nuvolar::fakes::FakePlatform fake_;
    nuvolar::platform::SodiumPasswordHashing passwordHashing_;
    nuvolar::config::ConfigState state_;
    // Read through the callback, so a test may still set it after the menu exists.
    std::uint32_t launches_ = 0;
    int holds_ = 0;
    // Declared last: members are built in this order, and the menu takes the fakes and the state.
    SystemInfoMenu menu_;
};

TEST_F(SystemInfoMenuTest, APlainClickOpensNothing)
{
    EXPECT_FALSE(menu_.openIfControlHeld({10, 10}));
    EXPECT_FALSE(menu_.menu()->isVisible());
    EXPECT_EQ(holds_, 0);
}

TEST_F(SystemInfoMenuTest, ACtrlClickHoldsTheBarAndShowsTheFigures)
{
    fake_.desktop.setKeyDown(nuvolar::platform::Key::Control, true);
    // One byte short of 4097K, so the expected 4096K shows that the figure is rounded down.
    fake_.figures.setFreeMemoryBytes(4096 * 1024 + 1023);
    fake_.figures.setFreeResourcesPercent(ResourceKind::System, 63);
    fake_.figures.setFreeResourcesPercent(ResourceKind::Gdi, 71);
    fake_.figures.setFreeResourcesPercent(ResourceKind::User, 58);
    // One millisecond short of 126 minutes; only the 125 whole ones count.
    fake_.figures.setMillisecondsSinceStart(125 * 60000 + 59999);
    fake_.figures.setRunningTasks(17);
    launches_ = 3;
    state_.versionLine.caption = "Configuration File: Version 1.10";

    EXPECT_TRUE(menu_.openIfControlHeld({300, 453}));
    EXPECT_EQ(holds_, 1);
    EXPECT_EQ(text("date"), "Monday, March 3, 1997");
    EXPECT_EQ(text("memory"), "Available memory: 4096K");
    EXPECT_EQ(text("systemResources"), "System resources: 63% free");
    EXPECT_EQ(text("gdiResources"), "GDI resources: 71% free");
    EXPECT_EQ(text("userResources"), "USER resources: 58% free");
    EXPECT_EQ(text("uptime"), "125 minutes in Linux 6.1.0 on Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(text("tasksRunning"), "Tasks currently running: 17");
    EXPECT_EQ(text("tasksLaunched"), "Total tasks launched: 3");
    EXPECT_EQ(text("mode"), "Nuvolar 1.10 mode: Application");
    EXPECT_EQ(text("configurationVersion"), "Configuration File: Version 1.10");
    menu_.menu()->hide();
}

TEST_F(SystemInfoMenuTest, TheModeLineNamesTheShell)
{
    state_.runsAsShell = true;
    menu_.refreshTexts();
    EXPECT_EQ(text("mode"), "Nuvolar 1.10 mode: Session Shell");
}

}  // namespace
