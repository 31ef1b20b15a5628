/*
 * Checks a file name against the length limit and, when it is too long, shows a warning under the
 * caller's help context.
 */
#include "dialogs/FileNameLimit.h"

#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "platform/FileNames.h"

namespace nuvolar::dialogs {

bool fitsFileNameLimit(components::Prompts& prompts, const std::string& name, int helpContext)
{
    // Equal sizes mean the cut removed nothing, so a name exactly at the limit still fits.
    if (platform::cutToChars(name, config::ConfigState::kMaxDialogFileChars).size() == name.size()) {
        return true;
    }
    prompts.message({components::MessageKind::Warning,
                     "\nThe file name is longer than 79 characters:\n" + name +
                         "\nMove the file to a folder with a shorter name and choose it again.\n",
                     components::kOk,
                     helpContext,
                     {}});
    return false;
}

}  // namespace nuvolar::dialogs
