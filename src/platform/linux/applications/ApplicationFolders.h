#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nuvolar::platform {

// The folders desktop entries are read from, most important first (the XDG
// Base Directory Specification): "applications" in $XDG_DATA_HOME (default
// ~/.local/share), then in each folder of $XDG_DATA_DIRS (default
// /usr/local/share:/usr/share). A relative folder is left out, as the
// specification asks, and so is a folder named twice.
std::vector<std::string> applicationFolders(const char* dataHome, const char* home, const char* dataDirs);
std::vector<std::string> applicationFoldersFromEnvironment();

// A folder as a reading found it: its modification time, or that it was
// not there. A folder whose stamp still holds has the same entries.
struct FolderStamp {
    std::string path;
    bool exists = false;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    bool operator==(const FolderStamp&) const = default;
};

FolderStamp stampOf(const std::string& path);
// True when each folder is as its stamp says.
bool stampsHold(const std::vector<FolderStamp>& stamps);

}  // namespace nuvolar::platform
