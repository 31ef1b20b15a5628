#include "config/ConfigFile.h"

#include "config/CheckKey.h"
#include "config/ConfigKeys.h"
#include "config/ConfigReader.h"
#include "config/ConfigWriter.h"
#include "config/ScrambledProfile.h"
#include "platform/AtomicFile.h"
#include "platform/FileNames.h"

#include <utility>

namespace nuvolar::config {

namespace {

constexpr int kHelpUnknownVersion = 4;
constexpr int kHelpSaveChanges = 8;
constexpr int kHelpOtherVersion = 89;
constexpr int kHelpLoadDialog = 24;
constexpr int kHelpSaveDialog = 25;

// Progress figures: a load's slot rows run from 10 to 68 percent, a save's
// from 20 to 78.
constexpr int kLoadSlotBase = 10;
constexpr int kSaveSlotBase = 20;
constexpr int kLoadAfterReminder = 85;
constexpr int kSaveAfterDesktop = 90;

LoadResult loadFailure(LoadOutcome outcome, std::string message = {})
{
    return LoadResult{outcome, std::move(message)};
}
SaveResult saveFailure(std::string message) { return SaveResult{SaveOutcome::Failed, std::move(message)}; }

}  // namespace

ConfigFile::ConfigFile(ConfigState& state, ConfigHost& host, platform::Desktop& desktop,
                       const platform::ProgramFiles& files, std::string applicationTitle)
    : state_(state),
      host_(host),
      desktop_(desktop),
      shell_(files),
      desktopSettings_(files, desktop),
      title_(std::move(applicationTitle))
{}

HostMessage ConfigFile::unknownVersionMessage(const std::string& name) const
{
    return HostMessage{HostMessageKind::Confirmation,
                       "\n" + name + " may not be a " + title_ + " file. Continue loading?\n",
                       kHostYes | kHostNo | kHostHelp, kHelpUnknownVersion, platform::Beep::Question};
}

HostMessage ConfigFile::otherVersionMessage(const std::string& name, const std::string& version) const
{
    return HostMessage{HostMessageKind::Information,
                       "\n" + name + " was created using Nuvolar version " + version +
                           "\n\nFeatures which are not available in " + title_ + " will be ignored.",
                       kHostOk | kHostHelp, kHelpOtherVersion, platform::Beep::Asterisk};
}

std::string ConfigFile::damagedMessage(const std::string& name) { return name + " is damaged or incomplete"; }

HostMessage ConfigFile::saveChangesMessage()
{
    return HostMessage{HostMessageKind::Confirmation, "\nCurrent configuration has changed. Save now?\n",
                       kHostYes | kHostNo | kHostCancel | kHostHelp, kHelpSaveChanges, std::nullopt};
}

ConfigFileDialog ConfigFile::loadDialog() const
{
    ConfigFileDialog dialog;
    dialog.title = "Load Config";
    dialog.helpContext = kHelpLoadDialog;
    dialog.fileMustExist = true;
    dialog.fileName = platform::cutToChars(state_.currentConfigFile, ConfigState::kMaxDialogFileChars);
    return dialog;
}

ConfigFileDialog ConfigFile::saveDialog() const
{
    ConfigFileDialog dialog;
    dialog.save = true;
    dialog.title = "Save Config";
    dialog.helpContext = kHelpSaveDialog;
    dialog.confirmOverwrite = true;
    dialog.fileName = platform::cutToChars(state_.currentConfigFile, ConfigState::kMaxDialogFileChars);
    return dialog;
}

LoadResult ConfigFile::load(const std::string& name) { return load(name, platform::resolveIgnoringCase(name)); }

LoadResult ConfigFile::load(const std::string& name, const std::filesystem::path& file, StartUpGroup startUp)
{
    host_.setBusyCursor(true);
    host_.showProgress(true, 0);
    // Nothing of a file that could not be read whole is taken: a shortened
    // text would load as a configuration with entries missing, and the next
    // save would write that back. A file whose check key does not match is
    // such a file too, cut short or changed behind the bar's back.
    platform::ProfileFile profile;
    std::string plainText;
    LoadResult result;
    if (const CopyResult read = readScrambledProfile(file, profile, &plainText); !read.ok())
        result = loadFailure(LoadOutcome::Failed, read.message);
    else if (checkAndRemoveCheckKey(plainText, profile) == CheckResult::Damaged)
        result = loadFailure(LoadOutcome::Damaged, damagedMessage(name));
    else
        result = readProfile(name, profile);
    // A file given a mode that lets others read the master password's
    // check value is closed to them, saved or not.
    if (result.loaded() && holdsMasterPassword(profile)) {
        if (const auto closed = platform::keepSecretPrivate(file); !closed.notice().empty())
            host_.tellNotice(closed.notice());
    }
    if (result.loaded() && synced_) synced_(file);
    return finishLoad(std::move(result), startUp);
}

LoadResult ConfigFile::loadProfile(const std::string& name, platform::ProfileFile profile, StartUpGroup startUp)
{
    host_.setBusyCursor(true);
    host_.showProgress(true, 0);
    return finishLoad(readProfile(name, profile), startUp);
}

LoadResult ConfigFile::finishLoad(LoadResult result, StartUpGroup startUp)
{
    if (!result.loaded()) {
        host_.setBusyCursor(false);
        host_.showProgress(false, 0);
        return result;
    }
    if (startUp == StartUpGroup::Launch) launchStartUpGroup();
    // A password an older file holds in plain text must not stay on disk:
    // marking the configuration changed makes the next save (the one on
    // exit included) write its check value instead.
    state_.configChanged = state_.masterPassword().isLegacyPlainText();
    host_.showProgress(false, 0);
    host_.setBusyCursor(false);
    return result;
}

// A load that stops leaves the version line and the change mark as it
// found them, as it leaves the rest of the state: the logon password's
// gate puts back the master password it tried, which is no change.
LoadResult ConfigFile::readProfile(const std::string& name, const platform::ProfileFile& profile)
{
    const VersionLine versionBefore = state_.versionLine;
    const bool changedBefore = state_.configChanged;
    const ConfigReader reader(profile);
    const auto stop = [&](LoadOutcome outcome, std::string message = {}) {
        state_.versionLine = versionBefore;
        state_.configChanged = changedBefore;
        return loadFailure(outcome, std::move(message));
    };

    state_.versionLine.current = false;
    if (checkVersion(reader, name) == Gate::Stop) return stop(LoadOutcome::NotLoaded);
    if (checkLogonPassword(reader) == Gate::Stop) return stop(LoadOutcome::PasswordRefused);
    // Checked before anything is applied, so a value that stops the load
    // leaves the state as it was rather than half loaded.
    if (const auto error = reader.conversionError()) return stop(LoadOutcome::ConversionError, *error);

    readMenu(reader);
    reader.readReminderAndAlarm(state_);
    host_.applyReminder(state_.reminderText(), state_.reminderColor());
    host_.applyAlarmMark(state_.isAlarmSet());
    host_.showProgress(true, kLoadAfterReminder);

    FontSpec font = state_.font();
    reader.readFont(font);
    state_.setFont(font);
    host_.applyFont(state_.font());
    readOptions(reader);
    applyDesktopAndLists(reader);
    return LoadResult{};
}

ConfigFile::Gate ConfigFile::checkVersion(const ConfigReader& reader, const std::string& name)
{
    const std::string version = reader.version();
    if (version.empty()) {
        if (host_.showMessage(unknownVersionMessage(name)) != HostAnswer::Yes) return Gate::Stop;
        state_.versionLine.caption = kVersionUnknown;
        return Gate::Continue;
    }
    state_.versionLine.caption = kVersionLinePrefix + version;
    if (version == keys::kCurrentVersion) state_.versionLine.current = true;
    if (version != keys::kCurrentVersion && version != keys::kOldVersion)
        host_.showMessage(otherVersionMessage(name, version));
    return Gate::Continue;
}

ConfigFile::Gate ConfigFile::checkLogonPassword(const ConfigReader& reader)
{
    if (!reader.logonPasswordRequired()) return Gate::Continue;
    // The password dialog checks the state's master password, so it holds
    // the file's value while the gate runs.
    const MasterPassword kept = state_.masterPassword();
    state_.setStoredMasterPassword(reader.passValue());
    if (host_.runLogonPasswordGate()) return Gate::Continue;
    state_.setStoredMasterPassword(kept.stored());
    return Gate::Stop;
}

void ConfigFile::readMenu(const ConfigReader& reader)
{
    reader.readGroupCaptions(state_.menu);
    for (int e = 0; e < MenuModel::kSlotsPerGroup; ++e) {
        host_.showProgress(true, kLoadSlotBase + 2 * e);
        for (int g = MenuModel::kStartUp; g <= MenuModel::kLastGroup; ++g) reader.readEntry(state_.menu, g, e);
    }
    for (int e = 0; e < MenuModel::kDesktopSlots; ++e) reader.readEntry(state_.menu, MenuModel::kDesktop, e);
    // A file edited by hand may skip slots; the menu shows the same entries
    // in the same order either way, and the setup dialog's operations need
    // them together.
    for (int g = 0; g < MenuModel::kGroupCount; ++g) state_.menu.closeGaps(g);
}

void ConfigFile::readOptions(const ConfigReader& reader)
{
    // In table order; "Session Shell" follows SYSTEM.INI as found at start-up.
    for (const OptionInfo& row : optionTable())
        state_.options.set(row.option, row.storedInFile ? reader.readOption(row.option) : state_.runsAsShell);
    host_.showProgress(true, 100);
}

void ConfigFile::applyDesktopAndLists(const ConfigReader& reader)
{
    const bool screenSaverActive = desktop_.screenSaverActive();
    state_.recordedScreenSaver = screenSaverActive;
    state_.setScreenSaverMark(reader.readScreenSaverMark(screenSaverActive));
    if (!state_.screenSaverMark()) desktop_.setScreenSaverActive(false);

    state_.recordedMouseSwap = desktop_.mouseButtonsSwapped();
    state_.setMouseSwapMark(reader.readMouseSwapMark());
    host_.applyDesktopMarks(state_.screenSaverMark(), state_.mouseSwapMark());
    desktop_.setMouseButtonsSwapped(state_.mouseSwapMark());

    state_.setWallpaperFile(reader.readWallpaper());
    if (!state_.wallpaperFile().empty())
        desktop_.setWallpaper(platform::resolveIgnoringCase(state_.wallpaperFile()).string());
    else if (!state_.options[Option::UseDefaultWallpaper])
        desktop_.setWallpaper("");
    desktopSettings_.repaintWholeDesktop();

    RunHistory history;
    reader.readRunHistory(history);
    state_.setRunHistory(std::move(history));
    host_.layOutBar(desktop_.screenSize().height);
    state_.setStoredMasterPassword(reader.passValue());
}

void ConfigFile::launchStartUpGroup()
{
    host_.setBarEnabled(false);
    for (int e = 0; e < MenuModel::kSlotsPerGroup; ++e) {
        const MenuEntry& entry = state_.menu.entry(MenuModel::kStartUp, e);
        if (entry.exists && !entry.commandLine.empty())
            host_.launchStartupEntry(entry.commandLine, entry.workingDirectory, entry.runMinimized);
    }
    host_.setBarEnabled(true);
}

SaveResult ConfigFile::save(const std::string& name)
{
    const std::filesystem::path file = platform::resolveIgnoringCase(name);
    const bool exists = platform::existsAsFile(file);
    if (exists && !state_.configChanged && state_.versionLine.current) return SaveResult{SaveOutcome::Skipped, {}};

    host_.setBusyCursor(true);
    host_.showProgress(true, 0);
    SaveResult result = writeFile(file, exists);
    if (!result.failed()) state_.configChanged = false;
    if (!result.failed() && synced_) synced_(file);
    if (!result.notice.empty()) host_.tellNotice(result.notice);
    host_.setBusyCursor(false);
    host_.showProgress(false, 0);
    return result;
}

SaveResult ConfigFile::writeFile(const std::filesystem::path& file, bool exists)
{
    platform::ProfileFile profile;
    if (exists) {
        // Without the old contents the keys this program does not know would
        // be lost; a file that cannot be read is not overwritten.
        if (const CopyResult read = readScrambledProfile(file, profile); !read.ok()) return saveFailure(read.message);
    }
    if (!state_.upgradeLegacyMasterPassword())
        return saveFailure("The master password's check value could not be computed.");

    writeAll(profile);
    shell_.sync(true, state_.options[Option::WindowsShell]);
    const CopyResult written = writeScrambledProfile(profile, file);
    if (!written.ok()) return saveFailure(written.message);
    return SaveResult{SaveOutcome::Saved, {}, written.notice};
}

std::string ConfigFile::savedText(const std::string& name)
{
    platform::ProfileFile profile;
    // A file that cannot be read gives what the state holds alone.
    if (!readScrambledProfile(platform::resolveIgnoringCase(name), profile).ok()) profile = platform::ProfileFile();
    (void)state_.upgradeLegacyMasterPassword();
    writeAll(profile);
    return profile.text();
}

// "Windows Shell" is applied to SYSTEM.INI by the save itself (writeFile),
// between the option keys and "&Use default wallpaper" in the documented
// order; SYSTEM.INI is a file of its own, so where it falls among the keys
// changes nothing that either file holds.
void ConfigFile::writeAll(platform::ProfileFile& profile)
{
    ConfigWriter writer(profile);
    writer.writeVersion();
    writer.writeGroupCaptions(state_.menu);
    for (int e = 0; e < MenuModel::kSlotsPerGroup; ++e) {
        host_.showProgress(true, kSaveSlotBase + 2 * e);
        for (int g = MenuModel::kStartUp; g <= MenuModel::kLastGroup; ++g) writer.writeEntry(state_.menu, g, e);
    }
    for (int e = 0; e < MenuModel::kDesktopSlots; ++e) writer.writeEntry(state_.menu, MenuModel::kDesktop, e);
    writer.writeReminderAlarmAndDesktop(state_);
    host_.showProgress(true, kSaveAfterDesktop);
    writer.writeFont(state_.font());
    if (state_.options[Option::SaveRunList]) writer.writeRunHistory(state_.runHistory());
    for (const OptionInfo& row : optionTable()) {
        if (row.option == Option::WindowsShell) break;
        writer.writeOption(row.option, state_.options[row.option]);
    }
    writer.writeOption(Option::UseDefaultWallpaper, state_.options[Option::UseDefaultWallpaper]);
    for (const OptionInfo& row : optionTable()) {
        if (isAddedOption(row.option)) writer.writeAddedOption(row.option, state_.options[row.option]);
    }
    host_.showProgress(true, 100);
    writer.writePass(state_.masterPassword());
    sealProfile(profile);
}

LoadResult ConfigFile::loadChosenFile()
{
    if (state_.configChanged) {
        switch (host_.showMessage(saveChangesMessage())) {
        case HostAnswer::Yes: {
            // Without a current file (the start-up load was refused) the
            // changes are saved where the user says. Loading over changes
            // that could not be saved would lose them.
            const SaveResult saved =
                state_.currentConfigFile.empty() ? saveToChosenFile() : save(state_.currentConfigFile);
            if (saved.failed()) return loadFailure(LoadOutcome::SaveFailed, saved.message);
            if (saved.outcome == SaveOutcome::Cancelled) return loadFailure(LoadOutcome::Cancelled);
            break;
        }
        case HostAnswer::No: state_.configChanged = false; break;
        default: return loadFailure(LoadOutcome::Cancelled);
        }
    }
    const auto chosen = host_.chooseConfigFile(loadDialog());
    if (!chosen) return loadFailure(LoadOutcome::Cancelled);
    // The chosen file becomes the current one only once it is loaded: the
    // exit saves into the current file, and a file whose load was refused
    // (not a configuration, its password not given) must never be written.
    const std::string name = platform::cutToChars(*chosen, ConfigState::kMaxTextChars);
    LoadResult result = load(name);
    if (result.loaded()) state_.currentConfigFile = name;
    return result;
}

SaveResult ConfigFile::saveToChosenFile()
{
    const auto chosen = host_.chooseConfigFile(saveDialog());
    if (!chosen) return SaveResult{SaveOutcome::Cancelled, {}};
    state_.currentConfigFile = platform::cutToChars(*chosen, ConfigState::kMaxTextChars);
    // An explicit save always writes, so the skip rule must not apply.
    state_.configChanged = true;
    return save(state_.currentConfigFile);
}

}  // namespace nuvolar::config
