#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// The locale that desktop entries' localised keys (Name[de], ...) are
// matched against: the POSIX locale of LC_MESSAGES, lang_COUNTRY.ENCODING
// @MODIFIER, with its encoding ignored (the Desktop Entry Specification,
// "Localized values for keys"). Of the forms lang_COUNTRY@MODIFIER,
// lang_COUNTRY, lang@MODIFIER and lang, the first one a key has wins; a
// form is only tried when the locale has its parts. "C" and "POSIX" match
// no postfix at all.
class MessagesLocale {
public:
    // What setlocale(LC_MESSAGES, "") takes: $LC_ALL, else $LC_MESSAGES,
    // else $LANG, the first one set and not empty.
    static MessagesLocale fromEnvironment();
    explicit MessagesLocale(std::string_view locale);

    // The forms a key's postfix is matched against, best first.
    const std::vector<std::string>& forms() const { return forms_; }
    // Where `postfix` (the text between a key's brackets) stands among
    // forms(): 0 for the best; -1 when it is none of them.
    int rank(std::string_view postfix) const;

private:
    std::vector<std::string> forms_;
};

}  // namespace nuvolar::platform
