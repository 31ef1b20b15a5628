/*
 * Splits a flat array of CARDINALs into icons, one width, height and pixel block at a time,
 * copying the pixels out; a null array gives no icons.
 */
#include "platform/linux/NetWmIcon.h"

namespace nuvolar::platform {

std::vector<WindowIcon> parseNetWmIcon(const std::uint32_t* cardinals, std::size_t count)
{
    std::vector<WindowIcon> icons;
    std::size_t at = 0;
    while (cardinals != nullptr && count - at >= 2) {
        const std::uint32_t width = cardinals[at];
        const std::uint32_t height = cardinals[at + 1];
        if (width == 0 || height == 0 || width > kLargestIconSide || height > kLargestIconSide) break;
        const std::size_t pixels = static_cast<std::size_t>(width) * height;
        // Compared by subtraction, which cannot wrap: the loop condition guarantees two values
        // beyond `at`, and this check keeps `at` from passing `count`.
        if (count - at - 2 < pixels) break;
        WindowIcon icon;
        icon.width = static_cast<int>(width);
        icon.height = static_cast<int>(height);
        icon.argb.assign(cardinals + at + 2, cardinals + at + 2 + pixels);
        icons.push_back(std::move(icon));
        at += 2 + pixels;
    }
    return icons;
}

}  // namespace nuvolar::platform
