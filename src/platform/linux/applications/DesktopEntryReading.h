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
//
// The folders are listed first, in order, which settles each id's file;
// those files are then read and parsed by several threads at once when
// there are many (`threads`), each taking the next batch of them.
class DesktopEntryReading {
public:
    static constexpr std::size_t kMaxEntryBytes = 1024 * 1024;
    // How often a reading tells its progress, to whoever wants it.
    static constexpr int kProgressMs = 40;

    struct Result {
        std::vector<IndexedApplication> applications;  // in no particular order
        std::vector<FolderStamp> folders;              // every folder looked at, the missing ones too
    };
    // What is read so far, for a reading that takes long; `wanted` says
    // whether anybody is waiting for it now (gathering it costs).
    struct Progress {
        std::function<bool()> wanted;
        std::function<void(const std::vector<IndexedApplication>&)> tell;
    };

    // A reading ends early, with what it has, once `stop` is set.
    DesktopEntryReading(const MessagesLocale& locale, std::vector<std::string> desktops, const std::atomic<bool>& stop,
                        int threads = defaultThreads());
    ~DesktopEntryReading();
    DesktopEntryReading(const DesktopEntryReading&) = delete;
    DesktopEntryReading& operator=(const DesktopEntryReading&) = delete;

    Result read(const std::vector<std::string>& folders, const Progress& progress = {});

    // The processor's threads, at most 4: the reading is mostly the
    // kernel's opening of files, which more threads do not make faster.
    static int defaultThreads();

private:
    struct FolderId {
        unsigned long device;
        unsigned long inode;
        bool operator==(const FolderId&) const = default;
    };
    struct FolderIdHash {
        std::size_t operator()(const FolderId& id) const { return id.device * 31u + id.inode; }
    };
    // An entry file that wins its id, to be read.
    struct EntryFile {
        int folder;
        std::string name;
        std::string id;
    };
    class Batches;

    void listTree(int folder, const std::string& path, const std::string& idPrefix);
    bool enterFolder(int folder, const std::string& path);
    void readEntries(const Progress& progress);
    void readBatch(std::size_t first, std::size_t end, std::string& buffer,
                   std::vector<IndexedApplication>& applications) const;
    void closeFolders();

    const MessagesLocale& locale_;
    std::vector<std::string> desktops_;
    const std::atomic<bool>& stop_;
    const int threads_;
    Result result_;
    std::vector<EntryFile> files_;
    std::vector<int> openFolders_;
    std::unordered_set<std::string> ids_;
    std::unordered_set<FolderId, FolderIdHash> folderIds_;
};

}  // namespace nuvolar::platform
