/*
 * Finds the candidates that match a typed text and returns the best of them in order. The
 * constructor packs each candidate's fields into one store with a mask of their letters. find()
 * folds the text, tests the candidates and remembers the matches as a step, so that the next,
 * longer query looks only among those. The steps make find() depend on the calls before it for
 * speed.
 */
#include "dialogs/run/RunSearch.h"

#include <algorithm>

namespace nuvolar::dialogs {
namespace {

bool extends(const std::u32string& query, const std::u32string& earlier)
{
    return query.size() >= earlier.size() && query.compare(0, earlier.size(), earlier) == 0;
}

}  // namespace

RunSearch::RunSearch(const std::vector<SearchCandidate>& candidates)
{
    std::size_t bytes = 0;
    for (const SearchCandidate& candidate : candidates) {
        bytes +=
            candidate.name.size() + candidate.genericName.size() + candidate.keywords.size() + candidate.command.size();
    }
    texts_.reserve(candidates.size() * kFields, bytes * 2);
    letters_.reserve(candidates.size());
    usage_.reserve(candidates.size());
    for (const SearchCandidate& candidate : candidates) {
        std::uint64_t letters = 0;
        // Empty fields are added too, in MatchField's order, because matchCandidate() computes the
        // position: with four fields, candidate 2's command is text 2 * 4 + 3 = 11.
        for (const std::string* field :
             {&candidate.name, &candidate.genericName, &candidate.keywords, &candidate.command}) {
            letters |= texts_.letters(texts_.add(*field));
        }
        letters_.push_back(letters);
        usage_.push_back(candidate.usage);
    }
}

bool RunSearch::matchCandidate(std::size_t index, const PackedQuery& query, SearchMatch& match) const
{
    // Query bits 0110 against candidate bits 0100 leave 0010, a letter found in none of the
    // fields, so the texts needn't be compared.
    if ((query.letters & ~letters_[index]) != 0) return false;
    bool found = false;
    for (std::size_t field = 0; field < kFields; ++field) {
        MatchTier tier;
        if (!texts_.match(index * kFields + field, query, tier)) continue;
        // Only a better tier replaces the match, so on a tie the earlier field stays.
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
    // After "f", "fi" and "fir", the query "fix" has dropped "fir" and searches the matches of
    // "fi". This relies on a candidate that misses a query also missing its extensions.
    if (steps_.empty()) return nullptr;
    scratch.clear();
    for (const SearchMatch& match : steps_.back().matches) scratch.push_back(match.candidate);
    return &scratch;
}

std::vector<SearchMatch> RunSearch::find(std::string_view typed, std::size_t limit)
{
    const std::u32string folded = foldQuery(typed);
    if (folded.empty()) {
        steps_.clear();
        lastExamined_ = 0;
        return {};
    }
    const PackedQuery query(folded);

    std::vector<SearchMatch> matches;
    if (!steps_.empty() && steps_.back().query == folded) {
        matches = steps_.back().matches;
        lastExamined_ = 0;
    } else {
        std::vector<std::size_t> scratch;
        const std::vector<std::size_t>* among = narrowTo(folded, scratch);
        lastExamined_ = among ? among->size() : usage_.size();
        SearchMatch match;
        for (std::size_t i = 0; i < lastExamined_; ++i) {
            const std::size_t index = among ? (*among)[i] : i;
            if (matchCandidate(index, query, match)) matches.push_back(match);
        }
        // Stored before the sort and the cut to limit: a longer query may need a match that wasn't
        // shown.
        steps_.push_back(Step{folded, matches});
    }

    const auto better = [this](const SearchMatch& a, const SearchMatch& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.field != b.field) return a.field < b.field;
        if (usage_[a.candidate] != usage_[b.candidate]) return usage_[a.candidate] > usage_[b.candidate];
        // The candidate number leaves no two matches equal, so partial_sort, which isn't stable,
        // still gives a repeatable order.
        return a.candidate < b.candidate;
    };
    const std::size_t shown = std::min(limit, matches.size());
    std::partial_sort(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(shown), matches.end(), better);
    matches.resize(shown);
    return matches;
}

}  // namespace nuvolar::dialogs
