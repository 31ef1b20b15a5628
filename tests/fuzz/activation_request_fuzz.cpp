// What another local process sends the first copy over its socket, in any
// pieces: only one of the exact requests, whole, ever counts, and a refusal
// is final.
#include "platform/linux/ActivationRequest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace nuvolar::platform;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte cuts the rest into pieces as recv() might deliver them.
    const std::size_t piece = size > 0 ? 1 + data[0] % 8 : 1;
    const auto isRequest = [](std::string_view text) {
        return std::find(kRequests.begin(), kRequests.end(), text) != kRequests.end();
    };
    std::string received;
    for (std::size_t at = size > 0 ? 1 : 0; at < size; at += piece) {
        received.append(bytes.substr(at, piece));
        const RequestJudgement judged = judgeRequest(received);
        if (judged.progress == RequestProgress::Complete &&
            received != kRequests[static_cast<std::size_t>(judged.kind)]) {
            std::abort();
        }
        if (judged.progress == RequestProgress::Refused) {
            if (isRequest(received)) std::abort();
            return 0;
        }
    }
    return 0;
}
