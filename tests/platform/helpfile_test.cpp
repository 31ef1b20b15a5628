/*
 * Feeds small help texts, written as string literals, to the help parser and the markup renderer
 * and compares what comes out. The parser tests follow a text through HelpFile::parse into topics,
 * problems, index and search results, while the renderer tests hand markup lines to HelpMarkup
 * together with a lookup that supplies link titles. Two parameterized suites hold the tables of
 * cases, one for lines the parser must reject and one for the HTML of the markup forms. The
 * loading test at the end writes real files and reuses the sample that the first test parses from
 * memory.
 */
#include "platform/HelpFile.h"
#include "platform/HelpMarkup.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace nuvolar::platform {
namespace {

// Starts with a UTF-8 byte order mark and ends its lines with CR LF, so parsing it also proves
// that neither leaks into titles, keywords or text. The tests depend on its line count and its
// three topics.
const char* const kSample = "\xEF\xBB\xBF# the help file of a test\r\n"
                            "@title Sample Help\r\n"
                            "@contents 100\r\n"
                            "\r\n"
                            "@topic 100 Contents\r\n"
                            "@keywords overview\r\n"
                            "See [[5]] and [[7|the errors]].\r\n"
                            "\r\n"
                            "@topic 5 Confirming an exit\r\n"
                            "@keywords exit; Quitting\r\n"
                            "The bar asks \"Quit Nuvolar 1.10?\".\r\n"
                            "\r\n"
                            "\r\n"
                            "@topic 7 Launch errors\r\n"
                            "@keywords errors; exit codes\r\n"
                            "A program that cannot start shows its error code.\r\n";

TEST(HelpFileTest, ReadsTitleContentsAndTopicsInFileOrder)
{
    const HelpFile file = HelpFile::parse(kSample);

    EXPECT_TRUE(file.problems().empty());
    EXPECT_EQ(file.title(), "Sample Help");
    EXPECT_EQ(file.contentsContext(), 100);
    ASSERT_EQ(file.topics().size(), 3u);
    EXPECT_EQ(file.topics()[1].context, 5);
    EXPECT_EQ(file.topics()[1].title, "Confirming an exit");
    // The keyword line is split at the semicolon and the space after it goes, but the spelling
    // stays: "Quitting" keeps its capital.
    EXPECT_EQ(file.topics()[1].keywords, (std::vector<std::string>{"exit", "Quitting"}));
    // Trailing blank lines go; the text keeps its quotes; no CR survives.
    EXPECT_EQ(file.topics()[1].body, (std::vector<std::string>{"The bar asks \"Quit Nuvolar 1.10?\"."}));
    EXPECT_EQ(file.topics()[1].line, 9);
    ASSERT_NE(file.topic(7), nullptr);
    EXPECT_EQ(file.topic(7)->title, "Launch errors");
    // Looking up a number that no topic has gives a null pointer, and 0 is treated like any other
    // absent number.
    EXPECT_EQ(file.topic(0), nullptr);
    EXPECT_EQ(file.topic(8), nullptr);
}

TEST(HelpFileTest, WithoutContentsLineTheFirstTopicIsTheContents)
{
    // The order in the file decides, not the number: 12 comes first and wins over the lower 3.
    const HelpFile file = HelpFile::parse("@topic 12 First\ntext\n@topic 3 Second\n");
    EXPECT_EQ(file.contentsContext(), 12);
    EXPECT_TRUE(file.problems().empty());
}

// One text with exactly one fault in it. problemLine counts from 1, and keptTopics lists the
// surviving context numbers in file order.
struct BadLineCase {
    const char* name;
    const char* text;
    int problemLine;
    std::vector<int> keptTopics;
};

// Test names and failure messages show the case by its name.
void PrintTo(const BadLineCase& row, std::ostream* out) { *out << row.name; }

class HelpFileBadLineTest : public testing::TestWithParam<BadLineCase> {};

TEST_P(HelpFileBadLineTest, ReportsTheLineAndKeepsTheGoodTopics)
{
    const BadLineCase& bad = GetParam();
    const HelpFile file = HelpFile::parse(bad.text);

    // An assertion, because the next line reads problems()[0]. The message is built only on
    // failure, which may also mean an empty list, hence the check before indexing.
    ASSERT_EQ(file.problems().size(), 1u) << (file.problems().empty() ? "" : file.problems()[0].text);
    EXPECT_EQ(file.problems()[0].line, bad.problemLine) << file.problems()[0].text;
    std::vector<int> kept;
    for (const auto& topic : file.topics()) {
        kept.push_back(topic.context);
    }
    EXPECT_EQ(kept, bad.keptTopics);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HelpFileBadLineTest,
    testing::Values(BadLineCase{"NoNumber", "@topic 1 One\n@topic Two\nbody of two\n@topic 3 Three\n", 2, {1, 3}},
                    BadLineCase{"ZeroIsNoTopic", "@topic 0 None\nbody\n@topic 3 Three\n", 1, {3}},
                    BadLineCase{"TooManyDigits", "@topic 1234567890 Huge\n@topic 3 Three\n", 1, {3}},
                    BadLineCase{"SignedNumber", "@topic -4 Minus\n@topic 3 Three\n", 1, {3}},
                    BadLineCase{"NoTitle", "@topic 1 One\n@topic 2   \n@topic 3 Three\n", 2, {1, 3}},
                    BadLineCase{"Duplicate", "@topic 1 One\n@topic 1 Again\nlost\n@topic 3 Three\n", 2, {1, 3}},
                    BadLineCase{"UnknownDirective", "@topic 1 One\n@seealso 3\n@topic 3 Three\n", 2, {1, 3}},
                    BadLineCase{"TextBeforeTopics", "@title T\nstray words\n@topic 3 Three\n", 2, {3}},
                    BadLineCase{"TitleInsideTopic", "@topic 3 Three\n@title Late\n", 2, {3}},
                    BadLineCase{"ContentsNotANumber", "@contents first\n@topic 3 Three\n", 1, {3}},
                    BadLineCase{"ContentsMissing", "@contents 9\n@topic 3 Three\n", 1, {3}},
                    BadLineCase{"KeywordsBeforeTopics", "@keywords stray\n@topic 3 Three\n", 1, {3}},
                    BadLineCase{"BrokenLink", "@topic 3 Three\nfine\nsee [[4]]\n", 3, {3}}),
    [](const testing::TestParamInfo<BadLineCase>& param) { return std::string(param.param.name); });

// Only the address the renderer writes for a link names a topic.
TEST(HelpMarkupTest, LinkAddressesNameTheirTopicAndNothingElseDoes)
{
    EXPECT_EQ(HelpMarkup::linkAddress(33), "topic:33");
    EXPECT_EQ(HelpMarkup::linkContext("topic:33"), 33);
    // Nine digits is the longest number accepted; the ten digits of 1234567890 below are refused,
    // as they are in a topic line.
    EXPECT_EQ(HelpMarkup::linkContext("topic:999999999"), 999999999);
    // The match is strict: the prefix is case sensitive, and after it come digits alone, with no
    // sign, space or trailing letter. Other addresses give no context instead of a wrong topic.
    for (const char* other : {"topic:", "topic:-3", "topic:+3", "topic:3x", "topic: 3", "topic:1234567890",
                              "http://example.org/", "file:///etc/passwd", "Topic:3", "3"}) {
        EXPECT_EQ(HelpMarkup::linkContext(other), std::nullopt) << other;
    }
}

TEST(HelpFileTest, AFileWithoutTopicsHasNoContents)
{
    // A text of nothing but a byte order mark counts as empty, just like one with only comments or
    // a title.
    for (const char* text : {"", "# only a comment\n", "@title Empty\n", "\xEF\xBB\xBF"}) {
        const HelpFile file = HelpFile::parse(text);
        // 0 can stand for "no contents" because a topic line numbered 0 is rejected.
        EXPECT_EQ(file.contentsContext(), 0) << text;
        ASSERT_EQ(file.problems().size(), 1u) << text;
        EXPECT_EQ(file.problems()[0].text, "the file holds no topics");
    }
}

TEST(HelpFileTest, LinksInLiteralTextOrEscapedAreNoLinks)
{
    // Topics 44 and 45 do not exist, so if either spelling were taken for a link, the parser would
    // report a broken one. The empty problem list is therefore the proof.
    const HelpFile file = HelpFile::parse("@topic 3 Three\nwrite `[[44]]` or \\[[45]] for a link\n");
    EXPECT_TRUE(file.problems().empty()) << file.problems()[0].text;
}

TEST(HelpFileTest, IndexMergesKeywordsIgnoringCaseAndListsTitles)
{
    // "clock" in topic 1 and "Clock" in topic 3 become one entry, spelled as it was first met,
    // with contexts 1 and 3. Titles are entries too, which is why "about", "Bar" and "Setup"
    // appear among the keywords.
    const HelpFile file = HelpFile::parse("@topic 1 Bar\n@keywords clock; Exit\n"
                                          "@topic 2 Setup\n@keywords exit; options\n"
                                          "@topic 3 about\n@keywords Clock\n");

    std::map<std::string, std::vector<int>> index;
    // The order is kept apart from the map, which sorts by byte and would put "Bar" before
    // "about", hiding whether the index sorts without regard to case.
    std::vector<std::string> order;
    for (const auto& entry : file.index()) {
        index[entry.keyword] = entry.contexts;
        order.push_back(entry.keyword);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"about", "Bar", "clock", "Exit", "options", "Setup"}));
    EXPECT_EQ(index["clock"], (std::vector<int>{1, 3}));
    EXPECT_EQ(index["Exit"], (std::vector<int>{1, 2}));
}

