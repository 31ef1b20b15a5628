// Arbitrary bytes as a whole reply: splitting must never crash, no line may
// hold a line break or NUL or exceed 255 characters, and every line must be
// safe to parse.
#include "platform/ProgramItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::size_t characters(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : splitReplyLines(reply)) {
        if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) std::abort();
        if (characters(line) > kMaxReplyLineChars) std::abort();
        (void)parseItemLine(line);
    }
    return 0;
}
