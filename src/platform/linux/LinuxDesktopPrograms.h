#pragma once

#include "platform/DesktopPrograms.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nuvolar::platform {

class GioLibrary;

// The desktop's applications for the roles, as Debian and the freedesktop
// specifications name them:
//
// - web browser: x-www-browser, the Debian alternative every browser
//   package registers for (update-alternatives);
// - file manager: the default application for the content type
//   inode/directory (the shared MIME-info specification's type of a
//   folder), as mimeapps.list and the desktop entries give it, through
//   GIO's g_app_info_get_default_for_type; its command line is its Exec
//   line without field codes;
// - terminal: x-terminal-emulator, the Debian alternative of every
//   terminal emulator package.
//
// A role whose program is not installed (isInstalled) has no application.
class LinuxDesktopPrograms : public DesktopPrograms {
public:
    // `find`: the full path of an installed program, or nothing.
    using ProgramFinder = std::function<std::optional<std::string>(std::string_view)>;

    LinuxDesktopPrograms(GioLibrary& gio, ProgramFinder find);

    std::optional<ProgramItem> defaultFor(Role role) override;
    // The command line's first word is a file that may run, or a name that
    // `find` finds (for a desktop entry that runs in a terminal, the
    // terminal; an env(1) before the program was GIO's to check).
    bool isInstalled(const std::string& commandLine) override;

private:
    std::optional<ProgramItem> alternative(const char* name, const char* title);
    std::optional<ProgramItem> folderOpener();
    bool installed(const std::string& program) const;

    GioLibrary& gio_;
    ProgramFinder find_;
};

}  // namespace nuvolar::platform
