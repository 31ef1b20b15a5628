/*
 * Turns UTF-8 text into the case-free, accent-free letters that texts and queries are compared by.
 * decode() yields one code point, fold() maps it to none, one or two letters, and FoldingReader
 * adds where words start, which depends on the character before. prepareSearchText() collects a
 * whole text from that reader. foldQuery() calls decode() and fold() itself, since a query needs
 * its blanks squeezed but no word starts. Both ways must fold alike, or a query would miss texts
 * that hold the same letters.
 */
#include "dialogs/run/SearchText.h"

#include <array>
#include <string>

namespace nuvolar::dialogs {
namespace {

// Latin letters with accents (Latin-1 Supplement and Latin Extended-A) and
// the letters they are searched as.
struct Folding {
    char32_t first;
    char32_t last;
    const char* base;
};

// Ranges are inclusive and do not overlap, so the first row that fits decides. A null base marks a
// range whose small letters lie 0x20 higher. The signs 0xD7 and 0xF7 are left out on purpose of
// the ranges around them: they are separators.
constexpr std::array<Folding, 50> kFoldings{{
    {0xC0, 0xC5, "a"},   {0xC6, 0xC6, "ae"},  {0xC7, 0xC7, "c"},   {0xC8, 0xCB, "e"},       {0xCC, 0xCF, "i"},
    {0xD0, 0xD0, "d"},   {0xD1, 0xD1, "n"},   {0xD2, 0xD6, "o"},   {0xD8, 0xD8, "o"},       {0xD9, 0xDC, "u"},
    {0xDD, 0xDD, "y"},   {0xDE, 0xDE, "th"},  {0xDF, 0xDF, "ss"},  {0xE0, 0xE5, "a"},       {0xE6, 0xE6, "ae"},
    {0xE7, 0xE7, "c"},   {0xE8, 0xEB, "e"},   {0xEC, 0xEF, "i"},   {0xF0, 0xF0, "d"},       {0xF1, 0xF1, "n"},
    {0xF2, 0xF6, "o"},   {0xF8, 0xF8, "o"},   {0xF9, 0xFC, "u"},   {0xFD, 0xFD, "y"},       {0xFE, 0xFE, "th"},
    {0xFF, 0xFF, "y"},   {0x100, 0x105, "a"}, {0x106, 0x10D, "c"}, {0x10E, 0x111, "d"},     {0x112, 0x11B, "e"},
    {0x11C, 0x123, "g"}, {0x124, 0x127, "h"}, {0x128, 0x131, "i"}, {0x132, 0x133, "ij"},    {0x134, 0x135, "j"},
    {0x136, 0x138, "k"}, {0x139, 0x142, "l"}, {0x143, 0x14B, "n"}, {0x14C, 0x151, "o"},     {0x152, 0x153, "oe"},
    {0x154, 0x159, "r"}, {0x15A, 0x161, "s"}, {0x162, 0x167, "t"}, {0x168, 0x173, "u"},     {0x174, 0x175, "w"},
    {0x176, 0x178, "y"}, {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"}, {0x391, 0x3A9, nullptr}, {0x410, 0x42F, nullptr},
}};

// fold() copies a base without a bounds check, so a base longer than the letters array has to stop
// the build here.
constexpr bool basesFit()
{
    for (const Folding& folding : kFoldings) {
        if (folding.base != nullptr && std::char_traits<char>::length(folding.base) > FoldedLetters{}.letters.size())
            return false;
    }
    return true;
}
static_assert(basesFit(), "a folding gives more letters than FoldedLetters holds");

bool isCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// Blanks, punctuation and symbols of ASCII and Latin-1, and the general
// punctuation block; every other character counts as a letter.
bool isSeparator(char32_t c)
{
    if (c < 0x80) {
        return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    }
    return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) || c == 0x3000;
}

bool isUpper(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9) ||
           (c >= 0x400 && c <= 0x42F);
}

bool isLower(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }

// The folded form of one character: its base letters (how many), or none
// for a combining accent.
std::size_t fold(char32_t c, std::array<char32_t, 2>& letters)
{
    if (c < 0x80) {
        letters[0] = c >= 'A' && c <= 'Z' ? c + 0x20 : c;
        return 1;
    }
    if (isCombiningMark(c)) return 0;
    // The capitals 0x400 to 0x40F have their small letters 0x50 higher, not 0x20: 0x401 becomes
    // 0x451. No table row covers them, so this value is returned at the end, as is any character
    // without a row.
    letters[0] = c >= 0x400 && c <= 0x40F ? c + 0x50 : c;
    for (const Folding& folding : kFoldings) {
        if (c < folding.first || c > folding.last) continue;
        if (folding.base == nullptr) {  // Greek and Cyrillic capitals
            letters[0] = c + 0x20;
            return 1;
        }
        std::size_t count = 0;
        for (const char* p = folding.base; *p != '\0'; ++p) letters[count++] = static_cast<char32_t>(*p);
        return count;
    }
    return 1;
}

// One code point from UTF-8 at `at`, which moves past it; a byte that does
// not start a valid sequence is taken as Latin-1.
char32_t decode(std::string_view text, std::size_t& at)
{
    // Needs `at` inside the text. The high bits of the lead byte give the length; 0 marks a byte
    // that cannot start a sequence, or a sequence cut off by the end of the text.
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) length = 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        // Each continuation byte adds six bits: for C3 89 the lead gives 3, and 3 << 6 | 9 is
        // 0xC9, "É". Any other byte here makes the sequence invalid.
        if ((next & 0xC0) != 0x80) {
            length = 0;
            break;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (length == 0) {
        // Moves past the lead byte alone, so the bytes after it are decoded afresh and a valid
        // character among them is not lost.
        ++at;
        return lead;
    }
    at += static_cast<std::size_t>(length);
    return c;
}

}  // namespace

