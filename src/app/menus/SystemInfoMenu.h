#pragma once

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/SystemFigures.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::app {

// The system information menu that a Ctrl+click on the title label
// opens: date, free memory and resources, uptime and version, tasks, the
// bar's launches and mode, and the loaded configuration's version line.
class SystemInfoMenu {
public:
    struct Sources {
        platform::SystemFigures& figures;
        platform::Desktop& desktop;
        platform::Clock& clock;
        const config::ConfigState& state;
        std::function<std::uint32_t()> launchCount;
        std::function<void()> holdBar;  // stop the hide timer, keep the bar shown
    };

    SystemInfoMenu(Sources sources, QWidget* parent);
    ~SystemInfoMenu();

    QMenu* menu() const { return menu_.get(); }

    // The label's click: with Ctrl held, hold the bar, fill the texts and pop
    // the menu up at `at` (the right end of the reminder panel, at the
    // label's top). Returns whether the menu opened.
    bool openIfControlHeld(QPoint at);

    // Fills every text from the current figures (what openIfControlHeld shows).
    void refreshTexts();

    // "Linux 6.1.0-18-amd64 on Debian GNU/Linux 12 (bookworm)", or the
    // kernel alone when the distribution is not known.
    static std::string systemText(const platform::SystemName& name);

    QAction* item(const char* name) const;

private:
    Sources sources_;
    std::unique_ptr<QMenu> menu_;
};

}  // namespace nuvolar::app
