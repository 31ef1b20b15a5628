/*
 * Packs folded texts into one byte buffer and tests a folded query against one of them at a time.
 * add() appends a text's bytes, then two runs of its word initials, and records their places in a
 * Span; wordStart_ must stay as long as bytes_, since one offset serves both. match() drops texts
 * by length and letter set before it tries the tiers from best to worst. The query is encoded the
 * same way beforehand, so plain byte searches can compare the two.
 */
#include "dialogs/run/PackedTexts.h"

#include <algorithm>

namespace nuvolar::dialogs {
namespace {

// Every code point the folding gives (up to 21 bits, as decoded) in the
// usual UTF-8 layout.
void appendUtf8(char32_t c, std::vector<char>& out)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string utf8(const std::u32string& text)
{
    std::vector<char> out;
    out.reserve(text.size());
    for (const char32_t c : text) appendUtf8(c, out);
    return {out.begin(), out.end()};
}

std::uint8_t markOf(const FoldedLetters& letter)
{
    if (!letter.startsWord) return PackedTexts::kNoWord;
    return letter.afterSeparator ? PackedTexts::kInitial : PackedTexts::kInnerInitial;
}

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Every blank splits, so two in a row or one at an end give an empty word, and an empty query
// gives one empty word.
std::vector<std::string> splitWords(const std::string& query)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    for (std::size_t blank = query.find(' '); blank != std::string::npos; blank = query.find(' ', start)) {
        words.push_back(query.substr(start, blank - start));
        start = blank + 1;
    }
    words.push_back(query.substr(start));
    return words;
}

}  // namespace

// Members are initialised in the order of their declaration, so `text` must stay declared before
// `words`, which is split from it. "wri lib" gives the words "wri" and "lib", compact "wrilib" and
// compactChars 6.
PackedQuery::PackedQuery(const std::u32string& folded) : text(utf8(folded)), words(splitWords(text))
{
    for (const std::string& word : words) compact += word;
    compactChars = static_cast<std::size_t>(
        std::count_if(compact.begin(), compact.end(), [](char byte) { return !isContinuation(byte); }));
    letters = PackedTexts::lettersOf(compact);
}

std::uint64_t PackedTexts::lettersOf(std::string_view utf8)
{
    std::uint64_t letters = 0;
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        // Letters take bits 0 to 25, digits 26 to 35 and other bytes share 36 to 63: a blank (32)
        // gets 36 + 4 = 40. Bytes sharing a bit can let an unfit text through to the tiers, but
        // never shut out a fitting one.
        const unsigned bit = b >= 'a' && b <= 'z' ? b - 'a' : b >= '0' && b <= '9' ? 26 + (b - '0') : 36 + b % 28;
        letters |= std::uint64_t{1} << bit;
    }
    return letters;
}

void PackedTexts::reserve(std::size_t texts, std::size_t bytes)
{
    spans_.reserve(texts);
    // The initials go into the same buffer, so `bytes` has to count them too if no reallocation is
    // wanted.
    bytes_.reserve(bytes);
    wordStart_.reserve(bytes);
}

std::size_t PackedTexts::add(std::string_view utf8)
{
    Span span;
    // Offsets are 32 bits wide, which limits all texts and their initials together to 4 GiB.
    span.start = static_cast<std::uint32_t>(bytes_.size());
    FoldingReader reader(utf8);
    for (FoldedLetters letter; reader.next(letter);) {
        for (std::size_t i = 0; i < letter.count; ++i) {
            const char32_t c = letter.letters[i];
            // One letter may fold into several; only the first of them can start a word.
            wordStart_.push_back(i == 0 ? markOf(letter) : kNoWord);
            if (c < 0x80) {  // most texts are ASCII: no call for them
                bytes_.push_back(static_cast<char>(c));
                continue;
            }
            appendUtf8(c, bytes_);
            wordStart_.resize(bytes_.size(), kNoWord);  // its continuation bytes
        }
        span.chars += static_cast<std::uint32_t>(letter.count);
    }
    span.size = static_cast<std::uint32_t>(bytes_.size() - span.start);
    // folded() reads start and size, so both are set before this.
    span.letters = lettersOf(folded(span));
    appendInitials(span);
    spans_.push_back(span);
    return spans_.size() - 1;
}

// The first letters of the span's words after it: those after separators,
// then all of them.
void PackedTexts::appendInitials(Span& span)
{
    const auto copyMarked = [this, &span](bool innerToo) {
        const std::size_t before = bytes_.size();
        for (std::size_t at = span.start; at < span.start + span.size; ++at) {
            const std::uint8_t mark = wordStart_[at];
            if (mark == kNoWord || (mark == kInnerInitial && !innerToo)) continue;
            std::size_t end = at + 1;
            while (end < span.start + span.size && isContinuation(bytes_[end])) ++end;
            // Goes by index, as push_back may move the buffer that is being read.
            for (std::size_t i = at; i < end; ++i) bytes_.push_back(bytes_[i]);
        }
        return static_cast<std::uint32_t>(bytes_.size() - before);
    };
    span.initialsStart = static_cast<std::uint32_t>(bytes_.size());
    // "LibreOffice Writer" gives "lw" here and "low" in the next run. Both are kept because "lw"
    // does not stand together in "low".
    span.initialsSize = copyMarked(false);
    span.innerInitialsSize = copyMarked(true);
    // Brings the marks back in step with bytes_, or the next text's marks would lie at the wrong
    // offsets.
    wordStart_.resize(bytes_.size(), kNoWord);
}

