/*
 * Cuts the search path into folders once, then answers from a map and looks at the disk only for a
 * name not asked before. A program installed or removed after its first answer goes unnoticed by
 * the same object.
 */
#include "platform/linux/applications/ProgramPresence.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace nuvolar::platform {
namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat status {};
    // The type is checked because access() also grants X_OK on a folder that may be entered.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

ProgramPresence::ProgramPresence(const char* searchPath)
{
    std::string_view path = searchPath != nullptr ? searchPath : "/bin:/usr/bin";
    while (!path.empty()) {
        const std::size_t colon = path.find(':');
        // An empty part would be the working directory, which is nothing a
        // menu's programs depend on.
        if (colon != 0) folders_.emplace_back(path.substr(0, colon));
        // The last part has no colon: npos + 1 would wrap to 0, remove nothing and loop forever.
        path.remove_prefix(colon == std::string_view::npos ? path.size() : colon + 1);
    }
}

bool ProgramPresence::isInstalled(const std::string& program)
{
    if (program.empty()) return false;
    const auto known = known_.find(program);
    if (known != known_.end()) return known->second;
    const bool installed = look(program);
    // Absence is kept as well, sparing another walk through the folders.
    known_.emplace(program, installed);
    return installed;
}

bool ProgramPresence::look(const std::string& program) const
{
    if (program.find('/') != std::string::npos) return isExecutableFile(program);
    for (const std::string& folder : folders_) {
        if (isExecutableFile(folder + '/' + program)) return true;
    }
    return false;
}

}  // namespace nuvolar::platform
