#pragma once

#include "platform/ProgramItem.h"

#include <optional>
#include <string>

namespace nuvolar::platform {

// What the desktop offers besides its list of applications: the
// applications it names for the roles every desktop fills, and whether the
// program a command line starts is installed. Both may be asked from any
// thread.
class DesktopPrograms {
public:
    enum class Role { WebBrowser, FileManager, Terminal };

    virtual ~DesktopPrograms() = default;

    // The desktop's application for `role`, ready for the launcher: its
    // name, command line and working directory; nothing when the desktop
    // names none or its program is not installed.
    virtual std::optional<ProgramItem> defaultFor(Role role) = 0;

    // Whether the program that `commandLine` (as the launcher runs it)
    // starts is installed.
    virtual bool isInstalled(const std::string& commandLine) = 0;
};

}  // namespace nuvolar::platform
