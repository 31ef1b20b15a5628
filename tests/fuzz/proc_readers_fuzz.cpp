// The /proc readers behind the resources gauge and the system information:
// whatever the kernel (or a strange container) writes there, the parsers and
// the figures made from them stay within their ranges.
#include "platform/linux/LinuxSystemFigures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The input doubles as meminfo and pressure.
    MemoryFacts facts = parseMeminfo(text);
    parseMemoryPressure(text, facts);
    for (const int percent : {LinuxSystemFigures::systemPercent(facts), LinuxSystemFigures::gdiPercent(facts),
                              LinuxSystemFigures::userPercent(facts, size, size / 2 + 1)}) {
        if (percent < 0 || percent > 100) std::abort();
    }
    return 0;
}
