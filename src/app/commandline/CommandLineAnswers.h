#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace nuvolar::app {

class CommandLine;

// What the program answers to its command line before a bar starts, none
// of which needs a display.

// The usage summary: how to call the program, its options, the words after
// them, the environment variables a user may set and the files.
std::string usageText(const std::string& programName);
// "Nuvolar 1.10", then the build's version and the Qt it runs on.
std::string versionText();

// The answer to --help, --version or a refused line, written to `out` or
// `err`, and the exit status; nothing when the line asks for a bar.
std::optional<int> answerWithoutBar(const CommandLine& line, std::ostream& out, std::ostream& err);

// A request to the running bar that came with other words: the error and
// the usage on `err`; the exit status.
int refuseWordsBesideRequest(const CommandLine& line, std::ostream& err);

// Whether Qt will open an X display: the platform that Qt's -platform
// names, else `platformVariable` ($QT_QPA_PLATFORM), is xcb, or neither
// names one (Qt's default here is xcb).
bool opensXDisplay(const CommandLine& line, const char* platformVariable);
// The display Qt opens: the word after -display, else `displayVariable`
// ($DISPLAY); empty when neither is set.
std::string displayToOpen(const CommandLine& line, const char* displayVariable);

// What the program says when the X display `name` cannot be opened
// (`name` empty: DISPLAY is not set), one line.
std::string missingDisplayText(const std::string& programName, const std::string& name);

constexpr int kUsageErrorStatus = 2;
constexpr int kNoDisplayStatus = 1;

}  // namespace nuvolar::app
