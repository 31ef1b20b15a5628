#include "dialogs/run/RunSearch.h"

#include <algorithm>

namespace nuvolar::dialogs {
namespace {

bool startsAWordWith(const SearchText& text, const std::u32string& part, std::size_t from = 0)
{
    for (std::size_t at = text.folded.find(part, from); at != std::u32string::npos;
         at = text.folded.find(part, at + 1)) {
        if (text.startsWordAt(at)) return true;
    }
    return false;
}

// Each query word starts a different word of the text, in any order. A
// word of the query may fit several words of the text, so a choice that
// leaves a later query word without a word is taken back.
bool wordsStartWords(const SearchText& text, const std::vector<std::u32string>& words, std::size_t next,
                     std::vector<std::size_t>& used)
{
    if (next == words.size()) return true;
    const std::u32string& word = words[next];
    for (std::size_t at = text.folded.find(word); at != std::u32string::npos; at = text.folded.find(word, at + 1)) {
        if (!text.startsWordAt(at) || std::find(used.begin(), used.end(), at) != used.end()) continue;
        used.push_back(at);
        if (wordsStartWords(text, words, next + 1, used)) return true;
        used.pop_back();
    }
    return false;
}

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

std::vector<std::u32string> splitWords(const std::u32string& query)
{
    std::vector<std::u32string> words;
    std::size_t start = 0;
    for (std::size_t blank = query.find(U' '); blank != std::u32string::npos; blank = query.find(U' ', start)) {
        words.push_back(query.substr(start, blank - start));
        start = blank + 1;
    }
    words.push_back(query.substr(start));
    return words;
}

bool extends(const std::u32string& query, const std::u32string& earlier)
{
    return query.size() >= earlier.size() && query.compare(0, earlier.size(), earlier) == 0;
}

}  // namespace

bool matchTier(const SearchText& text, const std::u32string& query, const std::u32string& compact,
               const std::vector<std::u32string>& words, MatchTier& tier)
{
    const std::u32string& folded = text.folded;
    if (folded.size() < compact.size()) return false;
    if (folded == query) {
        tier = MatchTier::Exact;
    } else if (folded.compare(0, query.size(), query) == 0) {
        tier = MatchTier::Prefix;
    } else if (startsAWordWith(text, query)) {
        tier = MatchTier::WordStart;
    } else if (std::vector<std::size_t> used; words.size() > 1 && wordsStartWords(text, words, 0, used)) {
        tier = MatchTier::AllWords;
    } else if (folded.find(query) != std::u32string::npos) {
        tier = MatchTier::Substring;
    } else if (compact.size() > 1 && (text.initials.find(compact) != std::u32string::npos ||
                                      text.innerInitials.find(compact) != std::u32string::npos)) {
        tier = MatchTier::Initials;
    } else if (lettersInOrder(folded, compact)) {
        tier = MatchTier::LettersInOrder;
    } else {
        return false;
    }
    return true;
}

RunSearch::RunSearch(const std::vector<SearchCandidate>& candidates)
{
    fields_.reserve(candidates.size());
    usage_.reserve(candidates.size());
    for (const SearchCandidate& candidate : candidates) {
        fields_.push_back({prepareSearchText(candidate.name), prepareSearchText(candidate.genericName),
                           prepareSearchText(candidate.keywords), prepareSearchText(candidate.command)});
        usage_.push_back(candidate.usage);
    }
}

bool RunSearch::matchCandidate(std::size_t index, const Query& query, SearchMatch& match) const
{
    bool found = false;
    for (std::size_t field = 0; field < 4; ++field) {
        MatchTier tier;
        if (!matchTier(fields_[index][field], query.text, query.compact, query.words, tier)) continue;
        if (!found || tier < match.tier) {
            match = SearchMatch{index, tier, static_cast<MatchField>(field)};
            found = true;
        }
        if (tier == MatchTier::Exact) break;
    }
    return found;
}

// The candidates worth looking at: the matches of the longest earlier
// query this one extends, or all of them (nullptr).
const std::vector<std::size_t>* RunSearch::narrowTo(const std::u32string& query, std::vector<std::size_t>& scratch)
{
    while (!steps_.empty() && !extends(query, steps_.back().query)) steps_.pop_back();
    if (steps_.empty()) return nullptr;
    scratch.clear();
    for (const SearchMatch& match : steps_.back().matches) scratch.push_back(match.candidate);
    return &scratch;
}

std::vector<SearchMatch> RunSearch::find(std::string_view typed, std::size_t limit)
{
    Query query;
    query.text = foldQuery(typed);
    if (query.text.empty()) {
        steps_.clear();
        lastExamined_ = 0;
        return {};
    }
    query.words = splitWords(query.text);
    for (const std::u32string& word : query.words) query.compact += word;

    std::vector<SearchMatch> matches;
    if (!steps_.empty() && steps_.back().query == query.text) {
        matches = steps_.back().matches;
        lastExamined_ = 0;
    } else {
        std::vector<std::size_t> scratch;
        const std::vector<std::size_t>* among = narrowTo(query.text, scratch);
        lastExamined_ = among ? among->size() : fields_.size();
        SearchMatch match;
        for (std::size_t i = 0; i < lastExamined_; ++i) {
            const std::size_t index = among ? (*among)[i] : i;
            if (matchCandidate(index, query, match)) matches.push_back(match);
        }
        steps_.push_back(Step{query.text, matches});
    }

    const auto better = [this](const SearchMatch& a, const SearchMatch& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.field != b.field) return a.field < b.field;
        if (usage_[a.candidate] != usage_[b.candidate]) return usage_[a.candidate] > usage_[b.candidate];
        return a.candidate < b.candidate;
    };
    const std::size_t shown = std::min(limit, matches.size());
    std::partial_sort(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(shown), matches.end(), better);
    matches.resize(shown);
    return matches;
}

}  // namespace nuvolar::dialogs
