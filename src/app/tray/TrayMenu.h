#pragma once

#include "platform/TrayItem.h"

#include <QMenu>

namespace nuvolar::app {

// The menu of a tray icon, made from the lines its program gave: check
// marks and radio marks, separators, submenus, greyed lines and icons;
// hidden lines are left out. The line chosen goes back to the program, as
// does the opening of a submenu.
class TrayMenu : public QMenu {
    Q_OBJECT
public:
    TrayMenu(const platform::TrayMenuEntry& root, platform::TrayItem& item, QWidget* parent = nullptr);

private:
    void addEntry(const platform::TrayMenuEntry& entry, QActionGroup*& radios);
    static QIcon iconOf(const platform::TrayMenuEntry& entry);

    platform::TrayItem& item_;
};

}  // namespace nuvolar::app
