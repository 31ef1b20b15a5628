#include "config/ProgramSettings.h"

#include "config/ConfigKeys.h"
#include "config/PlainCopy.h"
#include "platform/AtomicFile.h"
#include "platform/FileNames.h"
#include "platform/ProfileFile.h"
#include "platform/TempFile.h"

namespace nuvolar::config {

ProgramSettings::ProgramSettings(ConfigState& state, ConfigFile& configFile, platform::Desktop& desktop,
                                 const platform::ProgramFiles& files)
    : state_(state),
      configFile_(configFile),
      desktop_(desktop),
      files_(files),
      mouseSwapAtStart_(desktop.mouseButtonsSwapped())
{}

std::string ProgramSettings::settingsFile() const { return files_.settingsFile(); }

std::string ProgramSettings::defaultAutoLoadFile() const { return files_.defaultConfigFile(); }

std::optional<LoadResult> ProgramSettings::autoLoadAtStartup()
{
    removeLeftovers(settingsFile());
    removeLeftovers(files_.systemIni());
    platform::removeLeftoverTempFiles(PlainCopy::kPrefix);
    std::string autoLoad;
    {
        // A missing or unreadable settings file gives the default name.
        PlainCopy plain;
        platform::IoResult readBack = platform::IoResult::success();
        const bool copied = plain.unscrambleFrom(platform::resolveIgnoringCase(settingsFile())).ok();
        const platform::ProfileFile settings = copied ? plain.load(readBack) : platform::ProfileFile();
        autoLoad = settings.get(keys::kOpt, keys::kAutoLoadRead, defaultAutoLoadFile());
    }
    // Older settings files hold the name in capitals; the file's own spelling
    // is what the Load and Save dialogs and the next save work with.
    autoLoad = platform::fileExistsIgnoringCase(autoLoad) ? platform::resolveIgnoringCase(autoLoad).string()
                                                          : defaultAutoLoadFile();
    state_.autoLoadFile = platform::cutToChars(autoLoad, ConfigState::kMaxDialogFileChars);
    removeLeftovers(autoLoad);

    std::string loadFrom = autoLoad;
    if (!platform::fileExistsIgnoringCase(autoLoad)) loadFrom = adoptSiteConfiguration(autoLoad);
    std::optional<LoadResult> result;
    if (!loadFrom.empty() && platform::fileExistsIgnoringCase(loadFrom)) result = configFile_.load(loadFrom);
    // Also when nothing was loaded: the save on exit then creates the file.
    // Not when its load was refused or failed: the exit must not write over
    // a file it could not read, nor over one whose password was not given.
    if (!result || result->loaded())
        state_.currentConfigFile = platform::cutToChars(autoLoad, ConfigState::kMaxTextChars);
    return result;
}

// The copy is the site file's bytes as they are (a configuration is stored
// scrambled either way). The user's later changes are saved to the copy, so
// the site file is only ever read.
std::string ProgramSettings::adoptSiteConfiguration(const std::string& ownFile)
{
    const std::string site = files_.siteConfigFile();
    if (site.empty()) return {};
    std::string bytes;
    if (!platform::readWholeFile(site, bytes)) return {};
    if (files_.ensureWindowsDirectory() && platform::writeFileAtomically(ownFile, bytes)) return ownFile;
    return site;
}

SaveResult ProgramSettings::saveStateOnExit()
{
    // With no configuration loaded, the buttons go back to how the bar found
    // them: a left-handed user's swap is not undone by a bar that never set it.
    desktop_.setMouseButtonsSwapped(state_.recordedMouseSwap.value_or(mouseSwapAtStart_));
    // No current file: the start-up load was refused, and nothing is saved
    // until the user names a file with the Save command.
    SaveResult result = state_.currentConfigFile.empty() ? SaveResult{SaveOutcome::Skipped, {}}
                                                         : configFile_.save(state_.currentConfigFile);
    const platform::IoResult settings = saveSettings();
    if (!result.failed() && !settings) result = SaveResult{SaveOutcome::Failed, settings.message()};
    return result;
}

// What a killed save left beside a file this program writes.
void ProgramSettings::removeLeftovers(const std::string& file)
{
    platform::removeLeftoverStagingFiles(platform::resolveIgnoringCase(file));
}

platform::IoResult ProgramSettings::saveSettings()
{
    PlainCopy plain;
    if (!plain.status()) return plain.status();
    // The settings file is rewritten whole: its old contents are not read.
    platform::ProfileFile settings;
    settings.set(keys::kOpt, keys::kAutoloadWritten, state_.autoLoadFile);
    if (platform::IoResult stored = plain.store(settings); !stored) return stored;
    files_.ensureWindowsDirectory();
    const CopyResult copy = plain.scrambleTo(platform::resolveIgnoringCase(settingsFile()));
    if (!copy.ok()) return platform::IoResult::failure(copy.message);
    return platform::IoResult::success();
}

}  // namespace nuvolar::config
