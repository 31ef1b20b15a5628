#pragma once

#include "components/Prompts.h"

#include <optional>
#include <string>

namespace nuvolar::dialogs {

// The AutoLoad and wallpaper names are kept to 79 characters, as the file
// dialogs of the configuration format held them; a longer name would be cut
// at the next load and then name another file. True when `name` fits; else
// the user is told and false returned.
bool fitsFileNameLimit(components::Prompts& prompts, const std::string& name, int helpContext);

// An existing file chosen in the file dialog `request` (title, filter,
// default extension and help context set), which opens at `current` and its
// folder; nothing when the user cancels or picks a name that is too long.
std::optional<std::string> chooseExistingFile(components::Prompts& prompts, components::FileDialogSpec request,
                                              const std::string& current);

}  // namespace nuvolar::dialogs
