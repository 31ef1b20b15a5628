#pragma once

// The Start menu and the desk utilities behind the bar's menus (Run,
// about box, stopwatch, setup dialog), on fake platform services and
// scripted prompts, for a bar given as the BarWindow they act on.
#include "app/commands/EntryCommands.h"
#include "app/menus/StartMenu.h"
#include "components/menu/ColumnMenu.h"
#include "config/ConfigState.h"
#include "dialogs/RecordingLauncher.h"
#include "dialogs/desk/AboutCommand.h"
#include "dialogs/desk/StopwatchCommand.h"
#include "dialogs/run/RunCommands.h"
#include "dialogs/setup/SetupDialog.h"
#include "fakes/FakePlatform.h"

namespace nuvolar::app::testing {

struct BarDeskCommands {
    BarDeskCommands(fakes::FakePlatform& fake, components::Prompts& prompts, components::PasswordGate& gate,
                    config::ConfigState& state, components::BarWindow& bar)
        : entries(state, gate, launcher),
          startMenu(fake.platform, state, bar, entries),
          run(fake.platform, prompts, gate, launcher, state),
          about(fake.desktop, prompts),
          stopwatch(fake.clock, fake.desktop, "Nuvolar 1.10"),
          setup({state, bar, prompts, fake.help, fake.desktop, fake.files, fake.programGroups}, {}, "Nuvolar 1.10")
    {}

    dialogs::testing::RecordingLauncher launcher;
    EntryCommands entries;
    StartMenu startMenu;
    dialogs::RunCommands run;
    dialogs::AboutCommand about;
    dialogs::StopwatchCommand stopwatch;
    dialogs::SetupDialog setup;
};

}  // namespace nuvolar::app::testing
