#pragma once

#include <string>

namespace nuvolar::platform {

// Shows the program's help file: at a help context (a topic number), or at
// its contents. One viewer window at a time, brought forward when open.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContext(const std::string& helpFile, int context) = 0;
    virtual void showContents(const std::string& helpFile) = 0;
};

}  // namespace nuvolar::platform
