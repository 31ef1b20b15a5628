/*
 * Vets a file picked in the file dialog, so that a name over the configuration's length limit
 * never reaches the caller. The chooser fills in the caller's request, runs the dialog and passes
 * the result through the length check, which tells the user itself when it refuses.
 */
#include "dialogs/common/ChosenFile.h"

#include "config/ConfigState.h"
#include "dialogs/common/CommandLineBrowse.h"
#include "platform/FileNames.h"

#include <utility>

namespace nuvolar::dialogs {

bool fitsFileNameLimit(components::Prompts& prompts, const std::string& name, int helpContext)
{
    // The limit counts characters while size() counts bytes, so the name is cut and the sizes
    // compared: equal sizes mean nothing was cut off.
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

std::optional<std::string> chooseExistingFile(components::Prompts& prompts, components::FileDialogSpec request,
                                              const std::string& current)
{
    request.fileName = current;
    request.initialDirectory = folderPartOf(current);
    request.pathMustExist = true;
    request.fileMustExist = true;
    std::optional<std::string> chosen = prompts.openFile(request);
    // Cancelling is tested first, since there is no name to measure then. Both cases return
    // nothing, but only the long name brings up a message.
    if (!chosen || !fitsFileNameLimit(prompts, *chosen, request.helpContext)) {
        return std::nullopt;
    }
    return chosen;
}

}  // namespace nuvolar::dialogs
