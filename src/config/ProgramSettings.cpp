#include "config/ProgramSettings.h"

#include "config/ConfigKeys.h"
#include "config/PlainCopy.h"
#include "platform/AtomicFile.h"
#include "platform/FileNames.h"
#include "platform/ProfileFile.h"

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
    std::string autoLoad;
    {
        // A missing or unreadable settings file leaves the plain copy empty,
        // which gives the default name.
        PlainCopy plain;
        (void)plain.unscrambleFrom(platform::resolveIgnoringCase(settingsFile()));
        const platform::ProfileFile settings = plain.load();
        autoLoad = settings.get(keys::kOpt, keys::kAutoLoadRead, defaultAutoLoadFile());
    }
    // Older settings files hold the name in capitals; the file's own spelling
    // is what the Load and Save dialogs and the next save work with.
    autoLoad = platform::fileExistsIgnoringCase(autoLoad) ? platform::resolveIgnoringCase(autoLoad).string()
                                                          : defaultAutoLoadFile();
    state_.autoLoadFile = platform::cutToChars(autoLoad, ConfigState::kMaxDialogFileChars);

    std::string loadFrom = autoLoad;
    if (!platform::fileExistsIgnoringCase(autoLoad)) loadFrom = adoptSiteConfiguration(autoLoad);
    std::optional<LoadResult> result;
    if (!loadFrom.empty() && platform::fileExistsIgnoringCase(loadFrom)) result = configFile_.load(loadFrom);
    // Also when nothing was loaded: the save on exit then creates the file.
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
    SaveResult result = configFile_.save(state_.currentConfigFile);
    const platform::IoResult settings = saveSettings();
    if (!result.failed() && !settings) result = SaveResult{SaveOutcome::Failed, settings.message()};
    return result;
}

platform::IoResult ProgramSettings::saveSettings()
{
    PlainCopy plain;
    if (!plain.status()) return plain.status();
    // The settings file is rewritten whole: its old contents are not read.
    platform::ProfileFile settings(plain.path());
    settings.set(keys::kOpt, keys::kAutoloadWritten, state_.autoLoadFile);
    if (platform::IoResult stored = plain.store(settings); !stored) return stored;
    files_.ensureWindowsDirectory();
    const CopyResult copy = plain.scrambleTo(platform::resolveIgnoringCase(settingsFile()));
    if (!copy.ok()) return platform::IoResult::failure(copy.message);
    return platform::IoResult::success();
}

}  // namespace nuvolar::config