bool PackedTexts::startsAWordWith(const Span& span, std::string_view part, std::size_t from) const
{
    const std::string_view text = folded(span);
    // Goes on one byte after each hit, so overlapping occurrences are tried as well.
    for (std::size_t at = text.find(part, from); at != std::string_view::npos; at = text.find(part, at + 1)) {
        if (wordStart_[span.start + at] != kNoWord) return true;
    }
    return false;
}

// Each query word starts a different word of the text, in any order. A
// word of the query may fit several words of the text, so a choice that
// leaves a later query word without a word is taken back.
bool PackedTexts::wordsStartWords(const Span& span, const std::vector<std::string>& words, std::size_t next,
                                  std::vector<std::size_t>& used) const
{
    if (next == words.size()) return true;
    const std::string_view text = folded(span);
    const std::string& word = words[next];
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        if (wordStart_[span.start + at] == kNoWord || std::find(used.begin(), used.end(), at) != used.end()) continue;
        used.push_back(at);
        if (wordsStartWords(span, words, next + 1, used)) return true;
        // For the query "a ab" and the text "ab ac", "a" first takes offset 0, which leaves "ab"
        // no word. It is taken back and moves to offset 3, and "ab" then gets 0.
        used.pop_back();
    }
    return false;
}

// The letters are the initials of consecutive words, counted either way.
bool PackedTexts::initialsHold(const Span& span, std::string_view letters) const
{
    // The two runs are searched apart: in "lwlow" a search across the join would find "wl", which
    // neither run holds.
    const std::string_view initials(bytes_.data() + span.initialsStart, span.initialsSize);
    const std::string_view innerInitials(bytes_.data() + span.initialsStart + span.initialsSize,
                                         span.innerInitialsSize);
    return initials.find(letters) != std::string_view::npos || innerInitials.find(letters) != std::string_view::npos;
}

// The query's code points one after the other, each found after the last.
bool PackedTexts::lettersInOrder(const Span& span, const PackedQuery& query) const
{
    // Taking the earliest place for each code point leaves the most text for the rest, so no
    // choice ever needs taking back. The blanks of the query are not looked for.
    const std::string_view text = folded(span);
    const std::string_view letters = query.compact;
    std::size_t at = 0;
    for (std::size_t next = 0; next < letters.size();) {
        std::size_t length = 1;
        while (next + length < letters.size() && isContinuation(letters[next + length])) ++length;
        at = length == 1 ? text.find(letters[next], at) : text.find(letters.substr(next, length), at);
        if (at == std::string_view::npos) return false;
        at += length;
        next += length;
    }
    return true;
}

// The tiers in their order, each tested only where the ones before failed;
// the query's first occurrence in the text, looked for once, serves every
// tier that needs one.
bool PackedTexts::match(std::size_t number, const PackedQuery& query, MatchTier& tier) const
{
    const Span& span = spans_[number];
    // The mask keeps the bits that the query has and the text lacks. For "lw" (bits 11 and 22), a
    // text without bit 22 leaves that one over and is out.
    if (span.chars < query.compactChars || (query.letters & ~span.letters) != 0) return false;
    const std::string_view text = folded(span);
    const bool severalWords = query.words.size() > 1;
    const std::size_t at = text.find(query.text);
    std::vector<std::size_t> used;
    // An empty query is found at 0 in every text, so it gives Prefix, or Exact for an empty text.
    if (at == 0) {
        // Found at the start and of equal length means the two are the same.
        tier = text.size() == query.text.size() ? MatchTier::Exact : MatchTier::Prefix;
    } else if (at != std::string_view::npos && startsAWordWith(span, query.text, at)) {
        // The first occurrence may lie inside a word while a later one starts a word, so the test
        // runs on from `at`.
        tier = MatchTier::WordStart;
    } else if (severalWords && wordsStartWords(span, query.words, 0, used)) {
        tier = MatchTier::AllWords;
    } else if (at != std::string_view::npos) {
        tier = MatchTier::Substring;
    } else if (query.compactChars > 1 && initialsHold(span, query.compact)) {
        tier = MatchTier::Initials;
    } else if (lettersInOrder(span, query)) {
        tier = MatchTier::LettersInOrder;
    } else {
        return false;
    }
    return true;
}

}  // namespace nuvolar::dialogs
