#include "config/CommandCollation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace nuvolar::config {

namespace {

// Primary weights. Punctuation first, in the classic sort's order (the
// mathematical symbols + < = > after the other marks), then digits, then
// letters; each class is given room so that weights never collide.
constexpr std::string_view kPunctuation = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";
constexpr std::uint32_t kPunctuationBase = 0x100;
constexpr std::uint32_t kDigitBase = 0x200;
constexpr std::uint32_t kLetterBase = 0x300;
constexpr std::uint32_t kOtherBase = 0x10000;

// Latin-1 letters U+00C0..U+00FF as their base letters ("" for the two
// signs in that range that are not letters: they sort after the letters,
// with the other characters).
constexpr std::array<std::string_view, 64> kLatin1Letters{
    "a", "a", "a", "a", "a", "a", "ae", "c", "e",  "e",  "e", "e", "i", "i", "i", "i", "d",  "n", "o",  "o", "o", "o",
    "o", "",  "o", "u", "u", "u", "u",  "y", "th", "ss", "a", "a", "a", "a", "a", "a", "ae", "c", "e",  "e", "e", "e",
    "i", "i", "i", "i", "d", "n", "o",  "o", "o",  "o",  "o", "",  "o", "u", "u", "u", "u",  "y", "th", "y",
};

bool isWordSortMark(char32_t c) { return c == U'-' || c == U'\''; }

// One code point from UTF-8; a byte that starts no valid sequence stands
// for itself, so every text has an order.
char32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return lead;
    }
    char32_t value = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return lead;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return value;
}

void appendAscii(std::u32string& key, char c)
{
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
        key.push_back(kLetterBase + static_cast<std::uint32_t>(c - 'a'));
    } else if (c >= '0' && c <= '9') {
        key.push_back(kDigitBase + static_cast<std::uint32_t>(c - '0'));
    } else if (const auto mark = kPunctuation.find(c); mark != std::string_view::npos) {
        key.push_back(kPunctuationBase + static_cast<std::uint32_t>(mark));
    } else {
        key.push_back(static_cast<unsigned char>(c));  // control characters: before everything
    }
}

// The primary key: what the order looks at first.
std::u32string primaryKey(std::string_view text)
{
    std::u32string key;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = nextCodePoint(text, at);
        if (isWordSortMark(c)) continue;
        if (c < 0x80) {
            appendAscii(key, static_cast<char>(c));
        } else if (c >= 0xC0 && c <= 0xFF && !kLatin1Letters[c - 0xC0].empty()) {
            for (const char base : kLatin1Letters[c - 0xC0]) appendAscii(key, base);
        } else {
            key.push_back(kOtherBase + c);
        }
    }
    return key;
}

int foldedByteCompare(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]) ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

int compareCommands(std::string_view a, std::string_view b)
{
    const std::u32string keyA = primaryKey(a);
    const std::u32string keyB = primaryKey(b);
    if (const int primary = keyA.compare(keyB); primary != 0) return primary < 0 ? -1 : 1;
    // Equal at first sight ("co-op" and "coop", "A" and "Ä"): the texts
    // themselves decide, so that only ASCII case makes two texts the same.
    return foldedByteCompare(a, b);
}

}  // namespace nuvolar::config
