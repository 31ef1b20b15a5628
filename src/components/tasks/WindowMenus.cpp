#include "components/tasks/WindowMenus.h"

#include <QAction>
#include <QMenu>

namespace nuvolar::components {

namespace {

using platform::WindowCommand;

struct CommandLine {
    WindowCommand command;
    const char* caption;
    const char* name;
};

// clang-format off
constexpr CommandLine kCommands[] = {
    {WindowCommand::Restore,  "&Restore",  "restoreWindow"},
    {WindowCommand::Minimize, "Mi&nimize", "minimizeWindow"},
    {WindowCommand::Maximize, "Ma&ximize", "maximizeWindow"},
    {WindowCommand::Close,    "&Close",    "closeWindow"},
};
// clang-format on

bool changesSomething(WindowCommand command, const platform::TaskWindow& window)
{
    switch (command) {
    case WindowCommand::Restore: return window.minimized || window.maximized;
    case WindowCommand::Minimize: return !window.minimized;
    case WindowCommand::Maximize: return !window.maximized || window.minimized;
    default: return true;
    }
}

QMenu* selfDeletingMenu(QWidget* parent, const char* name)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

}  // namespace

QMenu* makeWindowMenu(QWidget* parent, const platform::TaskWindow& window,
                      std::function<void(platform::WindowCommand)> run)
{
    QMenu* menu = selfDeletingMenu(parent, "windowMenu");
    for (const CommandLine& line : kCommands) {
        QAction* item = menu->addAction(QString::fromLatin1(line.caption));
        item->setObjectName(QString::fromLatin1(line.name));
        item->setEnabled(changesSomething(line.command, window));
        const WindowCommand command = line.command;
        QObject::connect(item, &QAction::triggered, menu, [run, command] { run(command); });
    }
    return menu;
}

QMenu* makeMoreMenu(QWidget* parent, const std::vector<MoreMenuLine>& lines,
                    std::function<void(std::uint64_t window)> choose)
{
    QMenu* menu = selfDeletingMenu(parent, "moreWindowsMenu");
    for (const MoreMenuLine& line : lines) {
        // A title's "&" is no accelerator.
        QAction* item = menu->addAction(line.icon, QString(line.title).replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setCheckable(true);
        item->setChecked(line.active);
        const std::uint64_t window = line.window;
        QObject::connect(item, &QAction::triggered, menu, [choose, window] { choose(window); });
    }
    return menu;
}

}  // namespace nuvolar::components
