/*
 * Pins down how a command line is split into words and how a word is quoted so that splitting
 * gives it back. A table of lines covers blanks, quotes and backslashes, then a round trip joins
 * quoted words and splits them again, and a last test guards against a length limit.
 */
#include "platform/linux/ShellWords.h"

#include <gtest/gtest.h>

namespace nuvolar::platform {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    const char* text;
    Words words;
};

class ShellWordsSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ShellWordsSplit, GivesTheWordsAShellWouldWithoutExpanding)
{
    EXPECT_EQ(splitShellWords(GetParam().text), GetParam().words) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellWordsSplit,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   \t ", {}}, SplitCase{"a b  c", {"a", "b", "c"}},
                      SplitCase{"'two words' \"and three here\"", {"two words", "and three here"}},
                      SplitCase{"pre'fix'\"ed\"", {"prefixed"}}, SplitCase{"'' \"\"", {"", ""}},
                      SplitCase{"\"say \\\"hi\\\" \\\\ \\$x \\n\"", {"say \"hi\" \\ $x \\n"}},
                      SplitCase{"'no \\ escapes \" here'", {"no \\ escapes \" here"}},
                      SplitCase{"one\\ word \\'q\\'", {"one word", "'q'"}},
                      // DOS names keep their backslashes.
                      SplitCase{"c:\\autoexec.bat C:\\WINDOWS\\WIN.INI", {"c:\\autoexec.bat", "C:\\WINDOWS\\WIN.INI"}},
                      // Nothing is expanded, substituted, redirected or chained.
                      SplitCase{"$HOME `id` $(rm -rf x) *.txt ~ a;b|c&&d >out <in",
                                {"$HOME", "`id`", "$(rm", "-rf", "x)", "*.txt", "~", "a;b|c&&d", ">out", "<in"}},
                      // Unbalanced quotes run to the end; a trailing backslash is kept.
                      SplitCase{"a \"open quote here", {"a", "open quote here"}},
                      SplitCase{"x 'never closed", {"x", "never closed"}}, SplitCase{"end\\", {"end\\"}},
                      SplitCase{"Grüße \"Ünïcödé words\" 日本", {"Grüße", "Ünïcödé words", "日本"}}));

TEST(ShellWordsQuote, QuotedWordsSplitBackUnchanged)
{
    const Words words = {"plain", "two words", "it's", "", "back\\slash", "$dollar", "\"q\"", "tab\there", "ü ö"};
    std::string line;
    // The space after each word separates it from the next, and the last one must not add an empty
    // word.
    for (const auto& w : words) line += quoteShellWord(w) + " ";
    EXPECT_EQ(splitShellWords(line), words) << line;
}

TEST(ShellWordsSplit, LongLineOf254CharactersKeepsEveryCharacter)
{
    const std::string word(254, 'x');
    const Words words = splitShellWords(word);
    // Stops the test here if there is no word, since front() on an empty vector is undefined.
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words.front().size(), 254u);
}

}  // namespace
}  // namespace nuvolar::platform