TEST(HelpFileTest, SearchRanksTitleThenKeywordsThenText)
{
    const HelpFile file = HelpFile::parse("@topic 1 Options page\nThe options govern the bar.\n"
                                          "@topic 2 Wallpaper\n@keywords desktop picture\nThe Desktop shows a bitmap.\n"
                                          "@topic 3 Run dialog\nThe run list remembers commands; see the OPTIONS.\n"
                                          "@topic 4 Desktop\nNothing else.\n"
                                          "@topic 5 Caf\xC3\xA9 hours\nOpen late.\n");

    // Topic 1 has the word in its title and topic 3 only in its text, in capitals.
    EXPECT_EQ(file.search("options"), (std::vector<int>{1, 3}));
    // Topic 4 matches by title and topic 2 by keyword, so rank overrides file order here.
    EXPECT_EQ(file.search("DESKTOP"), (std::vector<int>{4, 2}));
    // All words must be found, though not in the same place: topic 2 has "desktop" as a keyword
    // and "bitmap" in its text, while topic 4 lacks "bitmap".
    EXPECT_EQ(file.search("desktop bitmap"), (std::vector<int>{2}));
    EXPECT_EQ(file.search("run, list!"), (std::vector<int>{3}));
    EXPECT_EQ(file.search("caf\xC3\xA9"), (std::vector<int>{5}));
    // A query of separators alone holds no words and finds nothing, rather than matching all
    // topics.
    EXPECT_TRUE(file.search("  ,;  ").empty());
    EXPECT_TRUE(file.search("nowhere").empty());
}

