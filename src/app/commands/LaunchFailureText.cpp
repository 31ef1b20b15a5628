#include "app/commands/LaunchFailureText.h"

namespace nuvolar::app {

namespace {

using Failed = platform::LaunchResult::Failed;

struct FailureVerb {
    int code;
    const char* verb;
};

// What the classic codes that the platform maps its failures onto say was
// wrong: nothing there, or nothing that opens it; every other code means
// the program is there and did not start.
constexpr const char* kFindVerb = "Cannot find";
constexpr FailureVerb kVerbs[] = {
    {platform::launch_error::kFileNotFound, kFindVerb},
    {platform::launch_error::kPathNotFound, kFindVerb},
    {platform::launch_error::kNoAssociation, "Cannot open"},
};
constexpr const char* kOtherVerb = "Cannot start";
constexpr const char* kDirectoryWords = "the working directory ";

std::string verbFor(const platform::LaunchResult& result)
{
    for (const FailureVerb& row : kVerbs) {
        // A program that opens a document is started, never opened itself.
        const bool opens = row.code == platform::launch_error::kNoAssociation;
        if (row.code == result.code && !(opens && result.failed == Failed::OpeningProgram)) return row.verb;
    }
    return kOtherVerb;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

std::string launchFailureText(const std::string& program, const platform::LaunchResult& result)
{
    std::string text = verbFor(result) + " ";
    switch (result.failed) {
    case Failed::Program: text += quoted(program); break;
    case Failed::Directory: text += kDirectoryWords + quoted(result.failedName); break;
    case Failed::OpeningProgram: text += quoted(result.failedName) + ", which opens " + quoted(program); break;
    }
    if (!result.reason.empty()) text += ": " + result.reason;
    return text;
}

}  // namespace nuvolar::app
