#pragma once

#include <string>

namespace nuvolar::components {

// The bar's one way of starting programs and opening documents (with the
// status texts, the search retry and the error messages); the dialogs reach
// it through this interface.
class EntryLauncher {
public:
    virtual ~EntryLauncher() = default;
    virtual void launch(const std::string& commandLine, const std::string& workingDirectory, bool runMinimized,
                        bool search) = 0;
};

}  // namespace nuvolar::components
