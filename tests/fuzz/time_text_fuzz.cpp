// Alarm and reminder times typed by the user or read from a configuration:
// any text either converts to a real time of day, which is written and
// read back as the same time, or is refused.
#include "config/TimeOfDay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using nuvolar::config::TimeOfDay;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto time = TimeOfDay::parse(text);
    if (!time) {
        (void)TimeOfDay::conversionError(text);
        return 0;
    }
    if (time->hours < 0 || time->hours > 23 || time->minutes < 0 || time->minutes > 59 || time->seconds < 0 ||
        time->seconds > 59) {
        std::abort();
    }
    if (TimeOfDay::parse(time->toLongTimeString()) != time) std::abort();
    return 0;
}
