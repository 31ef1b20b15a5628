#pragma once

#include "dialogs/run/PackedTexts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::dialogs {

// Which text of a candidate matched, in the order they count.
enum class MatchField { Name, GenericName, Keywords, Command };

// Something the Run dialog can offer: its texts (UTF-8) and how much the
// user has been starting it lately (0 for never; larger for more often
// and more recently).
struct SearchCandidate {
    std::string name;
    std::string genericName;
    std::string keywords;
    std::string command;
    double usage = 0;
};

struct SearchMatch {
    std::size_t candidate = 0;  // index into the candidates
    MatchTier tier = MatchTier::Exact;
    MatchField field = MatchField::Name;

    bool operator==(const SearchMatch&) const = default;
};

// The ranking behind the Run dialog's match list. Every field of every
// candidate is folded once and packed (PackedTexts); a query is folded the
// same way, so case and accents never matter. A candidate's match is its best field:
// the best tier, and of two fields in one tier the earlier field. Matches
// are ranked by tier, then field, then usage, then in the candidates' own
// order.
//
// Typing goes letter by letter, and a candidate that does not match a query
// matches no extension of it either (every tier implies the letters-in-order
// tier of the query's beginning). So a query that extends an earlier one
// looks only at that query's matches; the earlier queries typed on the way
// are kept, so erasing back to one of them costs nothing.
class RunSearch {
public:
    explicit RunSearch(const std::vector<SearchCandidate>& candidates);

    // The best `limit` matches, best first; none for a blank query.
    std::vector<SearchMatch> find(std::string_view query, std::size_t limit);

    std::size_t size() const { return usage_.size(); }
    // How many candidates the last find() looked at: all of them, or the
    // matches of the earlier query it extends.
    std::size_t lastExamined() const { return lastExamined_; }

private:
    static constexpr std::size_t kFields = 4;
    struct Step {
        std::u32string query;
        std::vector<SearchMatch> matches;  // all of them, in candidate order
    };

    const std::vector<std::size_t>* narrowTo(const std::u32string& query, std::vector<std::size_t>& scratch);
    bool matchCandidate(std::size_t index, const PackedQuery& query, SearchMatch& match) const;

    PackedTexts texts_;                   // kFields per candidate, in MatchField order
    std::vector<std::uint64_t> letters_;  // per candidate: the letters of all its fields
    std::vector<double> usage_;
    std::vector<Step> steps_;
    std::size_t lastExamined_ = 0;
};

}  // namespace nuvolar::dialogs
