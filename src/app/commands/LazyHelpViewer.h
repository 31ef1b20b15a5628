#pragma once

#include "platform/HelpViewer.h"

#include <memory>

namespace nuvolar::components {
class HelpViewerWindow;
}

namespace nuvolar::app {

// The help viewer window, built when help is first asked for. The bar's
// first showing needs no help, and the viewer's many controls would
// otherwise be built on every start.
class LazyHelpViewer : public platform::HelpViewer {
public:
    LazyHelpViewer();
    ~LazyHelpViewer() override;
    LazyHelpViewer(const LazyHelpViewer&) = delete;
    LazyHelpViewer& operator=(const LazyHelpViewer&) = delete;

    void showContext(const std::string& helpFile, int context) override;
    void showContents(const std::string& helpFile) override;

    bool built() const { return window_ != nullptr; }

private:
    components::HelpViewerWindow& window();

    std::unique_ptr<components::HelpViewerWindow> window_;
};

}  // namespace nuvolar::app
