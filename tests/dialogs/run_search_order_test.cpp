// The Run dialog's ranking against its rules written out plainly: each tier
// tested in turn on the folded texts (SearchText), every candidate looked
// at, the matches sorted by tier, field, usage and place. Generated
// candidates with accents, case changes and separators, and queries of
// every tier made from their texts, must come out in the same order from
// the search, typed at once and typed letter by letter.
#include "dialogs/run/RunSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace nuvolar::dialogs {
namespace {

// Goes on past occurrences inside a word, since a later one may still begin a word: "ter" in
// "writer terminal" is found at 3, which is refused, and then at 7, which counts. Stepping by one
// also catches occurrences that overlap.
bool startsAWordWith(const SearchText& text, const std::u32string& part)
{
    for (std::size_t at = text.folded.find(part); at != std::u32string::npos; at = text.folded.find(part, at + 1)) {
        if (text.startsWordAt(at)) return true;
    }
    return false;
}

// Gives each query word a word start of its own, trying the next start when a choice leaves a
// later word without one. For "c calc" on "calc cafe", "c" first takes 0, "calc" then finds
// nothing free, so "c" moves to 5 and "calc" gets 0. Only the starts must differ; the words
// themselves may overlap. Call it with next at 0 and used empty; a failed attempt leaves used as
// it was.
bool wordsStartWords(const SearchText& text, const std::vector<std::u32string>& words, std::size_t next,
                     std::vector<std::size_t>& used)
{
    if (next == words.size()) return true;
    for (std::size_t at = text.folded.find(words[next]); at != std::u32string::npos;
         at = text.folded.find(words[next], at + 1)) {
        if (!text.startsWordAt(at) || std::find(used.begin(), used.end(), at) != used.end()) continue;
        used.push_back(at);
        if (wordsStartWords(text, words, next + 1, used)) return true;
        used.pop_back();
    }
    return false;
}

// Taking the earliest place for each letter is enough, since it leaves the most text for the rest.
// Moving on by one makes a repeated letter need a second occurrence: "ll" does not match "calc".
// No letters at all match everything.
bool lettersInOrder(const std::u32string& text, const std::u32string& letters)
{
    std::size_t at = 0;
    for (const char32_t letter : letters) {
        at = text.find(letter, at);
        if (at == std::u32string::npos) return false;
        ++at;
    }
    return true;
}

// The folded query in the three forms the tiers need: "photo edi" has that text, the words "photo"
// and "edi", and the compact form "photoedi".
struct PlainQuery {
    std::u32string text;
    std::u32string compact;
    std::vector<std::u32string> words;
};

PlainQuery plainQuery(const std::string& typed)
{
    PlainQuery query{foldQuery(typed), {}, {}};
    std::size_t start = 0;
    // Cuts at each blank, so it relies on foldQuery leaving single blanks between words and none
    // at the ends; two in a row would give an empty word.
    for (std::size_t blank = query.text.find(U' '); blank != std::u32string::npos;
         blank = query.text.find(U' ', start)) {
        query.words.push_back(query.text.substr(start, blank - start));
        start = blank + 1;
    }
    query.words.push_back(query.text.substr(start));
    for (const auto& word : query.words) query.compact += word;
    return query;
}

// The tiers, best first, each a plain test of the folded text.
bool plainTier(const SearchText& text, const PlainQuery& query, MatchTier& tier)
{
    const std::u32string& folded = text.folded;
    std::vector<std::size_t> used;
    // Not just a shortcut: query words may overlap in the text, and this bounds how far. "office
    // libreoffice" has 17 letters without its blank, so it cannot match the 11 letters of
    // "libreoffice", whatever the word starts say.
    if (folded.size() < query.compact.size()) return false;
    if (folded == query.text) {
        tier = MatchTier::Exact;
    } else if (folded.compare(0, query.text.size(), query.text) == 0) {
        // The query with its blanks can be longer than the folded text; compare() then takes what
        // there is and reports a difference.
        tier = MatchTier::Prefix;
    } else if (startsAWordWith(text, query.text)) {
        tier = MatchTier::WordStart;
    } else if (query.words.size() > 1 && wordsStartWords(text, query.words, 0, used)) {
        // With a single word this would repeat the WordStart test that has just failed, so it is
        // tried from two words on.
        tier = MatchTier::AllWords;
    } else if (folded.find(query.text) != std::u32string::npos) {
        tier = MatchTier::Substring;
    } else if (query.compact.size() > 1 && (text.initials.find(query.compact) != std::u32string::npos ||
                                            text.innerInitials.find(query.compact) != std::u32string::npos)) {
        // The compact form lets initials be typed with blanks between them. A single letter is not
        // taken as initials and goes on to the next test.
        tier = MatchTier::Initials;
    } else if (lettersInOrder(folded, query.compact)) {
        tier = MatchTier::LettersInOrder;
    } else {
        return false;
    }
    return true;
}

std::vector<SearchMatch> plainRanking(const std::vector<SearchCandidate>& candidates, const std::string& typed)
{
    const PlainQuery query = plainQuery(typed);
    std::vector<SearchMatch> matches;
    if (query.text.empty()) return matches;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const SearchCandidate& candidate = candidates[index];
        // The order must be that of MatchField, because the index is cast to it below. It also
        // decides ties: of two fields in the same tier, the earlier one wins.
        const std::array<const std::string*, 4> fields{&candidate.name, &candidate.genericName, &candidate.keywords,
                                                       &candidate.command};
        std::vector<SearchMatch> found;
        for (std::size_t field = 0; field < fields.size(); ++field) {
            // Set by plainTier when it returns true and left unset otherwise, so it is read only
            // in that case.
            MatchTier tier;
            if (plainTier(prepareSearchText(*fields[field]), query, tier))
                found.push_back({index, tier, static_cast<MatchField>(field)});
        }
        if (found.empty()) continue;
        // Reduces the fields that matched to one, so a candidate appears at most once in the
        // ranking. A better tier in a later field beats a weaker one in the name.
        matches.push_back(*std::min_element(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a.tier != b.tier ? a.tier < b.tier : a.field < b.field;
        }));
    }
    // The sort has to be stable: matches equal in tier, field and usage keep the order in which
    // their candidates were given, which is the last rule. Higher usage comes first, so 2.5 stands
    // before 1.
    std::stable_sort(matches.begin(), matches.end(), [&](const SearchMatch& a, const SearchMatch& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.field != b.field) return a.field < b.field;
        return candidates[a.candidate].usage > candidates[b.candidate].usage;
    });
    return matches;
}

