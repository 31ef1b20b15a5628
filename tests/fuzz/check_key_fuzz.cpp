// The check key's reader on arbitrary plain text, and the promise between
// writer and reader: whatever text a configuration holds, once sealed it
// reads back as whole, with the key taken out again.
// Build and run with `make fuzz`.
#include "config/CheckKey.h"
#include "platform/ProfileFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    platform::ProfileFile read = platform::ProfileFile::parse(text);
    (void)config::checkAndRemoveCheckKey(text, read);

    platform::ProfileFile sealed = platform::ProfileFile::parse(text);
    config::sealProfile(sealed);
    const std::string written = sealed.text();
    platform::ProfileFile again = platform::ProfileFile::parse(written);
    const config::CheckResult result = config::checkAndRemoveCheckKey(written, again);
    if (sealed.hasSection("info") && result != config::CheckResult::Whole) std::abort();
    if (!sealed.hasSection("info") && written != platform::ProfileFile::parse(text).text()) std::abort();
    return 0;
}
