#pragma once

#include "components/EntryLauncher.h"

#include <functional>

namespace nuvolar::app {

// The bar's launcher with one piece of preparation that must have run
// before the first program starts, and need not run before then: it runs
// once, at the first launch or when prepareNow() is called, whichever comes
// first.
class PreparedLauncher : public components::EntryLauncher {
public:
    PreparedLauncher(components::EntryLauncher& launcher, std::function<void()> prepare);

    void launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                bool search) override;
    void launchApplication(const components::ApplicationLaunch& application) override;

    void prepareNow();
    bool prepared() const { return !prepare_; }

private:
    components::EntryLauncher& launcher_;
    std::function<void()> prepare_;
};

}  // namespace nuvolar::app
