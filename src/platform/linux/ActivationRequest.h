#pragma once

#include "platform/SingleInstance.h"

#include <array>
#include <optional>
#include <string_view>

namespace nuvolar::platform {

// The requests a later copy (or `nuvolar --menu`, `--run`, `--setup`,
// `--focus`) sends the first one, and how the first copy judges the bytes a client has sent so far:
// anything that is not exactly one of the requests, or a beginning of one,
// is refused at once.
inline constexpr std::string_view kActivationRequest = "NUVOLAR ACTIVATE 1\n";
inline constexpr std::string_view kOpenStartMenuRequest = "NUVOLAR MENU 1\n";
inline constexpr std::string_view kOpenRunDialogRequest = "NUVOLAR RUN 1\n";
inline constexpr std::string_view kOpenSetupRequest = "NUVOLAR SETUP 1\n";
inline constexpr std::string_view kFocusBarRequest = "NUVOLAR FOCUS 1\n";
inline constexpr std::string_view kActivationReply = "OK\n";

// In the order of the request kinds below.
inline constexpr std::array<std::string_view, 5> kRequests{kActivationRequest, kOpenStartMenuRequest,
                                                           kOpenRunDialogRequest, kOpenSetupRequest, kFocusBarRequest};

// After Activate, one kind per remote command, in the commands' order.
enum class RequestKind { Activate, OpenStartMenu, OpenRunDialog, OpenSetup, FocusBar };
enum class RequestProgress { Incomplete, Complete, Refused };

struct RequestJudgement {
    RequestProgress progress = RequestProgress::Incomplete;
    RequestKind kind = RequestKind::Activate;  // when Complete
};

RequestJudgement judgeRequest(std::string_view received);

// The request that asks for `command`; the command a request asks for
// (none for Activate).
std::string_view requestFor(RemoteCommand command);
std::optional<RemoteCommand> commandOf(RequestKind kind);

}  // namespace nuvolar::platform
