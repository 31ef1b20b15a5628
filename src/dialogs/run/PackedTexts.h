#pragma once

#include "dialogs/run/SearchText.h"

#include <cstdint>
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

// A folded query (foldQuery) as PackedTexts compares it.
struct PackedQuery {
    explicit PackedQuery(const std::u32string& folded);

    std::string text;                // UTF-8
    std::string compact;             // without blanks
    std::vector<std::string> words;  // split at the blanks
    std::size_t compactChars = 0;    // code points of `compact`
    std::uint64_t letters = 0;       // lettersOf(compact)
};

// The search texts of many candidates, packed for a keystroke's scan: every
// text's folded letters in UTF-8, end to end in one buffer with a word-start
// mark per byte, so that a scan walks memory in order and its look-ups are
// memchr and memcmp (the texts are short: memmem's set-up costs more than
// such a scan). UTF-8 keeps code-point matching exact: a lead byte is never
// a continuation byte, so an encoded query found in an encoded text starts
// and ends on code-point boundaries, where the query occurs in the text.
// Each text also has a 64-bit set of the letters it holds; a text that
// lacks one of the query's letters matches in no tier, so most texts are
// passed over without being read.
class PackedTexts {
public:
    // Folds a UTF-8 text as SearchText does, adds it and returns its number
    // (0, 1, 2, ... in the order added).
    std::size_t add(std::string_view utf8);
    void reserve(std::size_t texts, std::size_t bytes);

    // The tier in which text `number` matches `query`, or false.
    bool match(std::size_t number, const PackedQuery& query, MatchTier& tier) const;
    std::uint64_t letters(std::size_t number) const { return spans_[number].letters; }

    // The set of letters of a UTF-8 text: one bit per ASCII letter or digit,
    // the other bytes sharing the rest. A text holds every letter of another
    // only if its set holds the other's.
    static std::uint64_t lettersOf(std::string_view utf8);

    // What a text's byte is to its words.
    static constexpr std::uint8_t kNoWord = 0;        // no word starts there
    static constexpr std::uint8_t kInitial = 1;       // one starts there, at the beginning or after a separator
    static constexpr std::uint8_t kInnerInitial = 2;  // one starts there, at a change of case

private:
    struct Span {
        std::uint32_t start = 0;  // folded text in bytes_
        std::uint32_t size = 0;
        std::uint32_t chars = 0;  // its code points
        std::uint32_t initialsStart = 0;
        std::uint32_t initialsSize = 0;
        std::uint32_t innerInitialsSize = 0;  // right after the initials
        std::uint64_t letters = 0;
    };

    void appendInitials(Span& span);
    bool startsAWordWith(const Span& span, std::string_view part, std::size_t from) const;
    bool wordsStartWords(const Span& span, const std::vector<std::string>& words, std::size_t next,
                         std::vector<std::size_t>& used) const;
    bool initialsHold(const Span& span, std::string_view letters) const;
    bool lettersInOrder(const Span& span, const PackedQuery& query) const;
    std::string_view folded(const Span& span) const { return {bytes_.data() + span.start, span.size}; }

    std::vector<char> bytes_;
    std::vector<std::uint8_t> wordStart_;  // one per byte of bytes_: kNoWord, kInitial or kInnerInitial
    std::vector<Span> spans_;
};

}  // namespace nuvolar::dialogs
