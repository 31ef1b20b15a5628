#pragma once

#include "FakeClock.h"
#include "FakeDesktopPrograms.h"
#include "FakeDesktop.h"
#include "FakeHelpViewer.h"
#include "FakeInstalledApplications.h"
#include "FakeLauncher.h"
#include "FakeProgramGroups.h"
#include "FakeSession.h"
#include "FakeSingleInstance.h"
#include "FakeSystemFigures.h"
#include "ScratchDirectory.h"

#include "platform/Platform.h"
#include "platform/ProgramFiles.h"

namespace nuvolar::fakes {

// Every platform service as a fake, plus a Windows directory of its own (a
// scratch directory, removed afterwards) in which WIN.INI, SYSTEM.INI and
// the program's settings live. `platform` is what the code under test gets.
//
//   FakePlatform fake;
//   Bar bar(fake.platform, prompts, state, "Nuvolar 1.10");
//   fake.desktop.setKeyDown(platform::Key::Control, true);
struct FakePlatform {
    FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    ScratchDirectory home;
    platform::ProgramFiles files;  // Windows directory = home; executable = home/nuvolar
    FakeLauncher launcher;
    FakeSession session;
    FakeDesktop desktop;
    FakeSystemFigures figures;
    FakeClock clock;
    FakeSingleInstance instance;
    FakeHelpViewer help;
    FakeProgramGroups programGroups;
    FakeInstalledApplications applications;
    FakeDesktopPrograms desktopPrograms;
    platform::Platform platform;
};

}  // namespace nuvolar::fakes
