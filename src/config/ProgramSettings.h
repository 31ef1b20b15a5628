#pragma once

#include "config/ConfigFile.h"
#include "config/ConfigResult.h"
#include "config/ConfigState.h"
#include "platform/Desktop.h"
#include "platform/IoResult.h"
#include "platform/ProgramFiles.h"

#include <optional>
#include <string>

namespace nuvolar::config {

// The program's own settings file (scrambled INI text: [opt] Autoload, the
// configuration to load at start-up) and the start and end of a run around
// it.
class ProgramSettings {
public:
    ProgramSettings(ConfigState& state, ConfigFile& configFile, platform::Desktop& desktop,
                    const platform::ProgramFiles& files);

    std::string settingsFile() const;         // nuvolar.ini in the Windows directory
    std::string defaultAutoLoadFile() const;  // nuvolar.cfg beside it

    // Removes what killed saves left beside the files this program writes,
    // reads the settings file, loads the AutoLoad configuration when it
    // exists (else the program's own one), and makes it currentConfigFile
    // unless its load stopped (then currentConfigFile stays empty). When
    // neither exists (a user's first start), the site-wide configuration, if
    // there is one, is copied as the program's own and loaded. Returns the
    // load's result, or nullopt when no file was loaded. Each name is
    // resolved once.
    std::optional<LoadResult> autoLoadAtStartup();

    // Mouse buttons back to their recorded state, the current configuration
    // saved (skip rule included), the settings file written. The first
    // failure is returned; the settings file is written in any case. Plain
    // copies that killed runs of older versions left in the temporary folder
    // are removed.
    SaveResult saveStateOnExit();

    // Rewrites the settings file whole: Autoload = the AutoLoad file name as
    // the user gave it.
    platform::IoResult saveSettings();

private:
    // The file to load at a first start: `ownFile`, once the site-wide
    // configuration has been copied there; the site file itself when the
    // copy cannot be written; empty when there is no site file.
    std::string adoptSiteConfiguration(const std::string& ownFile);

    ConfigState& state_;
    ConfigFile& configFile_;
    platform::Desktop& desktop_;
    const platform::ProgramFiles& files_;
    bool mouseSwapAtStart_;
};

}  // namespace nuvolar::config
