#include "config/ConfigState.h"

namespace nuvolar::config {

ConfigState::ConfigState(std::string helpFile, platform::PasswordHashing& passwordHashing)
    : masterPassword(passwordHashing), helpFile_(std::move(helpFile))
{
    menu.resetToNewBar(helpFile_);
    // A click on any switch is a change of the configuration; switches that
    // program code sets (a load) are not.
    userClicks_ = options.subscribe([this](const OptionChange& change) {
        if (change.byUser && change.kind == OptionChange::Kind::Checked) configChanged = true;
    });
}

void ConfigState::resetToNewBar()
{
    menu.resetToNewBar(helpFile_);
    options.resetToNewBar();
    reminderText.clear();
    reminderColor = colors::clYellow;
    alarmSet = false;
    alarmTime = TimeOfDay{};
    alarmMessage.clear();
    font = FontSpec{};
    screenSaverMark = true;
    mouseSwapMark = false;
    recordedMouseSwap.reset();
    wallpaperFile.clear();
    runHistory.clear();
    masterPassword.clear();
}

}  // namespace nuvolar::config
