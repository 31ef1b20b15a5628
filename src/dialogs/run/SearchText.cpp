#include "dialogs/run/SearchText.h"

#include <array>

namespace nuvolar::dialogs {
namespace {

// Latin letters with accents (Latin-1 Supplement and Latin Extended-A) and
// the letters they are searched as.
struct Folding {
    char32_t first;
    char32_t last;
    const char* base;
};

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

// The folded form of one character: its base letters, or nothing for a
// combining accent.
std::u32string fold(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return std::u32string(1, c + 0x20);
    if (c < 0x80) return std::u32string(1, c);
    if (isCombiningMark(c)) return {};
    if (c >= 0x400 && c <= 0x40F) return std::u32string(1, c + 0x50);
    for (const Folding& folding : kFoldings) {
        if (c < folding.first || c > folding.last) continue;
        if (folding.base == nullptr) return std::u32string(1, c + 0x20);  // Greek and Cyrillic capitals
        std::u32string base;
        for (const char* p = folding.base; *p != '\0'; ++p) base.push_back(static_cast<char32_t>(*p));
        return base;
    }
    return std::u32string(1, c);
}

// One code point from UTF-8 at `at`, which moves past it; a byte that does
// not start a valid sequence is taken as Latin-1.
char32_t decode(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) length = 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            length = 0;
            break;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (length == 0) {
        ++at;
        return lead;
    }
    at += static_cast<std::size_t>(length);
    return c;
}

}  // namespace

SearchText prepareSearchText(std::string_view utf8)
{
    SearchText text;
    text.folded.reserve(utf8.size());
    text.wordStart.reserve(utf8.size());
    char32_t previous = U' ';
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = decode(utf8, at);
        const std::u32string folded = fold(c);
        if (folded.empty()) continue;
        const bool separator = isSeparator(c);
        const bool afterSeparator = isSeparator(previous);
        const bool start = !separator && (afterSeparator || (isLower(previous) && isUpper(c)));
        if (start && afterSeparator) text.initials.push_back(folded.front());
        if (start) text.innerInitials.push_back(folded.front());
        for (std::size_t i = 0; i < folded.size(); ++i) {
            text.folded.push_back(folded[i]);
            text.wordStart.push_back(start && i == 0 ? 1 : 0);
        }
        previous = c;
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
            blank = !query.empty();
            continue;
        }
        if (blank) query.push_back(U' ');
        blank = false;
        query += fold(c);
    }
    return query;
}

}  // namespace nuvolar::dialogs
