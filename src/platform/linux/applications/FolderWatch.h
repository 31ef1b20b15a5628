#pragma once

#include "platform/linux/applications/ApplicationFolders.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace nuvolar::platform {

// Watches the folders a reading of the index looked at (inotify) for what
// changes its result: a desktop entry added, rewritten or removed, a
// subfolder added or removed, a watched folder gone. For a folder that is
// not there, the nearest folder above it that is there is watched for the
// next part of its path, so a folder made later (a user's first
// ~/.local/share/applications) counts too.
//
// One thread waits (waitForChange); stop() may come from any other.
class FolderWatch {
public:
    // Changes that follow each other within this time are taken as one (an
    // installation writes many files), up to kLongestWaitMs in all.
    static constexpr int kQuietMs = 50;
    static constexpr int kLongestWaitMs = 1000;

    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Watches these folders from now on, and no others. False when inotify
    // is not to be had: nothing is watched then.
    bool watch(const std::vector<FolderStamp>& folders);
    // Waits for a change that matters, or for stop(): true for a change,
    // false once stopped (or without inotify).
    bool waitForChange();
    void stop();

private:
    struct Watched {
        bool tree = false;              // a folder read: its entries and subfolders count
        std::set<std::string> awaited;  // names of missing folders to be made here
    };

    void add(const std::string& path, bool tree, const std::string& awaited);
    void watchMissing(const std::string& path);
    bool takeEvents();
    bool matters(int descriptor, unsigned mask, const char* name) const;
    // 1: inotify has events; 0: the time passed; -1: stopped.
    int poll(int timeoutMs) const;

    int inotify_ = -1;
    int stopEvent_ = -1;
    std::map<int, Watched> watched_;
};

}  // namespace nuvolar::platform
