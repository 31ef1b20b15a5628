/*
 * Turns the values of the XDG variables into an ordered list of "applications" folders, and stamps
 * folders so that a later look can tell whether they changed. The home folder and the system
 * folders go through one helper, which keeps the first of equal paths and so their precedence.
 */
#include "platform/linux/applications/ApplicationFolders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace nuvolar::platform {
namespace {

void addFolder(std::vector<std::string>& folders, std::string_view dataFolder)
{
    if (dataFolder.empty() || dataFolder.front() != '/') return;
    while (dataFolder.size() > 1 && dataFolder.back() == '/') dataFolder.remove_suffix(1);
    // With the trailing slashes gone, "/usr/share/" and "/usr/share" both give
    // "/usr/share/applications" and count as one; "/" gives "/applications".
    std::string folder = std::string(dataFolder) + (dataFolder == "/" ? "" : "/") + "applications";
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
}

std::string_view valueOr(const char* value, std::string_view fallback)
{
    return value != nullptr && *value != '\0' ? std::string_view(value) : fallback;
}

}  // namespace

std::vector<std::string> applicationFolders(const char* dataHome, const char* home, const char* dataDirs)
{
    std::vector<std::string> folders;
    // A relative value counts as unset here, so the default under `home` is used instead.
    if (dataHome != nullptr && *dataHome == '/') {
        addFolder(folders, dataHome);
    } else if (home != nullptr && *home != '\0') {
        addFolder(folders, std::string(home) + "/.local/share");
    }
    std::string_view dirs = valueOr(dataDirs, "/usr/local/share/:/usr/share/");
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        addFolder(folders, dirs.substr(0, colon));
        // The last name has no colon after it: npos + 1 would be 0, and the loop would never end.
        dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    }
    return folders;
}

std::vector<std::string> applicationFoldersFromEnvironment()
{
    return applicationFolders(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), std::getenv("XDG_DATA_DIRS"));
}

FolderStamp stampOf(const std::string& path)
{
    struct stat status {};
    // A path that cannot be read or is no folder gets zero times, so two such stamps are equal.
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return {path, false, 0, 0};
    return {path, true, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

bool stampsHold(const std::vector<FolderStamp>& stamps)
{
    return std::all_of(stamps.begin(), stamps.end(),
                       [](const FolderStamp& stamp) { return stampOf(stamp.path) == stamp; });
}

}  // namespace nuvolar::platform
