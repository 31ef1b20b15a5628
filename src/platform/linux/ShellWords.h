#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// Splits a parameter text into words the way a POSIX shell splits words,
// without any expansion or substitution: $, `, *, ~, ;, |, &, < and > are
// ordinary characters, and nothing is ever run.
//
// - Blanks (space, tab, line break) outside quotes separate words.
// - '...' keeps everything up to the next ' literally.
// - "..." keeps its contents; inside, a backslash escapes only " \ $ and `.
// - Outside quotes a backslash escapes a blank, a quote, \ $ or `; before
//   any other character it is kept, so DOS-style names such as
//   c:\autoexec.bat survive unchanged.
// - A quote that is never closed runs to the end of the text; the splitter
//   never fails.
// - "" and '' give an empty word.
std::vector<std::string> splitShellWords(std::string_view text);

// The word quoted so that splitShellWords() gives it back unchanged.
std::string quoteShellWord(std::string_view word);

}  // namespace nuvolar::platform
