#pragma once

#include "platform/Clock.h"
#include "platform/DesktopPrograms.h"
#include "platform/Desktop.h"
#include "platform/HelpViewer.h"
#include "platform/InstalledApplications.h"
#include "platform/Launcher.h"
#include "platform/ProgramFiles.h"
#include "platform/ProgramGroups.h"
#include "platform/Session.h"
#include "platform/SingleInstance.h"
#include "platform/SystemFigures.h"

namespace nuvolar::platform {

// The operating system as the program sees it: built once in main() from
// the Linux services, or in a test from fakes, and handed to the forms.
struct Platform {
    const ProgramFiles& files;
    Launcher& launcher;
    Session& session;
    Desktop& desktop;
    SystemFigures& figures;
    Clock& clock;
    SingleInstance& instance;
    HelpViewer& help;
    ProgramGroups& programGroups;
    InstalledApplications& applications;
    DesktopPrograms& desktopPrograms;
};

}  // namespace nuvolar::platform
