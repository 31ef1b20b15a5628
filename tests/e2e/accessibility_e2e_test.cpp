// The bar through AT-SPI, as a screen reader or a test robot meets it: the
// real program on its own X server and its own session bus with the
// accessibility bus, walked by a pyatspi script (atspi_walk.py).
#include "AccessibilityBus.h"
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

class AccessibilityEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
        ASSERT_TRUE(fs::exists(kBusLauncher)) << "at-spi2-core is not installed (scripts/install-deps.sh)";
        ASSERT_TRUE(screen.startDisplay()) << "Xvfb did not start";
        ASSERT_TRUE(bus.start(screen.root(), screen.displayName())) << "no session bus with the accessibility bus";
        screen.writeConfiguration("[info]\nversion=1.10\n[menus]\n2=&Tools\n[MI]\nm20=&Probe\n[CL]\nm20=" +
                                  screen.probe().string() + " atspi\n");
        ASSERT_TRUE(screen.startBar({}, bus.environment()));
    }

    ProbeScreen screen;
    AccessibilityBus bus;
};

TEST_F(AccessibilityEndToEnd, AScreenReaderFindsTheButtonsAndTheMenusAndStartsAnEntry)
{
    const std::string walk = bus.onBus(std::string(kPython) + " " + NUVOLAR_ATSPI_WALK + " Tools Probe; echo exit=$?");
    screen.screenshot("atspi-walk");
    std::printf("%s", walk.c_str());
    EXPECT_NE(walk.find("buttons: Start Shutdown"), std::string::npos) << walk;
    EXPECT_NE(walk.find("submenu: ['Probe']"), std::string::npos) << walk;
    EXPECT_NE(walk.find("focused: Probe"), std::string::npos) << walk;
    EXPECT_NE(walk.find("exit=0"), std::string::npos) << walk;

    const std::optional<ProbeRecord> ran = screen.waitForRecord("atspi");
    ASSERT_TRUE(ran.has_value()) << "the entry pressed through its accessible action did not run";
    EXPECT_EQ(ran->arguments, std::vector<std::string>{"atspi"});
}

}  // namespace
}  // namespace nuvolar::e2e
