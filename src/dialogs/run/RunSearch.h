#pragma once

#include "dialogs/run/SearchText.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::dialogs {

// How well a field matches the query, best first.
enum class MatchTier {
    Exact,          // the whole field
    Prefix,         // the field starts with the query
    WordStart,      // a word of the field starts with the query
    AllWords,       // each word of the query starts a word of the field ("wri lib")
    Substring,      // anywhere in the field
    Initials,       // the initials of consecutive words ("lw": "LibreOffice Writer")
    LettersInOrder  // the query's letters, in their order, with others between
};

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
// candidate is folded once (SearchText); a query is folded the same way, so
// case and accents never matter. A candidate's match is its best field:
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

    std::size_t size() const { return fields_.size(); }
    // How many candidates the last find() looked at: all of them, or the
    // matches of the earlier query it extends.
    std::size_t lastExamined() const { return lastExamined_; }

private:
    struct Query {
        std::u32string text;
        std::u32string compact;  // without blanks
        std::vector<std::u32string> words;
    };
    struct Step {
        std::u32string query;
        std::vector<SearchMatch> matches;  // all of them, in candidate order
    };

    const std::vector<std::size_t>* narrowTo(const std::u32string& query, std::vector<std::size_t>& scratch);
    bool matchCandidate(std::size_t index, const Query& query, SearchMatch& match) const;

    std::vector<std::array<SearchText, 4>> fields_;
    std::vector<double> usage_;
    std::vector<Step> steps_;
    std::size_t lastExamined_ = 0;
};

// The tier in which `text` matches `query`, or false when it does not.
bool matchTier(const SearchText& text, const std::u32string& query, const std::u32string& compact,
               const std::vector<std::u32string>& words, MatchTier& tier);

}  // namespace nuvolar::dialogs
