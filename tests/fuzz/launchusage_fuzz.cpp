// Arbitrary bytes as the record of starts (launches.txt, which the user may
// edit): reading must never crash, what it keeps must write out and read
// back the same, and the weights must stay numbers.
#include "config/LaunchUsage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nuvolar::config::LaunchUsage usage("/nonexistent/launches.txt");
    usage.parse(text);
    const std::string written = usage.format();
    nuvolar::config::LaunchUsage reread("/nonexistent/launches.txt");
    reread.parse(written);
    if (reread.format() != written) std::abort();

    // The first line's command, whatever it is, weighed at both ends of time.
    const std::string_view first = text.substr(0, text.find('\n'));
    const std::string_view command = first.substr(std::min(first.size(), first.rfind(' ') + 1));
    for (const std::int64_t now : {INT64_MIN, std::int64_t{0}, INT64_MAX}) {
        const double weight = usage.weight(command, now);
        if (std::isnan(weight) || weight < 0) std::abort();
    }
    return 0;
}
