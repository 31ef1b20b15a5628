// Colour values from a configuration's `color` key: a text converts to a
// colour, whose written form converts back to the same colour, or it is
// refused with a message.
#include "config/ColorValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::config;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto color = stringToColor(text);
    if (!color) {
        (void)colorConversionError(text);
        return 0;
    }
    if (stringToColor(colorToString(*color)) != color) std::abort();
    (void)plainColorToRgb(*color);
    (void)systemColorIndex(*color);
    return 0;
}
