/*
 * Doubles each "&" of a plain name, resolves the marks again to get the text shown, and compares
 * captions by that text.
 */
#include "config/MenuCaptions.h"

#include "platform/FileNames.h"

namespace nuvolar::config {

std::string captionForName(std::string_view name)
{
    std::string caption;
    for (const char c : name) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

std::string shownCaption(std::string_view caption)
{
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&File" gives "File" and "R&&D" gives "R&D": the mark is skipped and the next character
        // taken as it is.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        } else if (caption[i] == '&') {
            continue;
        }
        shown.push_back(caption[i]);
    }
    return shown;
}

bool captionsReadAlike(std::string_view a, std::string_view b)
{
    return platform::equalsIgnoringAsciiCase(shownCaption(a), shownCaption(b));
}

}  // namespace nuvolar::config
