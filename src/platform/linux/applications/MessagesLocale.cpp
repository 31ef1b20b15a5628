/*
 * Breaks a locale name into its parts once and builds from them the list of postfixes it accepts,
 * best first. Ranking is then a plain search of that list, so an empty list gives -1 for every
 * postfix.
 */
#include "platform/linux/applications/MessagesLocale.h"

#include <cstdlib>

namespace nuvolar::platform {

MessagesLocale MessagesLocale::fromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return MessagesLocale(value);
    }
    return MessagesLocale("C");
}

MessagesLocale::MessagesLocale(std::string_view locale)
{
    const std::size_t at = locale.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : locale.substr(at + 1);
    // The modifier goes before the encoding is looked for, so a dot or underscore after the @ is
    // never taken for a separator.
    const std::string_view withoutModifier = locale.substr(0, at);
    const std::string_view beforeEncoding = withoutModifier.substr(0, withoutModifier.find('.'));
    const std::size_t underscore = beforeEncoding.find('_');
    const std::string lang(beforeEncoding.substr(0, underscore));
    const std::string country(underscore == std::string_view::npos ? std::string_view()
                                                                   : beforeEncoding.substr(underscore + 1));
    // Tested after the encoding is cut off, so C.UTF-8 ends without forms too.
    if (lang.empty() || lang == "C" || lang == "POSIX") return;
    const std::string withCountry = lang + "_" + country;
    const std::string atModifier = "@" + std::string(modifier);
    // de_AT.UTF-8@euro gives de_AT@euro, de_AT, de@euro, de; plain de gives only de.
    if (!country.empty() && !modifier.empty()) forms_.push_back(withCountry + atModifier);
    if (!country.empty()) forms_.push_back(withCountry);
    if (!modifier.empty()) forms_.push_back(lang + atModifier);
    forms_.push_back(lang);
}

int MessagesLocale::rank(std::string_view postfix) const
{
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        if (forms_[i] == postfix) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace nuvolar::platform