struct MarkupCase {
    const char* name;
    std::vector<std::string> lines;
    const char* html;
};

// Test names and failure messages show the case by its name.
void PrintTo(const MarkupCase& row, std::ostream* out) { *out << row.name; }

class HelpMarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(HelpMarkupTest, RendersTheExpectedHtml)
{
    const std::string title = "Run dialog";
    // Knows the single topic 21 and answers null for the rest, which is how the renderer learns
    // that a link has no title. It returns a pointer to the local title, so that string must
    // outlive the rendering.
    const HelpMarkup::TitleLookup titleOf = [&](int context) { return context == 21 ? &title : nullptr; };
    EXPECT_EQ(HelpMarkup::toHtml(GetParam().lines, titleOf), GetParam().html);
}

// A link to a topic without a title is still a link, with "topic 99" as its text. Markers that are
// not closed, and links whose target is no number or 0, come out as written. A single ampersand
// before a letter underlines that letter, so "Sh&utdown" gets an underlined u; a doubled one gives
// one plain ampersand, and inside backquotes, after a backslash or before a space it stays
// literal. A backslash before an ordinary letter is kept.
INSTANTIATE_TEST_SUITE_P(
    Blocks, HelpMarkupTest,
    testing::Values(
        MarkupCase{"ParagraphLinesJoin", {"one", "two", "", "three"}, "<p>one two</p>\n<p>three</p>\n"},
        MarkupCase{"Headings", {"= Big", "== Small", "text"}, "<h2>Big</h2>\n<h3>Small</h3>\n<p>text</p>\n"},
        MarkupCase{"BulletsWithContinuation",
                   {"* first", "  goes on", "* second", "after"},
                   "<ul><li>first goes on</li><li>second</li></ul>\n<p>after</p>\n"},
        MarkupCase{"TableWithHeaderAndEscapedBar",
                   {"|! Control | Does |", "| `Up` | moves a \\| b |"},
                   "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"
                   "<th align=\"left\" valign=\"top\">Control</th><th align=\"left\" valign=\"top\">Does</th></tr>"
                   "<tr><td align=\"left\" valign=\"top\"><tt>Up</tt></td>"
                   "<td align=\"left\" valign=\"top\">moves a | b</td></tr></table>\n"},
        MarkupCase{"LinkInATableCell",
                   {"| [[21|Run]] | x |"},
                   "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"
                   "<td align=\"left\" valign=\"top\"><a href=\"topic:21\">Run</a></td>"
                   "<td align=\"left\" valign=\"top\">x</td></tr></table>\n"},
        MarkupCase{"LinksByTitleTextAndMissing",
                   {"[[21]], [[21|Run]] and [[99]]"},
                   "<p><a href=\"topic:21\">Run dialog</a>, <a href=\"topic:21\">Run</a> and "
                   "<a href=\"topic:99\">topic 99</a></p>\n"},
        MarkupCase{"BoldAroundALink", {"**see [[21]]**"}, "<p><b>see <a href=\"topic:21\">Run dialog</a></b></p>\n"},
        MarkupCase{"HtmlIsEscaped", {"<b>\"x\" & y</b>"}, "<p>&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;</p>\n"},
        MarkupCase{"UnclosedMarkersStay", {"**open `tick [[21 [[x]] [[0]]"}, "<p>**open `tick [[21 [[x]] [[0]]</p>\n"},
        MarkupCase{"Escapes", {"\\*\\*not bold\\*\\* \\` \\\\ \\q"}, "<p>**not bold** ` \\ \\q</p>\n"},
        MarkupCase{"Accelerators",
                   {"\"Sh&utdown...\", R&&D, `E&xit` & \\&x"},
                   "<p>&quot;Sh<u>u</u>tdown...&quot;, R&amp;D, <tt>E&amp;xit</tt> &amp; &amp;x</p>\n"},
        MarkupCase{"ShowPercentFree",
                   {"\"Show % Free\" and \"Protect 20%\""},
                   "<p>&quot;Show % Free&quot; and &quot;Protect 20%&quot;</p>\n"}),
    [](const testing::TestParamInfo<MarkupCase>& param) { return std::string(param.param.name); });

