/*
 * Matches the bytes received so far against the request table, and converts between table
 * positions, request kinds and remote commands.
 */
#include "platform/linux/ActivationRequest.h"

namespace nuvolar::platform {

RequestJudgement judgeRequest(std::string_view received)
{
    bool beginsOne = false;
    for (std::size_t kind = 0; kind < kRequests.size(); ++kind) {
        if (received == kRequests[kind]) return {RequestProgress::Complete, static_cast<RequestKind>(kind)};
        // Empty input is a beginning of every request, so it is judged Incomplete.
        beginsOne = beginsOne || kRequests[kind].starts_with(received);
    }
    return {beginsOne ? RequestProgress::Incomplete : RequestProgress::Refused};
}

std::string_view requestFor(RemoteCommand command) { return kRequests[static_cast<std::size_t>(command) + 1]; }

std::optional<RemoteCommand> commandOf(RequestKind kind)
{
    // Activate has no command; without this check the subtraction would give -1.
    if (kind == RequestKind::Activate) return std::nullopt;
    return static_cast<RemoteCommand>(static_cast<int>(kind) - 1);
}

}  // namespace nuvolar::platform
