// What other clients write into the properties the window list and the
// icons read: an _XSETTINGS_SETTINGS property and a window's _NET_WM_ICON.
// Whatever the bytes, the parsers end, and every icon they give holds the
// pixels its size claims.
#include "platform/linux/NetWmIcon.h"
#include "platform/linux/XSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    (void)parseXSettingsStrings(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)gtkIconThemeName(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::uint32_t> cardinals(size / 4);
    if (!cardinals.empty()) std::memcpy(cardinals.data(), data, cardinals.size() * 4);
    for (const WindowIcon& icon : parseNetWmIcon(cardinals.data(), cardinals.size())) {
        if (icon.width <= 0 || icon.height <= 0 || icon.width > kLargestIconSide || icon.height > kLargestIconSide ||
            icon.argb.size() != static_cast<std::size_t>(icon.width) * icon.height) {
            std::abort();
        }
    }
    (void)nearestIcon(parseNetWmIcon(cardinals.data(), cardinals.size()), 16);
    return 0;
}
