// The index's cache file, damaged in any way: decoding takes any bytes,
// and what it accepts encodes back into exactly those bytes. The input is
// taken as a file's body and sealed with its checksum, so that the fuzzer
// reaches what the checksum guards.
#include "platform/linux/applications/IndexCacheFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    static const IndexCacheKey key{{"de"}, {"GNOME"}, {"/usr/share/applications"}};
    const std::string bytes = sealIndexCache(std::string(reinterpret_cast<const char*>(data), size));
    if (const auto contents = decodeIndexCache(bytes, key)) {
        if (encodeIndexCache(key, *contents) != bytes) std::abort();
    }
    return 0;
}
