#pragma once

#include "platform/ProgramItem.h"

#include <optional>

namespace nuvolar::platform {

// The applications the desktop names for the roles every desktop fills.
class DefaultApplications {
public:
    enum class Role { WebBrowser, FileManager, Terminal };

    virtual ~DefaultApplications() = default;

    // The desktop's application for `role`, ready for the launcher: its
    // name, command line and working directory; nothing when the desktop
    // names none or its program is not installed. May be called from any
    // thread.
    virtual std::optional<ProgramItem> defaultFor(Role role) = 0;
};

}  // namespace nuvolar::platform
