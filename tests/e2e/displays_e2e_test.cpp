// One bar per user and X display: bars on two displays run side by side,
// and a second bar on the same display brings the first forward and ends.
#include "ProbeScreen.h"

#include <gtest/gtest.h>

namespace nuvolar::e2e {
namespace {

namespace fs = std::filesystem;

TEST(DisplaysEndToEnd, BarsOnTwoDisplaysRunSideBySideAndASecondOnOneEndsWithZero)
{
    if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built: " << kBinary;
    ProbeScreen first;
    ProbeScreen second;
    ASSERT_TRUE(first.startDisplay() && second.startDisplay()) << "Xvfb did not start";
    ASSERT_NE(first.displayName(), second.displayName());
    ASSERT_TRUE(first.startBar());

    // The same user's folders for the bar on the other display: only the
    // display tells the two apart.
    const std::map<std::string, std::string> sameUser{{"HOME", (first.root() / "user").string()},
                                                      {"XDG_RUNTIME_DIR", (first.root() / "run").string()}};
    ASSERT_TRUE(second.startBar({}, sameUser)) << "the bar on the second display did not come up";
    EXPECT_TRUE(first.barRunning());
    EXPECT_TRUE(second.barRunning());

    // A third copy on the first display finds the first bar and ends with 0.
    const std::string ended =
        first.run("env NUVOLAR_HOME='" + first.home().string() + "' HOME='" + (first.root() / "user").string() +
                  "' XDG_RUNTIME_DIR='" + (first.root() / "run").string() + "' QT_QPA_PLATFORM=xcb " + kBinary +
                  " ; echo \"status=$?\"");
    EXPECT_NE(ended.find("status=0"), std::string::npos) << ended;
    EXPECT_TRUE(first.barRunning());
    EXPECT_TRUE(second.barRunning());
    EXPECT_EQ(first.programWindows().size(), 1u);
}

}  // namespace
}  // namespace nuvolar::e2e
