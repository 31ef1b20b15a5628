/*
 * Builds the icon lookup and the window list in a single pass, make(), and plugs them into the
 * bar, the Start menu and the Run dialog. The Run dialog and the window list then call back
 * through lambdas that hold `this` and read icons_. So icons_ is filled before either lambda is
 * handed out, and the destructor undoes both ties before the members go.
 */
#include "app/tasks/WindowListAndIcons.h"

#include "app/bar/Bar.h"
#include "app/menus/StartMenuIcons.h"
#include "app/startup/AfterFirstFrame.h"
#include "components/icons/ProgramIcons.h"
#include "components/tasks/WindowList.h"
#include "config/ConfigState.h"
#include "dialogs/run/RunCommands.h"
#include "platform/linux/EwmhTaskWindows.h"
#include "platform/linux/LinuxIconTheme.h"
#include "platform/linux/WinIniCommandPrograms.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace nuvolar::app {

namespace {

// The bar's own windows (the bar, its dialogs, the stopwatch) are no tasks
// of the user's. Only windows that have a native window are asked: winId()
// would make one.
bool isOwnWindow(std::uint64_t id)
{
    const auto windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [id](const QWindow* window) { return window->handle() != nullptr && window->winId() == id; });
}

}  // namespace

WindowListAndIcons::WindowListAndIcons(Parts parts) : parts_(parts) {}

WindowListAndIcons::~WindowListAndIcons()
{
    // The list goes first, as it refers to *windows_ and its fallback lambda to icons_. If it is
    // already deleted, the QPointer is null and delete does nothing.
    delete list_.data();
    if (icons_) parts_.run.setMatchIcons(nullptr);
}

components::WindowList* WindowListAndIcons::windowList() const { return list_.data(); }

void WindowListAndIcons::makeAfterFirstFrame()
{
    runAfterFirstFrame(parts_.bar, &parts_.bar, [this] { make(); });
}

void WindowListAndIcons::make()
{
    // A second call would replace the services under a list that still uses them.
    if (isMade()) return;
    if (parts_.prepareProgramNames) parts_.prepareProgramNames();
    theme_ = std::make_unique<platform::LinuxIconTheme>();
    programs_ = std::make_unique<platform::WinIniCommandPrograms>(parts_.files);
    icons_ = std::make_unique<components::ProgramIcons>(
        components::ProgramIcons::Sources{parts_.applications, *theme_, *programs_});
    icons_->load();
    startMenuIcons_ = std::make_unique<StartMenuIcons>(parts_.startMenu, parts_.state, *icons_);
    // The option is read at each lookup, so switching it needs no new lambda; while it is off,
    // matches get a null icon.
    parts_.run.setMatchIcons([this](const std::string& commandLine) {
        return parts_.state.options[config::Option::ShowIcons] ? icons_->forCommandLine(commandLine) : QIcon();
    });
    makeWindowList();
}

void WindowListAndIcons::makeWindowList()
{
    windows_ = std::make_unique<platform::EwmhTaskWindows>();
    auto* list = new components::WindowList(*windows_);
    list->setLeftOut(&isOwnWindow);
    list->setFallbackIcon([this](const platform::TaskWindow& window) {
        // The window's class and instance name are tried first; a null result falls back to the
        // generic program icon.
        QIcon icon = icons_->forWindowClass(window.windowClass, window.instanceName);
        return icon.isNull() ? icons_->genericProgram() : icon;
    });
    QObject::connect(list, &components::WindowList::menuOpening, &parts_.bar, [this] { parts_.bar.holdShown(); });
    list_ = list;
    parts_.bar.setTaskList(list);
}

}  // namespace nuvolar::app
