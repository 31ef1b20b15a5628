#include "config/ConfigState.h"

namespace nuvolar::config {

ConfigState::ConfigState(std::string helpFile, platform::PasswordHashing& passwordHashing)
    : masterPassword(passwordHashing), helpFile_(std::move(helpFile))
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

}  // namespace nuvolar::config
