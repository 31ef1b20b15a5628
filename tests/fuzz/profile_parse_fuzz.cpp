// Arbitrary bytes as an INI file: parsing, reading, writing back and
// re-parsing must never crash, and what was written must read back.
#include "platform/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto profile = nuvolar::platform::ProfileFile::parse(text);
    for (const auto& section : profile.sectionNames()) {
        for (const auto& key : profile.keyNames(section)) {
            (void)profile.get(section, key, "default");
        }
    }
    // Use the first line's text as section, key and value.
    const std::string_view first = text.substr(0, text.find('\n'));
    const std::string_view half = first.substr(0, first.size() / 2);
    profile.set(half, first, first);
    profile.set("fuzz", "key", half);
    const auto reread = nuvolar::platform::ProfileFile::parse(profile.text());
    if (reread.get("fuzz", "key", "missing") != profile.get("fuzz", "key", "missing")) {
        std::abort();
    }
    profile.deleteKey(half, first);
    profile.eraseSection(half);
    (void)profile.text();
    return 0;
}
