#include "platform/linux/ActivationRequest.h"

namespace nuvolar::platform {

RequestProgress judgeActivationRequest(std::string_view received)
{
    if (!kActivationRequest.starts_with(received)) return RequestProgress::Refused;
    return received.size() == kActivationRequest.size() ? RequestProgress::Complete : RequestProgress::Incomplete;
}

}  // namespace nuvolar::platform
