// What another local process sends the first copy over its socket, in any
// pieces: only the exact request, whole, ever counts, and a refusal is final.
#include "platform/linux/ActivationRequest.h"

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
    std::string received;
    for (std::size_t at = size > 0 ? 1 : 0; at < size; at += piece) {
        received.append(bytes.substr(at, piece));
        const RequestProgress progress = judgeActivationRequest(received);
        if (progress == RequestProgress::Complete && received != kActivationRequest) std::abort();
        if (progress == RequestProgress::Refused) {
            if (received.starts_with(kActivationRequest) && received.size() == kActivationRequest.size()) std::abort();
            return 0;
        }
    }
    return 0;
}
