/*
 * Builds a whole menu tree at once from the entries a tray item delivered. The constructor hands
 * each visible child to addEntry(), which makes a plain action or, for a submenu, another TrayMenu
 * that does the same one level down. Every level refers to the same item, which must outlive the
 * menu, and reports to it by entry id.
 */
#include "app/tray/TrayMenu.h"

#include <QActionGroup>
#include <QPixmap>

namespace nuvolar::app {

TrayMenu::TrayMenu(const platform::TrayMenuEntry& root, platform::TrayItem& item, QWidget* parent)
    : QMenu(parent), item_(item)
{
    // A run of radio lines is one group, as in the program's own menu.
    QActionGroup* radios = nullptr;
    for (const platform::TrayMenuEntry& entry : root.children) {
        // A hidden line never reaches addEntry(), so it does not end a run of radio lines.
        if (entry.visible) addEntry(entry, radios);
    }
}

void TrayMenu::addEntry(const platform::TrayMenuEntry& entry, QActionGroup*& radios)
{
    if (entry.separator) {
        addSeparator();
        radios = nullptr;
        return;
    }
    const QString label = QString::fromStdString(entry.label);
    QAction* action = nullptr;
    if (entry.submenu) {
        auto* submenu = new TrayMenu(entry, item_, this);
        submenu->setTitle(label);
        // The id is copied because the lambda runs later, when the entry may be gone.
        const int id = entry.id;
        connect(submenu, &QMenu::aboutToShow, this, [this, id] { item_.submenuOpening(id); });
        action = addMenu(submenu);
    } else {
        action = addAction(label);
        const int id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] { item_.chooseMenuEntry(id); });
    }
    action->setEnabled(entry.enabled);
    action->setIcon(iconOf(entry));
    if (entry.toggle == platform::TrayMenuEntry::Toggle::None) {
        radios = nullptr;
        return;
    }
    action->setCheckable(true);
    action->setChecked(entry.checked);
    if (entry.toggle == platform::TrayMenuEntry::Toggle::Radio) {
        // Radio, radio, plain, radio gives two groups, so choosing the last leaves the first two
        // alone.
        if (radios == nullptr) radios = new QActionGroup(this);
        radios->addAction(action);
    } else {
        radios = nullptr;
    }
}

QIcon TrayMenu::iconOf(const platform::TrayMenuEntry& entry)
{
    if (!entry.iconPng.empty()) {
        QPixmap picture;
        // Data that does not decode as PNG falls through to the icon name.
        if (picture.loadFromData(entry.iconPng.data(), static_cast<uint>(entry.iconPng.size()), "PNG")) {
            return QIcon(picture);
        }
    }
    if (!entry.iconName.empty()) return QIcon::fromTheme(QString::fromStdString(entry.iconName));
    return {};
}

}  // namespace nuvolar::app
