#pragma once

namespace nuvolar::app::session_words {

// The words of the commands that end the desktop session or start its
// shell again, as a Linux desktop names what they do, for every menu,
// question and hint that shows them.
inline constexpr const char* kRestartCaption = "Re&start Shell";
inline constexpr const char* kShellExitCaption = "E&xit Session";
// "Sh&utdown" and, as the shell, the exit command: both end the session
// (they do not switch the computer off; "Re&boot System" restarts it).
inline constexpr const char* kEndSessionQuestion = "End the session?";
inline constexpr const char* kRestartQuestion = "Restart the shell?";
inline constexpr const char* kShutdownHint = "End the session";

}  // namespace nuvolar::app::session_words
