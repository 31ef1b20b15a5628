// The Run dialog's ranking over a set of 300 candidates of the kinds the bar
// offers: installed applications (name, generic name, keywords, command),
// Start-menu entries (name, command) and history commands (command only).
#include "dialogs/run/RunSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvolar::dialogs {
namespace {

std::vector<SearchCandidate> fixtureCandidates()
{
    std::vector<SearchCandidate> candidates{
        {"LibreOffice Writer", "Word Processor", "Text;Letter;Fax;Document;", "libreoffice --writer %U", 0},
        {"LibreOffice Calc", "Spreadsheet", "Accounting;Stats;Chart;", "libreoffice --calc %U", 0},
        {"LibreOffice Impress", "Presentation", "Slideshow;", "libreoffice --impress %U", 0},
        {"Lightweight Wiki", "Notes", "Wiki;", "wikilite", 0},
        {"Terminal", "Terminal Emulator", "shell;prompt;command;", "xfce4-terminal", 0},
        {"GNOME Terminal", "Terminal", "shell;", "gnome-terminal", 0},
        {"Determination Tracker", "Habits", "", "dettrack", 0},
        {"GIMP", "Image Editor", "Paint;Photo;", "gimp-2.10 %U", 0},
        {"Firefox ESR", "Web Browser", "Internet;WWW;", "firefox-esr %u", 0},
        {"Thunderbird", "Mail Client", "Email;E-mail;Newsgroup;", "thunderbird %u", 0},
        {"Éditeur de texte", "Text Editor", "", "mousepad %F", 0},
        {"Café Manager", "Point of Sale", "", "cafemgr", 0},
        {"Zoë's Paint", "Painting", "", "zpaint", 0},
        {"Calculator", "", "", "CALC.EXE", 0},
        {"Notepad", "", "", "NOTEPAD.EXE", 0},
        {"Character Map", "", "", "CHARMAP.EXE", 0},
        {"Print Manager", "", "", "PRINTMAN.EXE", 0},
        {"File Manager", "", "", "WINFILE.EXE", 0},
        {"", "", "", "xterm -geometry 80x24", 0},
        {"", "", "", "PROBE.SH HELLO", 0},
        {"Probe Program", "", "", "/tmp/probe.sh", 0},
        {"Disk Usage Analyzer", "", "storage;space;cleanup;", "baobab", 0},
        {"System Monitor", "Task Manager", "process;cpu;memory;", "gnome-system-monitor", 0},
        {"Writer's Notebook", "Notes", "", "wnotes", 0},
        {"Videos", "Video Player", "Movie;Film;", "totem %U", 0},
        {"Sound Recorder", "", "audio;", "gnome-sound-recorder", 0},
        {"Archive Manager", "", "zip;tar;", "file-roller %U", 0},
    };
    // The rest: entries of a large Start menu, named so that they only
    // ever match weakly (never exactly, never by a prefix of the queries
    // below), so that they show whether weak matches stay behind.
    const char* const words[] = {"Alpha", "Bravo", "Delta", "Echo", "Golf", "Hotel", "India", "Kilo", "Mike"};
    for (int i = 0; candidates.size() < 300; ++i) {
        const std::string name = std::string(words[i % 9]) + " " + words[(i / 9) % 9] + " Tool " + std::to_string(i);
        candidates.push_back({name, "", "", "tool" + std::to_string(i) + " --quiet", 0});
    }
    return candidates;
}

class RunSearchTest : public ::testing::Test {
protected:
    std::vector<std::string> firstNames(const std::string& query, std::size_t count)
    {
        RunSearch search(candidates);
        std::vector<std::string> names;
        for (const SearchMatch& match : search.find(query, count)) {
            const SearchCandidate& found = candidates[match.candidate];
            names.push_back(found.name.empty() ? found.command : found.name);
        }
        return names;
    }
    SearchMatch best(const std::string& query)
    {
        RunSearch search(candidates);
        const std::vector<SearchMatch> matches = search.find(query, 1);
        return matches.empty() ? SearchMatch{} : matches.front();
    }

