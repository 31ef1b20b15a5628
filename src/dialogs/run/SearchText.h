#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::dialogs {

// A text as the Run dialog's search compares it: case and accents folded
// away ("É" and "e" are one letter, "ß" is "ss", "Œ" is "oe"), one code
// point per element, with the places where its words start.
//
// A word starts at the beginning, after a separator (anything but a letter
// or a digit: blanks, "-", "_", ".", "/", ...) and at an upper-case letter
// that follows a lower-case one ("LibreOffice" is "Libre" and "Office").
// The initials are the first letters of the words between separators
// ("LibreOffice Writer": "lw"); the inner initials count the case changes
// too ("low").
struct SearchText {
    std::u32string folded;
    std::vector<std::uint8_t> wordStart;  // one per element of `folded`
    std::u32string initials;
    std::u32string innerInitials;

    bool startsWordAt(std::size_t index) const { return wordStart[index] != 0; }
};

// One character of a text as the search sees it: its folded letters (one,
// or two for "ß", "Æ", "Œ", "Þ", "Ĳ"), whether a word starts with it and
// whether that is after a separator (an initial) rather than at a change of
// case.
struct FoldedLetters {
    std::array<char32_t, 2> letters{};
    std::size_t count = 0;
    bool startsWord = false;
    bool afterSeparator = false;
};

// Reads a UTF-8 text character by character, folded, leaving out what folds
// to nothing (combining accents). Invalid UTF-8 bytes stand for themselves
// (as Latin-1), so no text is unsearchable.
class FoldingReader {
public:
    explicit FoldingReader(std::string_view utf8) : utf8_(utf8) {}
    // The next character; false at the end.
    bool next(FoldedLetters& letter);

private:
    std::string_view utf8_;
    std::size_t at_ = 0;
    char32_t previous_ = U' ';
    bool afterSeparator_ = true;
};

// The text prepared for searching. Invalid UTF-8 bytes stand for themselves
// (as Latin-1), so no text is unsearchable.
SearchText prepareSearchText(std::string_view utf8);

// A query folded the same way, with its blanks squeezed: no blanks at
// either end and one between words.
std::u32string foldQuery(std::string_view utf8);

}  // namespace nuvolar::dialogs