// A fixed stream of choices, the same on every platform.
class Choices {
public:
    // Gives 0 to count - 1, so count must be at least 1. The remainder is used because the
    // standard fixes the engine's numbers but leaves a distribution's results to the library.
    std::size_t below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }
    template <typename T, std::size_t N>
    const T& of(const T (&items)[N])
    {
        return items[below(N)];
    }

private:
    std::minstd_rand engine_{20240601};
};

// Words in the spellings the folding must see through: capitals, inner
// capitals, accents (composed and combining), letters that fold to two,
// Greek and Cyrillic, digits.
const char* const kWords[] = {"Photo",   "EDITOR", "writer",  "LibreOffice",  "Calc", "gnome",  "Terminal",
                              "Straße",  "Œuvre",  "Éditeur", "cafe\xCC\x81", "Zoë",  "ΓΡΑΜΜΑ", "Файл",
                              "mail",    "Mailer", "sound",   "Rec",          "x11",  "Ærø",    "player",
                              "Player2", "deepin", "KDE",     "ter",          "Term", "qt",     "map"};
// The repeated blank makes it the commonest separator, at 3 in 8. The double blank leaves an empty
// stretch between two words.
const char* const kSeparators[] = {" ", " ", " ", "-", "_", ".", "/", "  "};

std::string makeText(Choices& choose, std::size_t words)
{
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        if (i > 0) text += choose.of(kSeparators);
        text += choose.of(kWords);
    }
    return text;
}

std::vector<SearchCandidate> generatedCandidates(Choices& choose)
{
    // Three of the five values are 0, so many matches tie on usage and the order of the candidates
    // has to decide.
    const double usages[] = {0, 0, 0, 1, 2.5};
    std::vector<SearchCandidate> candidates;
    for (int i = 0; i < 400; ++i) {
        SearchCandidate candidate;
        // The name has at least one word, which the query makers depend on: they take a first word
        // without checking.
        candidate.name = makeText(choose, 1 + choose.below(3));
        if (choose.below(2) == 0) candidate.genericName = makeText(choose, 1 + choose.below(2));
        if (choose.below(3) == 0) candidate.keywords = makeText(choose, 2) + ";" + makeText(choose, 1) + ";";
        candidate.command = makeText(choose, 1) + (choose.below(2) == 0 ? " %U" : "");
        candidate.usage = choose.of(usages);
        candidates.push_back(candidate);
    }
    return candidates;
}

// Queries made from a candidate's name, one kind per tier or spelling.
using QueryMaker = std::function<std::string(const std::string& name, Choices& choose)>;

// Steps through bytes, not characters, and drops those from 0x80 up, so no broken piece of a
// multi-byte letter remains. "writer" with step 2 gives "wie"; a name without ASCII letters gives
// an empty query, for which the plain ranking is empty too.
std::string lettersApart(const std::string& name, std::size_t step)
{
    std::string letters;
    for (std::size_t at = 0; at < name.size(); at += step) {
        if (static_cast<unsigned char>(name[at]) < 0x80 && name[at] != ' ') letters += name[at];
    }
    return letters;
}

