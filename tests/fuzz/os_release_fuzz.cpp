// The os-release reader behind the system information menu: whatever
// /etc/os-release holds, parsing ends, and a value never holds more than
// the text it came from.
#include "platform/OsRelease.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nuvolar::platform::OsRelease release = nuvolar::platform::OsRelease::parse(text);
    for (const char* key : {"PRETTY_NAME", "NAME", "VERSION", "ID"}) {
        if (release.value(key).size() > size) std::abort();
    }
    if (release.prettyName().size() > size + 1) std::abort();
    return 0;
}
