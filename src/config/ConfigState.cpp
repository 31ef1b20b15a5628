#include "config/ConfigState.h"

namespace nuvolar::config {

ConfigState::ConfigState(std::string helpFile, platform::PasswordHashing& passwordHashing)
    : helpFile_(std::move(helpFile)), masterPassword_(passwordHashing)
{
    menu.resetToNewBar(helpFile_);
    // Every edit of the menu is a change of the configuration, whoever made
    // it; a load clears the flag when it is done. A click on any switch is a
    // change too; switches that program code sets (a load) are not.
    menuEdits_ = menu.subscribe([this](const MenuChange&) { configChanged = true; });
    userClicks_ = options.subscribe([this](const OptionChange& change) {
        if (change.byUser && change.kind == OptionChange::Kind::Checked) configChanged = true;
    });
}

void ConfigState::setReminderText(std::string text) { change(reminderText_, std::move(text)); }
void ConfigState::setReminderColor(std::uint32_t color) { change(reminderColor_, color); }
void ConfigState::setAlarmSet(bool on) { change(alarmSet_, on); }
void ConfigState::setAlarmTime(const TimeOfDay& time) { change(alarmTime_, time); }
void ConfigState::setAlarmMessage(std::string message) { change(alarmMessage_, std::move(message)); }
void ConfigState::setFont(const FontSpec& font) { change(font_, font); }
void ConfigState::setScreenSaverMark(bool on) { change(screenSaverMark_, on); }
void ConfigState::setMouseSwapMark(bool on) { change(mouseSwapMark_, on); }
void ConfigState::setWallpaperFile(std::string file) { change(wallpaperFile_, std::move(file)); }
void ConfigState::chooseAutoLoadFile(std::string file) { change(autoLoadFile_, std::move(file)); }

void ConfigState::addToRunHistory(std::string_view command) { runHistoryEdited(runHistory_.add(command)); }

void ConfigState::clearRunHistory()
{
    const bool changed = !runHistory_.empty();
    runHistory_.clear();
    runHistoryEdited(changed);
}

void ConfigState::setRunHistory(RunHistory history)
{
    const bool changed = history != runHistory_;
    runHistory_ = std::move(history);
    runHistoryEdited(changed);
}

void ConfigState::runHistoryEdited(bool changed)
{
    if (changed && options[Option::SaveRunList]) configChanged = true;
}

bool ConfigState::setMasterPassword(std::string_view plain)
{
    if (plain.empty() ? !masterPassword_.isSet() : masterPassword_.matches(plain)) return true;
    if (!masterPassword_.set(plain)) return false;
    configChanged = true;
    return true;
}

void ConfigState::setStoredMasterPassword(std::string_view value)
{
    if (masterPassword_.stored() == value) return;
    masterPassword_.setStored(value);
    configChanged = true;
}

bool ConfigState::upgradeLegacyMasterPassword()
{
    const bool legacy = masterPassword_.isLegacyPlainText();
    const bool upgraded = masterPassword_.upgradeLegacyPlainText();
    if (legacy && upgraded) configChanged = true;
    return upgraded;
}

}  // namespace nuvolar::config
