#pragma once

#include <string>

namespace nuvolar::components {
class Prompts;
}

namespace nuvolar::dialogs {

// The AutoLoad and wallpaper names are kept to 79 characters, as the file
// dialogs of the configuration format held them; a longer name would be cut
// at the next load and then name another file. True when `name` fits; else
// the user is told and false returned.
bool fitsFileNameLimit(components::Prompts& prompts, const std::string& name, int helpContext);

}  // namespace nuvolar::dialogs