TEST(HelpMarkupTest, PlainTextDropsTheMarkup)
{
    // A link leaves its text, and table cells are each followed by a space, which explains the
    // trailing one in "a b ". The accelerator mark disappears without splitting the word.
    EXPECT_EQ(HelpMarkup::toPlainText({"= Head", "* **bold** [[3|linked]] `code`", "|! a | b |", "\"Sh&utdown\""}),
              "Head\nbold linked code\na b \n\"Shutdown\"\n");
}

TEST(HelpFileTest, TopicHtmlHasTheTitleAsHeading)
{
    // The topic links to itself, so its title passes through both the heading and the link text
    // and must be escaped exactly once in each.
    const HelpFile file = HelpFile::parse("@topic 4 Fish & chips\nSee [[4]].\n");
    EXPECT_EQ(file.topicHtml(*file.topic(4)),
              "<h1>Fish &amp; chips</h1>\n<p>See <a href=\"topic:4\">Fish &amp; chips</a>.</p>\n");
}

class HelpFileLoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("helpfile_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(HelpFileLoadTest, LoadsAFileAndReportsMissingAndOversizedOnes)
{
    const auto good = dir_ / "good.hlp";
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // load reads them.
    std::ofstream(good, std::ios::binary) << kSample;
    // Starts as a failure, so the later ok() shows that load really set the status.
    IoResult status = IoResult::failure("unset");
    EXPECT_EQ(HelpFile::load(good, &status).topics().size(), 3u);
    EXPECT_TRUE(status.ok());

    const HelpFile missing = HelpFile::load(dir_ / "missing.hlp", &status);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("missing.hlp"), std::string::npos);
    EXPECT_TRUE(missing.topics().empty());

    const auto huge = dir_ / "huge.hlp";
    std::ofstream(huge, std::ios::binary) << kSample;
    // Grows the file to one byte past the limit by adding zero bytes. It still begins with the
    // good sample, so the empty result comes from its size and not from a lack of topics.
    std::filesystem::resize_file(huge, HelpFile::kMaxFileBytes + 1);
    EXPECT_TRUE(HelpFile::load(huge, &status).topics().empty());
    EXPECT_FALSE(status.ok());
}

}  // namespace
}  // namespace nuvolar::platform
