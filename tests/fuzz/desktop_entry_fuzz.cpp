// Desktop entries are anybody's files in a data folder: the parser takes
// any bytes, in any locale, and its lists never hold an empty item.
#include "platform/linux/applications/DesktopEntryParser.h"
#include "platform/linux/applications/MessagesLocale.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    static const MessagesLocale locales[] = {MessagesLocale("C"), MessagesLocale("sr_YU.UTF-8@Latn")};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const MessagesLocale& locale : locales) {
        if (const auto keys = parseDesktopEntry(text, locale)) {
            for (const auto* list : {&keys->keywords, &keys->onlyShowIn, &keys->notShowIn}) {
                for (const std::string& item : *list) {
                    if (item.empty()) std::abort();
                }
            }
        }
    }
    MessagesLocale(text).rank(text);
    return 0;
}
