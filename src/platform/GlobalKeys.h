#pragma once

#include <functional>

namespace nuvolar::platform {

// The bar's keys that work from any program: the Super key alone opens or
// closes the Start menu, Super+R opens the Run dialog.
enum class GlobalKey { StartMenu, RunDialog };

struct GlobalKeyPress {
    GlobalKey key = GlobalKey::StartMenu;
    // Some program held the whole keyboard when the key came (a screen
    // locker, another program's open menu, or one of the bar's own menus):
    // a key meant for that program must not open anything of the bar's.
    bool keyboardHeld = false;
};

// Watches the whole desktop for the global keys. A key that another program
// already holds stays with it: the service says so on standard error and
// goes on with the others.
class GlobalKeys {
public:
    using Handler = std::function<void(const GlobalKeyPress&)>;

    virtual ~GlobalKeys() = default;

    // From now on `handler` runs in the event loop for every global key.
    virtual void watch(Handler handler) = 0;
};

}  // namespace nuvolar::platform
