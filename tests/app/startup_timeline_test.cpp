/*
 * Checks that a timeline switched on lists its marks in order, timed from the given beginning, and
 * that one switched off yields empty text.
 */
#include "app/startup/StartupTimeline.h"

#include <gtest/gtest.h>

namespace nuvolar::app {
namespace {

using namespace std::chrono_literals;

TEST(StartupTimeline, ListsTheStepsInOrderWithTheirTimeSinceTheBeginningOnlyWhenOn)
{
    // Backdating the beginning by 5 ms gives the first mark a lower bound of 5.0 without any
    // sleeping.
    const StartupTimeline::Clock::time_point begin = StartupTimeline::Clock::now() - 5ms;
    StartupTimeline on(true, begin);
    on.mark("first");
    on.mark("second");
    const std::string text = on.text();
    const std::size_t first = text.find("ms  first\n");
    const std::size_t second = text.find("ms  second\n");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
    EXPECT_GE(std::stod(text.substr(0, first)), 5.0) << "times count from the beginning";

    // Two marks are already listed, so text(2) must drop "first" and still carry this newer one.
    on.mark("later");
    EXPECT_EQ(on.text(2).find("first"), std::string::npos);
    EXPECT_NE(on.text(2).find("ms  later\n"), std::string::npos);

    StartupTimeline off(false, begin);
    off.mark("first");
    EXPECT_EQ(off.text(), "");
}

}  // namespace
}  // namespace nuvolar::app
