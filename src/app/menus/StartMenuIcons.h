#pragma once

#include "config/Observers.h"

#include <QMetaObject>

namespace nuvolar::components {
class ProgramIcons;
}

namespace nuvolar::config {
class ConfigState;
struct MenuChange;
}  // namespace nuvolar::config

namespace nuvolar::app {

class StartMenu;

// The Start menu's icons, while the option "Show icons" is on and once the
// icons are loaded: each entry item shows the icon of its command line's
// program, each group's submenu item (StartUp's too) a folder. They follow
// the model (a new command line, a load) and the option; an entry whose
// program has no icon, a separator and every item with the option off show
// none, so a menu without icons looks as it always did.
class StartMenuIcons {
public:
    StartMenuIcons(StartMenu& menu, config::ConfigState& state, components::ProgramIcons& icons);
    ~StartMenuIcons();
    StartMenuIcons(const StartMenuIcons&) = delete;
    StartMenuIcons& operator=(const StartMenuIcons&) = delete;

private:
    bool showsIcons() const;
    void showAll();
    void showEntry(int group, int slot);
    void showGroup(int group);
    void modelChanged(const config::MenuChange& change);

    StartMenu& menu_;
    config::ConfigState& state_;
    components::ProgramIcons& icons_;
    config::Subscription model_;
    config::Subscription options_;
    QMetaObject::Connection loaded_;
};

}  // namespace nuvolar::app
