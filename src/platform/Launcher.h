#pragma once

#include <string>
#include <vector>

namespace nuvolar::platform {

enum class ShowMode { Normal, Minimized };

struct LaunchRequest {
    std::string program;     // a path, a bare name, or a document
    std::string parameters;  // split like a shell splits words, never expanded
    std::string directory;   // made current for the new program; empty = ours
    ShowMode show = ShowMode::Normal;
    std::vector<std::string> environment;  // "NAME=value" set for the new program on top of ours
};

// The classic loader's failure codes that the launch service maps onto.
namespace launch_error {
constexpr int kOutOfMemory = 8;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kInvalidExecutable = 11;
constexpr int kNoAssociation = 31;
constexpr int kFirstSuccess = 32;
}  // namespace launch_error

// Starts a program or opens a document by its association. Returns a value
// of 32 or more on success, a classic error code below 32 on failure.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual int shellExecute(const LaunchRequest& request) = 0;
};

}  // namespace nuvolar::platform
