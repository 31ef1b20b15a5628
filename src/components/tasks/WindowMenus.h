#pragma once

#include "platform/TaskWindows.h"

#include <QIcon>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace nuvolar::components {

// The menu of one window: "&Restore", "Mi&nimize", "Ma&ximize" and
// "&Close", as a window's own menu has them, each enabled where it would
// change something. Choosing one runs `run` with its command. The menu is
// owned by `parent` and deletes itself once it has closed.
QMenu* makeWindowMenu(QWidget* parent, const platform::TaskWindow& window,
                      std::function<void(platform::WindowCommand)> run);

// A window in the "more" menu.
struct MoreMenuLine {
    std::uint64_t window = 0;
    QString title;
    QIcon icon;
    bool active = false;
};

// The "more" button's menu: one line per window that found no room on the
// bar, the active one checked. Choosing one runs `choose` with its window.
// Deletes itself once it has closed.
QMenu* makeMoreMenu(QWidget* parent, const std::vector<MoreMenuLine>& lines,
                    std::function<void(std::uint64_t window)> choose);

}  // namespace nuvolar::components
