#pragma once

#include "platform/InstalledApplications.h"
#include "platform/linux/applications/FolderWatch.h"
#include "platform/linux/applications/IndexedApplication.h"
#include "platform/linux/applications/MessagesLocale.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace nuvolar::platform {

class ProgramFiles;
struct IndexCacheKey;

// The desktop's installed applications, read by our own reader of the
// freedesktop desktop entries (DesktopEntryReading, DesktopEntryRules) on a
// thread of the index's, kept up to date by inotify on the folders
// (FolderWatch), and cached in the program's cache folder so that a later
// start reads one file. One index serves the whole program: the Run
// dialog, the import, the icons, the first-start menu.
//
// The list is in the order of the applications' names, ignoring case; an
// application shows when its entry does (DesktopEntryRules.h) and its
// TryExec and Exec programs are installed, checked at every reading and at
// every start from the cache.
//
// The cache ("applications.cache") is valid for one locale, desktop and
// set of folders, and for as long as every folder read, subfolders too,
// has the modification time it had when read; anything else, a damaged
// file too, is ignored and the folders are read and the cache written anew
// (atomically, private to the user). A desktop entry rewritten in place
// while no bar runs leaves its folder's time as it was, and is seen at the
// next change of that folder.
class ApplicationIndex : public InstalledApplications {
public:
    struct Settings {
        std::vector<std::string> folders;  // the applications folders, most important first
        MessagesLocale locale{"C"};
        std::vector<std::string> desktops;      // $XDG_CURRENT_DESKTOP's names
        std::optional<std::string> searchPath;  // $PATH; none: unset
        const ProgramFiles* files = nullptr;    // whose cache folder keeps the cache; none: no cache

        // Everything as the environment says, the cache in `files`' folder.
        static Settings fromEnvironment(const ProgramFiles& files);
    };
    static constexpr const char* kCacheFileName = "applications.cache";

    explicit ApplicationIndex(Settings settings);
    // Stops the reading and the watching, and waits for the index's thread.
    ~ApplicationIndex() override;
    ApplicationIndex(const ApplicationIndex&) = delete;
    ApplicationIndex& operator=(const ApplicationIndex&) = delete;

    // Starts the index's thread: the cache or the folders are read, and the
    // folders watched from then on. The other calls start it too.
    void start();

    std::vector<InstalledApplication> list() override;
    std::shared_ptr<const InstalledApplicationList> snapshot() override;
    bool isComplete() override;
    Subscription watch(std::function<void()> changed) override;

    // The list once the first reading is done (or the index stops); waits
    // for it, so never on the GUI thread.
    std::shared_ptr<const InstalledApplicationList> completeSnapshot();

    std::filesystem::path cacheFile() const;

private:
    void run();
    bool readCache();
    void readFolders(bool first);
    void writeCache(const std::string& bytes) const;
    IndexCacheKey cacheKey() const;
    void publish(IndexedApplications indexed, bool complete);
    void notifyListeners();
    bool partsWanted() const;

    const Settings settings_;
    std::once_flag started_;
    std::atomic<bool> stopping_ = false;
    // Someone took the list before the first reading was done.
    std::atomic<bool> partsAsked_ = false;
    FolderWatch folderWatch_;

    mutable std::mutex mutex_;
    std::condition_variable completed_;
    std::shared_ptr<const InstalledApplicationList> current_;
    bool complete_ = false;

    // Shared with the subscriptions, which may outlive the index.
    struct Listeners;
    std::shared_ptr<Listeners> listeners_;
    // Joined by the destructor, before any other member goes.
    std::thread thread_;
};

}  // namespace nuvolar::platform