std::vector<std::string> wordsOf(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    // The blank added at the end flushes the last word. Separators in a row produce no empty
    // words, so front() can be used on each result.
    for (const char c : name + " ") {
        if (c == ' ' || c == '-' || c == '_' || c == '.' || c == '/') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

TEST(RunSearchOrderTest, RanksAsTheRulesWrittenOutDo)
{
    Choices choose;
    const std::vector<SearchCandidate> candidates = generatedCandidates(choose);
    struct Row {
        const char* kind;
        QueryMaker make;
    };
    const Row rows[] = {
        {"whole name", [](const std::string& name, Choices&) { return name; }},
        {"beginning", [](const std::string& name, Choices& c) { return name.substr(0, 1 + c.below(5)); }},
        {"a word's beginning",
         [](const std::string& name, Choices& c) {
             const auto words = wordsOf(name);
             // substr counts bytes, so the cut may fall inside a letter: three bytes of "Zoë" end
             // in the middle of the "ë". Both rankings are given the same bytes.
             return words[c.below(words.size())].substr(0, 2 + c.below(3));
         }},
        {"words in another order",
         [](const std::string& name, Choices&) {
             const auto words = wordsOf(name);
             // "Photo writer" becomes "wri Ph", the last word's start before the first one's. A
             // name of one word has no order to change and is used whole.
             return words.size() < 2 ? words.front() : words.back().substr(0, 3) + " " + words.front().substr(0, 2);
         }},
        {"inside",
         [](const std::string& name, Choices& c) { return name.substr(std::min(name.size() - 1, 1 + c.below(3)), 3); }},
        {"initials",
         [](const std::string& name, Choices&) {
             std::string initials;
             for (const auto& word : wordsOf(name)) initials += word.front();
             return initials;
         }},
        {"letters apart", [](const std::string& name, Choices& c) { return lettersApart(name, 2 + c.below(2)); }},
        {"any letters",
         [](const std::string&, Choices& c) {
             std::string letters;
             // n is drawn once, before the loop; a draw in the condition would change the length
             // at each step.
             for (std::size_t i = 0, n = 1 + c.below(4); i < n; ++i) letters += static_cast<char>('a' + c.below(26));
             return letters;
         }},
        // Spellings the folding must see through, and query words that
        // would overlap in one word of the text ("LibreOffice").
        {"spellings and overlaps", [](const std::string&, Choices& c) {
             // The last entry needs two word starts: "libre" and "libreoffice" both begin where
             // "LibreOffice" does, and one start cannot serve both.
             const char* const spelled[] = {"EDITEUR",
                                            "édi",
                                            "strass",
                                            "STRASSE",
                                            "oeu",
                                            "Œ",
                                            "zoe",
                                            "ZOË",
                                            "γραμ",
                                            "файл",
                                            "ae",
                                            "CAFÉ",
                                            "  Photo   edi  ",
                                            "libreoffice office",
                                            "office libreoffice",
                                            "libre libreoffice"};
             return std::string(c.of(spelled));
         }}};
    // One counter for each MatchTier, indexed by its value; a new tier needs a larger array.
    std::array<int, 7> tiersSeen{};
    for (const Row& row : rows) {
        for (int sample = 0; sample < 25; ++sample) {
            const std::string query = row.make(candidates[choose.below(candidates.size())].name, choose);
            SCOPED_TRACE(std::string(row.kind) + ": \"" + query + "\"");
            const std::vector<SearchMatch> expected = plainRanking(candidates, query);
            for (const SearchMatch& match : expected) ++tiersSeen[static_cast<std::size_t>(match.tier)];
            // A new search object sees the query in one piece. The limit is the number of
            // candidates, so nothing is cut off and the complete order is compared.
            EXPECT_EQ(RunSearch(candidates).find(query, candidates.size()), expected);
            // One object gets the growing query, so whatever it keeps from one find() to the next
            // must not change the final answer. The small limit of 8 on the way checks that a
            // shortened result does not lose candidates for the full one.
            RunSearch typing(candidates);
            for (std::size_t length = 1; length < query.size(); ++length) {
                typing.find(query.substr(0, length), 8);
            }
            EXPECT_EQ(typing.find(query, candidates.size()), expected) << "typed letter by letter";
        }
    }
    // The queries reach every tier, so the comparison covers each one.
    for (std::size_t tier = 0; tier < tiersSeen.size(); ++tier) EXPECT_GT(tiersSeen[tier], 0) << "tier " << tier;
}

}  // namespace
}  // namespace nuvolar::dialogs
