#pragma once

#include <string_view>

namespace nuvolar::config {

// The order in which the classic desktop's case-insensitive string compare
// (its "word sort") lists texts, for the characters a command line is made
// of: case is ignored; the hyphen and the apostrophe count only when the
// texts are otherwise equal; punctuation and symbols come before digits and
// digits before letters; a Latin-1 accented letter sorts with its base letter
// ("Ä" with "a", "ß" as "ss"), before texts with the next letter. Other
// characters follow the letters by code point.
//
// Returns < 0, 0 or > 0. Texts that compare 0 are equal but for ASCII case;
// callers that keep one of each treat those as the same text.
int compareCommands(std::string_view a, std::string_view b);

}  // namespace nuvolar::config
