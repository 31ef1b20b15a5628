#pragma once

namespace nuvolar::components {
class Prompts;
}
namespace nuvolar::platform {
class Desktop;
}

namespace nuvolar::dialogs {

// The bar's "&About..." command: a new about box for each showing, shown
// modally and freed afterwards.
class AboutCommand {
public:
    AboutCommand(platform::Desktop& desktop, components::Prompts& prompts);

    void open();

private:
    platform::Desktop& desktop_;
    components::Prompts& prompts_;
};

}  // namespace nuvolar::dialogs
