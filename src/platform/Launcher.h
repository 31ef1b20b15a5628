#pragma once

#include <string>
#include <utility>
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

// What a launch request came to: a code of 32 or more when it started, else
// the classic loader's code, with the system's own reason (the text strerror
// gives for the failure's errno) and what failed when that is not the
// program the request named.
struct LaunchResult {
    enum class Failed {
        Program,        // the request's program or document
        Directory,      // its working directory, `failedName`
        OpeningProgram  // `failedName`, the program that opens the document
    };

    // A bare code converts, for the services and fakes that give no reason.
    LaunchResult(int resultCode = launch_error::kFirstSuccess, std::string why = {}, Failed what = Failed::Program,
                 std::string whatName = {})
        : code(resultCode), reason(std::move(why)), failed(what), failedName(std::move(whatName))
    {}

    bool started() const { return code >= launch_error::kFirstSuccess; }

    int code;
    std::string reason;  // empty: none known
    Failed failed;
    std::string failedName;
};

// Starts a program or opens a document by its association.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual LaunchResult shellExecute(const LaunchRequest& request) = 0;
};

}  // namespace nuvolar::platform
