/*
 * Cuts a parameter text into words in one pass from left to right and, in the other direction,
 * quotes a single word. Each turn of the loop looks at the character at pos_, then either ends the
 * current word or consumes characters into word_. Both directions share the same character tests,
 * so whatever the splitter treats specially makes the quoter add quotes.
 */
#include "platform/linux/ShellWords.h"

namespace nuvolar::platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool escapableInDoubleQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`'; }

bool escapableOutsideQuotes(char c) { return isBlank(c) || c == '\'' || escapableInDoubleQuotes(c); }

class Splitter {
public:
    explicit Splitter(std::string_view text) : text_(text) {}

    std::vector<std::string> run()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (isBlank(c)) {
                endWord();
                ++pos_;
            } else if (c == '\'') {
                singleQuoted();
            } else if (c == '"') {
                doubleQuoted();
            } else if (c == '\\') {
                backslashOutside();
            } else {
                append(c);
                ++pos_;
            }
        }
        endWord();
        return std::move(words_);
    }

private:
    void append(char c)
    {
        word_.push_back(c);
        inWord_ = true;
    }

    void endWord()
    {
        // The flag decides, not the length of word_: '' still yields an empty word, while a run of
        // blanks yields none.
        if (inWord_) words_.push_back(std::move(word_));
        word_.clear();
        inWord_ = false;
    }

    void singleQuoted()
    {
        inWord_ = true;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '\'') word_.push_back(text_[pos_++]);
        if (pos_ < text_.size()) ++pos_;  // the closing quote
    }

    void doubleQuoted()
    {
        inWord_ = true;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // Steps over the backslash so that the next line stores the escaped character; an
            // escaped " therefore never reaches the loop condition as a closing quote.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size() && escapableInDoubleQuotes(text_[pos_ + 1])) ++pos_;
            word_.push_back(text_[pos_++]);
        }
        if (pos_ < text_.size()) ++pos_;
    }

    void backslashOutside()
    {
        // In c:\autoexec.bat the a is not escapable, so the backslash itself is appended. A
        // backslash at the very end is kept too.
        if (pos_ + 1 < text_.size() && escapableOutsideQuotes(text_[pos_ + 1])) ++pos_;
        append(text_[pos_++]);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<std::string> words_;
    std::string word_;
    bool inWord_ = false;
};

}  // namespace

std::vector<std::string> splitShellWords(std::string_view text) { return Splitter(text).run(); }

std::string quoteShellWord(std::string_view word)
{
    // An empty word needs its quotes, or splitting would lose it.
    bool plain = !word.empty();
    for (char c : word) {
        if (isBlank(c) || c == '\'' || escapableInDoubleQuotes(c)) plain = false;
    }
    if (plain) return std::string(word);
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            // it's becomes 'it'\''s', which splits back into one word because no blank separates
            // the three pieces.
            quoted += "'\\''";  // close, an escaped quote, reopen
        } else {
            quoted.push_back(c);
        }
    }
    quoted += "'";
    return quoted;
}

}  // namespace nuvolar::platform
