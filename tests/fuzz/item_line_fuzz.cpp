// Arbitrary bytes as one item line of a group reply: parsing must never
// crash, an item's quoted fields never hold a quote, and an item that the
// reply format can carry parses back from its own line with the same title,
// command line, icon and numbers.
#include "platform/ProgramGroupReply.h"
#include "platform/ProgramItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto item = parseItemLine(line);
    if (!item) return 0;
    if (item->title.find('"') != std::string::npos || item->commandLine.find('"') != std::string::npos) std::abort();
    const auto written = formatItemLine(*item);
    if (!written) return 0;
    const auto reread = parseItemLine(*written);
    if (!reread || reread->title != item->title || reread->commandLine != item->commandLine ||
        reread->iconFile != item->iconFile || reread->number != item->number || reread->iconIndex != item->iconIndex) {
        std::abort();
    }
    return 0;
}
