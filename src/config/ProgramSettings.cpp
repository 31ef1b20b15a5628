#include "config/ProgramSettings.h"

#include "config/ConfigKeys.h"
#include "config/ScrambledProfile.h"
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

namespace {

// What the plain copies of older versions were named after ("QZ" and six
// letters or digits, ".tmp"), in the temporary folder: a killed process
// could leave one behind, with a configuration's text in the clear.
constexpr const char* kOldPlainCopyPrefix = "QZ";

}  // namespace

// Each name is resolved once and the resolved file passed along: on a
// name stored in capitals, each resolution lists a folder per level.
std::optional<LoadResult> ProgramSettings::autoLoadAtStartup()
{
    const std::filesystem::path settings = platform::resolveIgnoringCase(settingsFile());
    std::string autoLoad;
    {
        // A missing or unreadable settings file gives the default name.
        platform::ProfileFile profile;
        (void)readScrambledProfile(settings, profile);
        autoLoad = profile.get(keys::kOpt, keys::kAutoLoadRead, defaultAutoLoadFile());
    }
    // Older settings files hold the name in capitals; the file's own spelling
    // is what the Load and Save dialogs and the next save work with.
    std::filesystem::path file = platform::resolveIgnoringCase(autoLoad);
    bool exists = platform::existsAsFile(file);
    if (exists) {
        autoLoad = file.string();
    } else if (autoLoad != defaultAutoLoadFile()) {
        autoLoad = defaultAutoLoadFile();
        file = platform::resolveIgnoringCase(autoLoad);
        exists = platform::existsAsFile(file);
    }
    state_.setAutoLoadFile(platform::cutToChars(autoLoad, ConfigState::kMaxDialogFileChars));
    // What killed saves left beside the files this program writes.
    const std::filesystem::path written[] = {settings, files_.systemIni(), file};
    platform::removeLeftoverStagingFiles(written);

    std::optional<LoadResult> result;
    if (exists) {
        result = configFile_.load(autoLoad, file);
    } else if (const std::string adopted = adoptSiteConfiguration(autoLoad); !adopted.empty()) {
        if (platform::fileExistsIgnoringCase(adopted)) result = configFile_.load(adopted);
    }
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
    return saveFilesOnExit();
}

SaveResult ProgramSettings::saveFilesOnExit()
{
    // No current file: the start-up load was refused, and nothing is saved
    // until the user names a file with the Save command.
    SaveResult result = state_.currentConfigFile.empty() ? SaveResult{SaveOutcome::Skipped, {}}
                                                         : configFile_.save(state_.currentConfigFile);
    const platform::IoResult settings = saveSettings();
    if (!result.failed() && !settings) result = SaveResult{SaveOutcome::Failed, settings.message()};
    // Done here rather than at the start: it lists the whole temporary
    // folder, which can hold hundreds of entries, and the start is waited for.
    platform::removeLeftoverTempFiles(kOldPlainCopyPrefix);
    return result;
}

SaveResult ProgramSettings::saveStateToChosenFile()
{
    SaveResult result = configFile_.saveToChosenFile();
    if (result.failed() || result.outcome == SaveOutcome::Cancelled) return result;
    if (const platform::IoResult settings = saveSettings(); !settings)
        return SaveResult{SaveOutcome::Failed, settings.message()};
    return result;
}

platform::IoResult ProgramSettings::keepUnsavedChanges(std::chrono::system_clock::time_point failedAt)
{
    if (!state_.configChanged || state_.currentConfigFile.empty()) return platform::IoResult::success();
    const RecoveryFile recovery = recoveryFile();
    if (recovery.file().empty() || !files_.ensureStateDirectory())
        return platform::IoResult::failure("cannot keep the unsaved changes: there is no folder for them");
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(failedAt.time_since_epoch()).count();
    return recovery.keep(configFile_.savedText(state_.currentConfigFile), state_.currentConfigFile, seconds);
}

RecoveryFile ProgramSettings::recoveryFile() const { return RecoveryFile(files_.recoveryFile()); }

platform::IoResult ProgramSettings::saveSettings()
{
    // The settings file is rewritten whole: its old contents are not read.
    platform::ProfileFile settings;
    settings.set(keys::kOpt, keys::kAutoloadWritten, state_.autoLoadFile());
    files_.ensureWindowsDirectory();
    const CopyResult written = writeScrambledProfile(settings, platform::resolveIgnoringCase(settingsFile()));
    if (!written.ok()) return platform::IoResult::failure(written.message);
    return platform::IoResult::success();
}

}  // namespace nuvolar::config
