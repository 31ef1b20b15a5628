#pragma once

#include "config/ConfigFile.h"
#include "config/ConfigResult.h"
#include "config/ConfigState.h"
#include "config/RecoveryFile.h"
#include "platform/Desktop.h"
#include "platform/IoResult.h"
#include "platform/ProgramFiles.h"

#include <chrono>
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
    // The same without the mouse buttons: only files are written, for a bar
    // whose display is gone.
    SaveResult saveFilesOnExit();

    // "Save As..." for a save that failed at the exit: the configuration
    // saved to a file the user chooses (the Save command's dialog), which
    // becomes the current one, then the settings file. Cancelled when the
    // dialog was.
    SaveResult saveStateToChosenFile();

    // Rewrites the settings file whole: Autoload = the AutoLoad file name as
    // the user gave it.
    platform::IoResult saveSettings();

    // After a save that failed with nobody to ask: the changes of the
    // current configuration are kept in the recovery file, with the time of
    // the failure, for the next start to offer. Nothing is kept when the
    // configuration holds no change, or when there is no current file (the
    // start-up load was refused: nothing is saved then until the user names
    // a file). The failure to keep it, if any.
    platform::IoResult keepUnsavedChanges(std::chrono::system_clock::time_point failedAt);
    // Where they are kept.
    RecoveryFile recoveryFile() const;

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
