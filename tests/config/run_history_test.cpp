#include "config/CommandCollation.h"
#include "config/RunHistory.h"

#include <gtest/gtest.h>

using namespace nuvolar::config;

namespace {

TEST(RunHistory, KeepsCommandsAsTypedAndOneEntryPerCommandIgnoringAsciiCase)
{
    RunHistory history;
    EXPECT_TRUE(history.add("xmessage -geometry +300+200 Hello"));
    EXPECT_TRUE(history.add("calc"));
    EXPECT_FALSE(history.add("calc"));                              // the same spelling changes nothing
    EXPECT_TRUE(history.add("Xmessage -geometry +300+200 Hello"));  // the newest spelling is kept
    EXPECT_TRUE(history.add("NOTEPAD"));                            // as an older file holds it
    EXPECT_TRUE(history.add("notepad"));
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"calc", "notepad", "Xmessage -geometry +300+200 Hello"}));
    EXPECT_TRUE(history.contains("CALC"));
    EXPECT_TRUE(history.contains("XMESSAGE -GEOMETRY +300+200 HELLO"));
    EXPECT_FALSE(history.contains("cal"));
}

TEST(RunHistory, IsSortedInTheClassicWordSortNotInByteOrder)
{
    RunHistory history;
    // Added in byte order, which puts capitals before small letters, '_'
    // after the capitals and '~' after everything.
    for (const char* command : {"Zed", "_private", "abc", "co-op", "coop", "cop", "r\xC3\xA9sum\xC3\xA9", "resume",
                                "rz", "x11", "x2", "~/bin/run", "10 green", "9 lives", "+plus"}) {
        history.add(command);
    }
    EXPECT_EQ(history.entries(), (std::vector<std::string>{
                                     "_private", "~/bin/run", "+plus",  // punctuation, '+' after the other marks
                                     "10 green", "9 lives",             // digits before letters, character by character
                                     "abc", "co-op", "coop", "cop",     // the hyphen counts only in a tie
                                     "resume", "r\xC3\xA9sum\xC3\xA9",  // "é" with "e", ahead of "rz"
                                     "rz", "x11", "x2", "Zed",          // case does not decide
                                 }));
}

TEST(RunHistory, CollationTellsApartWhatOnlyTheMarksOrAccentsSeparate)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"Notepad", "NOTEPAD", 0},
        {"notepad", "notepad2", -1},
        {"co-op", "coop", -1},
        {"it's", "its", -1},
        {"\xC3\x84rger", "arger", 1},
        {"stra\xC3\x9F"
         "e",
         "strasse", 1},
        {"a\xC3\x97"
         "b",
         "a b", 1},
        {"\xE2\x82\xAC", "z", 1},
        {"\xFF\xFE", "a", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int result = compareCommands(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.expected);
        EXPECT_EQ((compareCommands(c.b, c.a) > 0) - (compareCommands(c.b, c.a) < 0), -c.expected);
    }
}

TEST(RunHistory, CutsAt255CharactersAndKeepsAccentedLetters)
{
    RunHistory history;
    history.add("gr\xC3\xBC\xC3\x9F"
                "e ~/a_b");
    EXPECT_EQ(history.entries().front(), "gr\xC3\xBC\xC3\x9F"
                                         "e ~/a_b");

    history.clear();
    history.add(std::string(300, 'a'));
    EXPECT_EQ(history.entries().front(), std::string(255, 'a'));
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
    EXPECT_EQ(history.entries(), (std::vector<std::string>{"cal -3", "calc", "calc -h", "calculator"}));
}

}  // namespace