    std::vector<SearchCandidate> candidates = fixtureCandidates();
};

TEST_F(RunSearchTest, QueriesListTheirBestMatchesFirst)
{
    struct Row {
        const char* query;
        std::vector<std::string> first;  // the first matches, in order
    };
    const Row rows[] = {
        // Exact before prefix before word start before substring.
        {"terminal", {"Terminal", "GNOME Terminal"}},
        {"term", {"Terminal", "GNOME Terminal", "Determination Tracker"}},
        // Initials: the words between blanks, and the words inside a name.
        {"lw", {"LibreOffice Writer", "Lightweight Wiki"}},
        {"low", {"LibreOffice Writer"}},
        {"sm", {"System Monitor"}},
        // All words at word starts, in any order.
        {"wri libre", {"LibreOffice Writer"}},
        {"office calc", {"LibreOffice Calc"}},
        // Case and accents do not matter, in the text or in the query.
        {"editeur", {"Éditeur de texte"}},
        {"ÉDITEUR", {"Éditeur de texte"}},
        {"cafe", {"Café Manager"}},
        {"CAFÉ", {"Café Manager"}},
        {"zoe", {"Zoë's Paint"}},
        {"gimp", {"GIMP"}},
        // The name before the generic name, the keywords and the command.
        {"paint", {"Zoë's Paint", "GIMP"}},
        {"word", {"LibreOffice Writer"}},
        {"baobab", {"Disk Usage Analyzer"}},
        // Commands of the history, which have nothing else.
        {"xterm", {"xterm -geometry 80x24"}},
        {"prob", {"Probe Program", "PROBE.SH HELLO"}},
        // Blanks around and between the words are squeezed.
        {"  libreoffice   calc ", {"LibreOffice Calc"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        EXPECT_EQ(firstNames(row.query, row.first.size()), row.first);
    }
}

TEST_F(RunSearchTest, EachMatchCarriesItsTierAndField)
{
    struct Row {
        const char* query;
        MatchTier tier;
        MatchField field;
    };
    const Row rows[] = {
        {"calculator", MatchTier::Exact, MatchField::Name},
        {"calcul", MatchTier::Prefix, MatchField::Name},
        {"manager", MatchTier::WordStart, MatchField::Name},
        {"map char", MatchTier::AllWords, MatchField::Name},
        {"ulato", MatchTier::Substring, MatchField::Name},
        {"lw", MatchTier::Initials, MatchField::Name},
        {"clcltr", MatchTier::LettersInOrder, MatchField::Name},
        {"spreadsheet", MatchTier::Exact, MatchField::GenericName},
        {"accounting", MatchTier::Prefix, MatchField::Keywords},
        {"winfile", MatchTier::Prefix, MatchField::Command},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        const SearchMatch match = best(row.query);
        EXPECT_EQ(match.tier, row.tier);
        EXPECT_EQ(match.field, row.field);
    }
}

TEST_F(RunSearchTest, TheMoreUsedWinsATieAndNothingElse)
{
    // "lw": both are initials matches in their names.
    EXPECT_EQ(firstNames("lw", 2), (std::vector<std::string>{"LibreOffice Writer", "Lightweight Wiki"}));
    candidates[3].usage = 2.5;  // Lightweight Wiki
    EXPECT_EQ(firstNames("lw", 2), (std::vector<std::string>{"Lightweight Wiki", "LibreOffice Writer"}));
    // Use never lifts a weaker tier over a better one.
    candidates[6].usage = 100;  // Determination Tracker: a substring of "term"
    EXPECT_EQ(firstNames("term", 3), (std::vector<std::string>{"Terminal", "GNOME Terminal", "Determination Tracker"}));
}

TEST_F(RunSearchTest, NothingMatchesABlankQueryOrLettersThatAreNowhere)
{
    RunSearch search(candidates);
    EXPECT_TRUE(search.find("", 8).empty());
    EXPECT_TRUE(search.find("   ", 8).empty());
    EXPECT_TRUE(search.find("qqqzzz", 8).empty());
}

// Typing narrows down: each query that extends the one before looks only at
// that one's matches, and erasing goes back to an earlier query for free. The
// results are what a search from scratch finds.
TEST_F(RunSearchTest, NarrowingFindsWhatAFreshSearchFinds)
{
    RunSearch typing(candidates);
    const char* const keystrokes[] = {"l",     "li",   "lib", "libr", "libre", "libre ", "libre w",
                                      "libre", "lw",   "t",   "te",   "ter",   "term",   "te",
                                      "tex",   "text", "e",   "ed",   "edi",   "édit"};
    std::size_t previousMatches = candidates.size();
    std::string previous;
    for (const char* query : keystrokes) {
        SCOPED_TRACE(query);
        const std::vector<SearchMatch> narrowed = typing.find(query, 300);
        RunSearch fresh(candidates);
        EXPECT_EQ(narrowed, fresh.find(query, 300));
        const std::string typed = query;
        if (!previous.empty() && typed.size() > previous.size() && typed.compare(0, previous.size(), previous) == 0) {
            EXPECT_LE(typing.lastExamined(), previousMatches) << "an extension looks at the earlier matches only";
        }
        previousMatches = narrowed.size();
        previous = typed;
    }
}

TEST_F(RunSearchTest, TheLimitCutsTheListAfterTheBest)
{
    RunSearch search(candidates);
    const std::vector<SearchMatch> all = search.find("o", 300);
    const std::vector<SearchMatch> top = search.find("o", 5);
    ASSERT_GT(all.size(), 5u);
    EXPECT_EQ(top, std::vector<SearchMatch>(all.begin(), all.begin() + 5));
}

TEST(SearchTextTest, FoldsCaseAndAccentsAndFindsTheWordStarts)
{
    const SearchText text = prepareSearchText("LibreOffice Writer-Ça_va");
    EXPECT_EQ(text.folded, U"libreoffice writer-ca_va");
    EXPECT_EQ(text.initials, U"lwcv");
    EXPECT_EQ(text.innerInitials, U"lowcv");
    EXPECT_TRUE(text.startsWordAt(5));  // "Office"
    EXPECT_FALSE(text.startsWordAt(6));
    EXPECT_TRUE(text.startsWordAt(12));  // "Writer"

    EXPECT_EQ(prepareSearchText("Straße Œuvre Ærø").folded, U"strasse oeuvre aero");
    // A letter with a combining accent (decomposed) folds as the composed one.
    EXPECT_EQ(prepareSearchText("Cafe\xCC\x81").folded, U"cafe");
    // A stray byte that is no UTF-8 is kept as a character of its own.
    EXPECT_EQ(prepareSearchText("a\xFF"
                                "b")
                  .folded.size(),
              3u);
    EXPECT_EQ(foldQuery("  Ünd   SO  "), U"und so");
}

// A combining accent with no letter before it, after a blank, folds to
// nothing: the query has no empty word at its end, which would match every
// position of every text.
TEST_F(RunSearchTest, ALoneAccentAfterABlankMakesNoWord)
{
    EXPECT_EQ(foldQuery("cafe \xCC\x81"), U"cafe");
    RunSearch search(candidates);
    EXPECT_EQ(search.find("cafe \xCC\x81", 300), RunSearch(candidates).find("cafe", 300));
}

}  // namespace
}  // namespace nuvolar::dialogs
