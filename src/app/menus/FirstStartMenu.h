#pragma once

#include "config/MenuEntry.h"
#include "platform/DesktopPrograms.h"
#include "platform/ProgramGroup.h"
#include "platform/ProgramGroupsReading.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace nuvolar::config {
class ConfigState;
}

namespace nuvolar::platform {
class ProgramGroups;
}

namespace nuvolar::app {

// The Start menu of a bar that finds no configuration to load (a user's
// first start, with no site-wide one), made of the programs this machine
// has rather than of the classic programs:
//
// - the Desktop group keeps "&Help" and gets the desktop's web browser,
//   file manager and terminal, where the desktop names them;
// - the program groups come from the installed applications as the import
//   reads them: "&Accessories", "&Main" (the file manager and terminal,
//   then the import's Settings and System Tools), "&Games", then the
//   import's other categories in its order, as many as there are group
//   slots, each with at most 30 programs, named as their desktop entries
//   name them, with their working directories; a category without programs
//   makes no group;
// - StartUp stays empty;
// - a program that is not installed is left out.
//
// fill() starts the reading and returns at once; the menu is filled when
// the reading arrives, through the model's whole-entry operations, and the
// Start menu follows the model by itself. What the user changed meanwhile
// stays (the entries go into free slots, the groups into free group slots),
// and nothing is put in once a configuration was loaded meanwhile. The
// filling is the new bar's contents, no change of the user's: it leaves
// the configuration's change mark as it was.
class FirstStartMenu : public QObject {
    Q_OBJECT
public:
    struct Group {
        std::string caption;
        std::vector<config::MenuEntry> entries;
    };
    struct Contents {
        std::vector<config::MenuEntry> desktop;  // after "&Help"
        std::vector<Group> groups;
    };
    struct Defaults {
        std::optional<platform::ProgramItem> webBrowser;
        std::optional<platform::ProgramItem> fileManager;
        std::optional<platform::ProgramItem> terminal;
    };

    FirstStartMenu(config::ConfigState& state, platform::ProgramGroups& groups, platform::DesktopPrograms& programs);
    // Lets go of a reading still under way.
    ~FirstStartMenu() override;

    void fill();

    // What the menu gets from `read` (the import's groups, in its order)
    // and the desktop's `defaults`.
    static Contents contentsFrom(const std::vector<platform::ProgramGroup>& read, const Defaults& defaults);

signals:
    // The reading came and the menu holds what it brought.
    void filled();

private:
    Defaults lookUpDefaults() const;
    std::vector<platform::ProgramGroup> installedOnly(std::vector<platform::ProgramGroup> read) const;
    void putIn(const Contents& contents);

    config::ConfigState& state_;
    platform::ProgramGroups& groups_;
    platform::DesktopPrograms& programs_;
    platform::ProgramGroupsReading reading_;
};

}  // namespace nuvolar::app
