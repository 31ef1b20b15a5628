#pragma once

#include <QPointer>

#include <functional>
#include <memory>

namespace nuvolar::components {
class ProgramIcons;
class WindowList;
}  // namespace nuvolar::components

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::dialogs {
class RunCommands;
}

namespace nuvolar::platform {
class EwmhTaskWindows;
class InstalledApplications;
class LinuxIconTheme;
class ProgramFiles;
class WinIniCommandPrograms;
}  // namespace nuvolar::platform

namespace nuvolar::app {

class Bar;
class StartMenu;
class StartMenuIcons;

// The window list on the bar and the program icons in the Start menu and
// the Run dialog's matches, with the Linux services they read (the
// windows over EWMH, the user's icon theme, the programs of command
// lines). None of it is made before the bar's first frame: make() runs
// then, and reads the theme and the installed applications' icons once.
class WindowListAndIcons {
public:
    struct Parts {
        Bar& bar;
        StartMenu& startMenu;
        dialogs::RunCommands& run;
        config::ConfigState& state;
        platform::InstalledApplications& applications;
        const platform::ProgramFiles& files;
        // Puts the programs WIN.INI names for the classic entries in place
        // (once), so that their icons are found: run before the icons.
        std::function<void()> prepareProgramNames;
    };

    explicit WindowListAndIcons(Parts parts);
    ~WindowListAndIcons();
    WindowListAndIcons(const WindowListAndIcons&) = delete;
    WindowListAndIcons& operator=(const WindowListAndIcons&) = delete;

    // make() from the event loop, once the bar has drawn its first frame.
    void makeAfterFirstFrame();
    void make();
    bool isMade() const { return icons_ != nullptr; }

    components::WindowList* windowList() const;

private:
    void makeWindowList();

    Parts parts_;
    std::unique_ptr<platform::EwmhTaskWindows> windows_;
    std::unique_ptr<platform::LinuxIconTheme> theme_;
    std::unique_ptr<platform::WinIniCommandPrograms> programs_;
    std::unique_ptr<components::ProgramIcons> icons_;
    std::unique_ptr<StartMenuIcons> startMenuIcons_;
    // The bar's child; gone before the services it reads.
    QPointer<components::WindowList> list_;
};

}  // namespace nuvolar::app
