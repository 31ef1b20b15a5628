#include "config/RunHistory.h"

#include <gtest/gtest.h>

using namespace nuvolar::config;

namespace {

TEST(RunHistory, KeepsUpperCasedEntriesSortedAndWithoutDuplicates)
{
    RunHistory history;
    EXPECT_TRUE(history.add("notepad"));
    EXPECT_TRUE(history.add("calc"));
    EXPECT_FALSE(history.add("Notepad"));
    EXPECT_FALSE(history.add("NOTEPAD"));
    EXPECT_TRUE(history.add("xterm -e top"));
    EXPECT_TRUE(history.add("Bc"));
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"BC", "CALC", "NOTEPAD", "XTERM -E TOP"}));
    EXPECT_TRUE(history.contains("calc"));
    EXPECT_FALSE(history.contains("cal"));
}

TEST(RunHistory, MapsOnlyAsciiLettersAndCutsAt255Characters)
{
    RunHistory history;
    history.add("gr\xC3\xBC\xC3\x9F"
                "e ~/a_b");  // "grüße": the accented letters stay
    EXPECT_EQ(history.entries().front(), "GR\xC3\xBC\xC3\x9F"
                                         "E ~/A_B");

    history.clear();
    history.add(std::string(300, 'a'));
    EXPECT_EQ(history.entries().front(), std::string(255, 'A'));
}

TEST(RunHistory, IgnoresEmptyTextButKeepsBlanks)
{
    RunHistory history;
    EXPECT_FALSE(history.add(""));
    EXPECT_TRUE(history.add("   "));
    EXPECT_EQ(history.size(), 1u);
}

// A text that starts another comes before it; letters compare before
// length.
TEST(RunHistory, AShorterTextBeforeTheLongerItStarts)
{
    RunHistory history;
    history.add("calculator");
    history.add("calc");
    history.add("cal -3");
    history.add("calc -h");
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"CAL -3", "CALC", "CALC -H", "CALCULATOR"}));
}

}  // namespace
