#pragma once

#include <string>

namespace nuvolar::platform {

// One program of a program group, as the desktop's installed applications
// describe it. Texts are as the desktop gives them: a title may hold
// quotes and commas, a working directory commas.
struct ProgramItem {
    std::string title;
    std::string commandLine;       // as the launcher runs it
    std::string workingDirectory;  // empty: none given
    std::string iconFile;          // an icon theme name or an image file; empty: none

    bool operator==(const ProgramItem&) const = default;
};

}  // namespace nuvolar::platform
