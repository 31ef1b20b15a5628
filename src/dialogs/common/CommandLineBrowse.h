#pragma once

#include "components/Prompts.h"

#include <string>
#include <string_view>

namespace nuvolar::dialogs {

// The file dialog that browses for a command line (the Run dialog's
// "&Browse..." and the setup dialog's "&B"): programs first, then help
// files, documents and all files.
components::FileDialogSpec commandLineBrowseRequest(std::string title, int helpContext,
                                                    std::string initialDirectory = {});

// The folder part of a command line or file name: the text up to and including its last
// "/", empty when it has none. Arguments after the program are not looked
// at, so "/usr/bin/xterm -e top" gives "/usr/bin/".
std::string folderPartOf(std::string_view commandLine);

}  // namespace nuvolar::dialogs
