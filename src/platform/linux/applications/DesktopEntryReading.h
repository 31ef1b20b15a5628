#pragma once

#include "platform/linux/applications/ApplicationFolders.h"
#include "platform/linux/applications/IndexedApplication.h"
#include "platform/linux/applications/MessagesLocale.h"

#include <atomic>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace nuvolar::platform {

// One reading of the desktop entries in the applications folders, first
// folder first (ApplicationFolders.h), each with its subfolders, symbolic
// links followed and each folder read once. A file's desktop-file id is
// its path below its applications folder with "/" made "-"; the first file
// of an id wins whatever it says (a Hidden one hides the id), and later
// files of that id are not even opened. Only files named "*.desktop" are
// read, none larger than kMaxEntryBytes.
class DesktopEntryReading {
public:
    static constexpr std::size_t kMaxEntryBytes = 1024 * 1024;
    // How often a reading tells its progress.
    static constexpr int kProgressMs = 40;

    struct Result {
        std::vector<IndexedApplication> applications;  // in the order they were found
        std::vector<FolderStamp> folders;              // every folder looked at, the missing ones too
    };
    // What is read so far, for a reading that takes long.
    using Progress = std::function<void(const std::vector<IndexedApplication>&)>;

    // A reading ends early, with what it has, once `stop` is set.
    DesktopEntryReading(const MessagesLocale& locale, std::vector<std::string> desktops,
                        const std::atomic<bool>& stop);

    Result read(const std::vector<std::string>& folders, const Progress& progress = {});

private:
    struct FolderId {
        unsigned long device;
        unsigned long inode;
        bool operator==(const FolderId&) const = default;
    };
    struct FolderIdHash {
        std::size_t operator()(const FolderId& id) const { return id.device * 31u + id.inode; }
    };

    void readTree(int folder, const std::string& path, const std::string& idPrefix);
    void readEntry(int folder, const char* name, std::string id);
    bool enterFolder(int folder, const std::string& path);
    void tellProgress();

    const MessagesLocale& locale_;
    std::vector<std::string> desktops_;
    const std::atomic<bool>& stop_;
    Progress progress_;
    Result result_;
    std::unordered_set<std::string> ids_;
    std::unordered_set<FolderId, FolderIdHash> folders_;
    std::string buffer_;
    long long lastProgress_ = 0;
    int sinceClock_ = 0;
};

}  // namespace nuvolar::platform
