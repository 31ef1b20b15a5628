/*
 * Passes help requests to a viewer window that the first request builds and later ones reuse.
 */
#include "app/commands/LazyHelpViewer.h"

#include "components/help/HelpViewerWindow.h"

namespace nuvolar::app {

LazyHelpViewer::LazyHelpViewer() = default;

// Defined here because unique_ptr can delete the window only where its type is complete.
LazyHelpViewer::~LazyHelpViewer() = default;

components::HelpViewerWindow& LazyHelpViewer::window()
{
    if (!window_) window_ = std::make_unique<components::HelpViewerWindow>();
    return *window_;
}

void LazyHelpViewer::showContext(const std::string& helpFile, int context) { window().showContext(helpFile, context); }

void LazyHelpViewer::showContents(const std::string& helpFile) { window().showContents(helpFile); }

}  // namespace nuvolar::app
