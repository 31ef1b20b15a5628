#pragma once

#include <string_view>

namespace nuvolar::platform {

// The one request a later copy sends the first one, and how the first copy
// judges the bytes a client has sent so far: anything that is not the exact
// request, or a beginning of it, is refused at once.
inline constexpr std::string_view kActivationRequest = "NUVOLAR ACTIVATE 1\n";
inline constexpr std::string_view kActivationReply = "OK\n";

enum class RequestProgress { Incomplete, Complete, Refused };

RequestProgress judgeActivationRequest(std::string_view received);

}  // namespace nuvolar::platform
