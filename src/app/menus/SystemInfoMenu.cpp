/*
 * Builds a popup menu of read-only figures about the system and the bar, and fills it on demand.
 * The constructor makes one textless action per row and gives it the row's name, by which the
 * refresh later finds it. A click with Ctrl held first holds the bar, then refreshes the texts,
 * then pops the menu up. The texts are a snapshot: nothing here updates them while the menu stays
 * open.
 */
#include "app/menus/SystemInfoMenu.h"

#include "config/ConfigState.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMenu>

namespace nuvolar::app {

namespace {

// The menu's rows, top to bottom; "-" is a separator. No row has a click
// action: choosing one just closes the menu.
// clang-format off
constexpr const char* kRows[] = {
    "date", "-", "memory", "systemResources", "gdiResources", "userResources", "-",
    "uptime", "tasksRunning", "tasksLaunched", "-", "mode", "configurationVersion"};
// clang-format on

QString percentFree(const char* label, int percent)
{
    return QString::fromUtf8(label) + QString::number(percent) + QStringLiteral("% free");
}

}  // namespace

// `Sources` is stored by value but holds references, so the figures, desktop, clock and state must
// outlive this object.
SystemInfoMenu::SystemInfoMenu(Sources sources, QWidget* parent)
    : sources_(std::move(sources)), menu_(std::make_unique<QMenu>(parent))
{
    menu_->setObjectName(QStringLiteral("systemInfoMenu"));
    for (const char* row : kRows) {
        // Compared as string views because `==` on two `const char*` would compare addresses.
        QAction* action = std::string_view(row) == "-" ? menu_->addSeparator() : menu_->addAction(QString());
        if (std::string_view(row) != "-") {
            action->setObjectName(QString::fromLatin1(row));
        }
    }
}

// Defined here because the header only declares QMenu, and the unique_ptr needs the full type to
// delete it.
SystemInfoMenu::~SystemInfoMenu() = default;

// Null for a name no row has; refreshTexts uses the result unchecked, so its names must match
// those in kRows.
QAction* SystemInfoMenu::item(const char* name) const { return menu_->findChild<QAction*>(QString::fromLatin1(name)); }

std::string SystemInfoMenu::systemText(const platform::SystemName& name)
{
    return name.distribution.empty() ? name.kernel : name.kernel + " on " + name.distribution;
}

void SystemInfoMenu::refreshTexts()
{
    auto& figures = sources_.figures;
    item("memory")->setText(QStringLiteral("Available memory: ") + QString::number(figures.freeMemoryBytes() / 1024) +
                            QStringLiteral("K"));
    item("systemResources")
        ->setText(percentFree("System resources: ", figures.freeResourcesPercent(platform::ResourceKind::System)));
    item("gdiResources")
        ->setText(percentFree("GDI resources: ", figures.freeResourcesPercent(platform::ResourceKind::Gdi)));
    item("userResources")
        ->setText(percentFree("USER resources: ", figures.freeResourcesPercent(platform::ResourceKind::User)));
    const std::string version = systemText(figures.systemName());
    item("uptime")->setText(QString::number(figures.millisecondsSinceStart() / 60000) + QStringLiteral(" minutes in ") +
                            QString::fromStdString(version));
    item("tasksRunning")
        ->setText(QStringLiteral("Tasks currently running: ") + QString::number(figures.runningTasks()));
    // `launchCount` must be set: calling an empty std::function throws.
    item("tasksLaunched")->setText(QStringLiteral("Total tasks launched: ") + QString::number(sources_.launchCount()));
    const QString title = QStringLiteral("Nuvolar 1.10");
    item("mode")->setText(
        title + QStringLiteral(" mode: ") +
        (sources_.state.runsAsShell ? QString::fromLatin1(config::optionCaption(config::Option::WindowsShell))
                                    : QStringLiteral("Application")));
    // The day comes from the given clock, converted to local time.
    const auto now = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(sources_.clock.now().time_since_epoch()).count());
    item("date")->setText(QLocale::system().toString(now.date(), QStringLiteral("dddd, MMMM d, yyyy")));
    // The version line is the configuration loader's; it is shown as it stands.
    item("configurationVersion")->setText(QString::fromStdString(sources_.state.versionLine.caption));
}

bool SystemInfoMenu::openIfControlHeld(QPoint at)
{
    if (!sources_.desktop.keyDown(platform::Key::Control)) {
        return false;
    }
    // Unlike `launchCount`, this handler may be left empty.
    if (sources_.holdBar) {
        sources_.holdBar();
    }
    refreshTexts();
    // popup() returns at once, so the caller gets true while the menu is still open.
    menu_->popup(at);
    return true;
}

}  // namespace nuvolar::app