bool FoldingReader::next(FoldedLetters& letter)
{
    while (at_ < utf8_.size()) {
        // Most texts are ASCII: a byte is its letter, and its fold is at most a case.
        const auto byte = static_cast<unsigned char>(utf8_[at_]);
        const char32_t c = byte < 0x80 ? byte : decode(utf8_, at_);
        if (byte < 0x80) {
            ++at_;
            letter.letters[0] = c >= 'A' && c <= 'Z' ? c + 0x20 : c;
            letter.count = 1;
        } else {
            letter.count = fold(c, letter.letters);
            // Skipped before the state below changes, so an accent between two letters hides
            // neither a separator nor a change of case.
            if (letter.count == 0) continue;
        }
        const bool separator = isSeparator(c);
        // Uses the unfolded characters, as folding removes the case. In "LibreOffice" the "L"
        // starts a word because afterSeparator_ begins as true, the "O" because it follows a small
        // "e".
        letter.startsWord = !separator && (afterSeparator_ || (isLower(previous_) && isUpper(c)));
        letter.afterSeparator = afterSeparator_;
        previous_ = c;
        afterSeparator_ = separator;
        return true;
    }
    return false;
}

SearchText prepareSearchText(std::string_view utf8)
{
    SearchText text;
    // The byte count is enough for valid UTF-8, where a two-letter fold comes from a two-byte
    // character. A stray byte such as 0xDF gives two letters, and then the vectors simply grow.
    text.folded.reserve(utf8.size());
    text.wordStart.reserve(utf8.size());
    FoldingReader reader(utf8);
    for (FoldedLetters letter; reader.next(letter);) {
        if (letter.startsWord && letter.afterSeparator) text.initials.push_back(letter.letters[0]);
        if (letter.startsWord) text.innerInitials.push_back(letter.letters[0]);
        for (std::size_t i = 0; i < letter.count; ++i) {
            text.folded.push_back(letter.letters[i]);
            // Only the first letter of a two-letter fold can start a word: "Œuvre" gives "oeuvre"
            // with 1, 0, 0, 0, 0, 0. Both containers grow together, so their indexes stay in step.
            text.wordStart.push_back(letter.startsWord && i == 0 ? 1 : 0);
        }
    }
    return text;
}

std::u32string foldQuery(std::string_view utf8)
{
    std::u32string query;
    bool blank = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = decode(utf8, at);
        if (c == U' ' || c == U'\t') {
            // A blank is only remembered here and written before the next letter. Leading blanks
            // find the query empty, and trailing ones are never written: "  Foo  Bar " becomes
            // "foo bar".
            blank = !query.empty();
            continue;
        }
        // A lone combining accent folds to nothing and makes no word.
        std::array<char32_t, 2> letters{};
        const std::size_t count = fold(c, letters);
        if (count == 0) continue;
        if (blank) query.push_back(U' ');
        blank = false;
        query.append(letters.data(), count);
    }
    return query;
}

}  // namespace nuvolar::dialogs
