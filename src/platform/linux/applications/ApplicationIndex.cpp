/*
 * Keeps the list of installed applications, renewed by one background thread and handed to other
 * threads as shared snapshots that are replaced, not changed. The thread begins with the cache if
 * its key and folder stamps fit, otherwise with the folders, and reads the folders again after
 * each change the watch reports. Both ways end in publish, which drops applications whose programs
 * are missing, swaps the list under mutex_ and tells the listeners. The listeners have a mutex of
 * their own.
 */
#include "platform/linux/applications/ApplicationIndex.h"

#include "platform/AtomicFile.h"
#include "platform/FileNames.h"
#include "platform/ProgramFiles.h"
#include "platform/linux/DesktopApplications.h"
#include "platform/linux/applications/ApplicationFolders.h"
#include "platform/linux/applications/DesktopEntryReading.h"
#include "platform/linux/applications/IndexCacheFormat.h"
#include "platform/linux/applications/ProgramPresence.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string_view>
#include <tuple>
#include <utility>

namespace nuvolar::platform {

struct ApplicationIndex::Listeners {
    // Recursive: a listener may end its own subscription, or another's.
    std::recursive_mutex mutex;
    // Shared pointers, so that a function stays alive through its own call even when that call
    // erases it from the map.
    std::map<int, std::shared_ptr<const std::function<void()>>> byId;
    int nextId = 1;
};

namespace {

// A folder changed while it was read is read again, this often at most.
constexpr int kReadings = 3;

std::vector<std::string> desktopsOf(const char* currentDesktop)
{
    std::vector<std::string> desktops;
    std::string_view names = currentDesktop != nullptr ? currentDesktop : "";
    while (!names.empty()) {
        const std::size_t colon = names.find(':');
        // Empty names are left out: "ubuntu::GNOME" gives "ubuntu", then skips the colon at 0,
        // then gives "GNOME".
        if (colon != 0) desktops.emplace_back(names.substr(0, colon));
        names.remove_prefix(colon == std::string_view::npos ? names.size() : colon + 1);
    }
    return desktops;
}

// The index's order: by title ignoring case, then by command line and id,
// so that every reading lists the same applications the same way.
void sortForMenu(std::vector<IndexedApplication>& applications)
{
    // The titles are worked out once here, as the comparison below runs many times for each
    // application.
    std::vector<std::string> titles;
    titles.reserve(applications.size());
    for (const IndexedApplication& each : applications) titles.push_back(asciiLower(itemTitle(each.application.name)));
    // Positions are sorted rather than the applications, so that titles[a] keeps belonging to
    // applications[a]: titles "b", "a" turn the order 0, 1 into 1, 0.
    std::vector<std::size_t> order(applications.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const InstalledApplication& left = applications[a].application;
        const InstalledApplication& right = applications[b].application;
        return std::tie(titles[a], left.commandLine, left.id) < std::tie(titles[b], right.commandLine, right.id);
    });
    std::vector<IndexedApplication> sorted;
    sorted.reserve(applications.size());
    for (std::size_t index : order) sorted.push_back(std::move(applications[index]));
    applications = std::move(sorted);
}

}  // namespace

ApplicationIndex::Settings ApplicationIndex::Settings::fromEnvironment(const ProgramFiles& files)
{
    Settings settings;
    settings.folders = applicationFoldersFromEnvironment();
    settings.locale = MessagesLocale::fromEnvironment();
    settings.desktops = desktopsOf(std::getenv("XDG_CURRENT_DESKTOP"));
    // An unset PATH stays apart from an empty one: publish passes null for the first and "" for
    // the second.
    if (const char* path = std::getenv("PATH")) settings.searchPath = path;
    settings.files = &files;
    return settings;
}

ApplicationIndex::ApplicationIndex(Settings settings)
    : settings_(std::move(settings)),
      current_(std::make_shared<const InstalledApplicationList>()),
      listeners_(std::make_shared<Listeners>())
{}

ApplicationIndex::~ApplicationIndex()
{
    // Set before the watch is stopped, so that the thread, woken from its wait, sees it and leaves
    // its loop.
    stopping_ = true;
    folderWatch_.stop();
    {
        // Under the lock, the notification cannot fall between a waiter's check of stopping_ and
        // its going to sleep, where it would be lost.
        const std::lock_guard lock(mutex_);
        completed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
}

void ApplicationIndex::start()
{
    // Several threads may get here at once; the flag lets only the first make the thread.
    std::call_once(started_, [this] { thread_ = std::thread([this] { run(); }); });
}

std::vector<InstalledApplication> ApplicationIndex::list() { return *snapshot(); }

std::shared_ptr<const InstalledApplicationList> ApplicationIndex::snapshot()
{
    start();
    const std::lock_guard lock(mutex_);
    // Tells the first reading that someone would use an unfinished list; readFolders then
    // publishes parts.
    if (!complete_) partsAsked_ = true;
    return current_;
}

bool ApplicationIndex::isComplete()
{
    start();
    const std::lock_guard lock(mutex_);
    return complete_;
}

std::shared_ptr<const InstalledApplicationList> ApplicationIndex::completeSnapshot()
{
    start();
    std::unique_lock lock(mutex_);
    // Unfinished lists notify too, and the condition sends the waiter back to sleep. When the
    // index stops first, what comes back may be empty or a part.
    completed_.wait(lock, [this] { return complete_ || stopping_; });
    return current_;
}

Subscription ApplicationIndex::watch(std::function<void()> changed)
{
    int id = 0;
    {
        const std::lock_guard lock(listeners_->mutex);
        id = listeners_->nextId++;
        listeners_->byId.emplace(id, std::make_shared<const std::function<void()>>(std::move(changed)));
    }
    // The listener is in before the thread starts, so the first list cannot go out without it
    // being told.
    start();
    // Once the index is gone the weak pointer gives nothing, and ending the subscription does
    // nothing.
    return Subscription([weak = std::weak_ptr<Listeners>(listeners_), id] {
        if (const std::shared_ptr<Listeners> listeners = weak.lock()) {
            const std::lock_guard lock(listeners->mutex);
            listeners->byId.erase(id);
        }
    });
}

std::filesystem::path ApplicationIndex::cacheFile() const
{
    // An empty path turns the cache off, for reading and for writing.
    if (settings_.files == nullptr || settings_.files->cacheDirectory().empty()) return {};
    return settings_.files->cacheDirectory() / kCacheFileName;
}

// The index's thread: the cache, or else the folders; then every change.
void ApplicationIndex::run()
{
    if (!readCache()) readFolders(true);
    while (!stopping_ && folderWatch_.waitForChange()) readFolders(false);
}

// The folders are watched once the list is out, and their stamps checked
// once more: a change before the watch began is a stale stamp then, one
// after it an event.
bool ApplicationIndex::readCache()
{
    const std::filesystem::path file = cacheFile();
    std::string bytes;
    if (file.empty() || !readWholeFile(file, bytes)) return false;
    std::optional<IndexCacheContents> contents = decodeIndexCache(bytes, cacheKey());
    // The key was checked in decoding; the stamps are compared before anything is published, so a
    // stale cache is never shown.
    if (!contents || !stampsHold(contents->folders)) return false;
    publish(std::move(contents->applications), true);
    folderWatch_.watch(contents->folders);
    if (!stampsHold(contents->folders)) readFolders(false);
    return true;
}

// The first reading tells what it has read so far as it goes, to a dialog
// opened meanwhile: one that watches the index, or asked for its list.
void ApplicationIndex::readFolders(bool first)
{
    DesktopEntryReading reading(settings_.locale, settings_.desktops, stopping_);
    DesktopEntryReading::Progress progress;
    if (first) {
        progress.wanted = [this] { return partsWanted(); };
        // The part is sorted and given away as a copy, since the reading still goes on with its
        // own list.
        progress.tell = [this](const std::vector<IndexedApplication>& soFar) {
            std::vector<IndexedApplication> part = soFar;
            sortForMenu(part);
            publish(indexedApplications(std::move(part)), false);
        };
    }
    DesktopEntryReading::Result result;
    for (int readings = 0; readings < kReadings; ++readings) {
        result = reading.read(settings_.folders, progress);
        // A reading cut short by the stop is neither published nor cached.
        if (stopping_) return;
        folderWatch_.watch(result.folders);
        // After the last try the result stands even if a folder has changed again; its stamp no
        // longer fits then, so the next start refuses the cache.
        if (stampsHold(result.folders)) break;
    }
    sortForMenu(result.applications);
    // The cache gets the applications before publish leaves out those whose programs are missing.
    // One whose program is installed later can so show from the cache at the next start.
    IndexCacheContents contents{std::move(result.folders), indexedApplications(std::move(result.applications))};
    // Encoded before the list goes out, which takes it.
    const std::string cache = encodeIndexCache(cacheKey(), contents);
    publish(std::move(contents.applications), true);
    writeCache(cache);
}

bool ApplicationIndex::partsWanted() const
{
    if (partsAsked_) return true;
    const std::lock_guard lock(listeners_->mutex);
    return !listeners_->byId.empty();
}

void ApplicationIndex::writeCache(const std::string& bytes) const
{
    const std::filesystem::path file = cacheFile();
    // The empty path covers a null `files` as well, so it has to be tested before the pointer is
    // followed.
    if (file.empty() || !settings_.files->ensureCacheDirectory()) return;
    const IoResult written = writeFileAtomically(file, bytes);
    if (!written) std::fprintf(stderr, "Nuvolar: %s\n", written.message().c_str());
}

IndexCacheKey ApplicationIndex::cacheKey() const
{
    // The search path is no part of the key, because publish looks for the programs anew each
    // time.
    return {settings_.locale.forms(), settings_.desktops, settings_.folders};
}

// The applications whose programs are installed become the list; news
// only when it differs.
void ApplicationIndex::publish(IndexedApplications indexed, bool complete)
{
    ProgramPresence presence(settings_.searchPath ? settings_.searchPath->c_str() : nullptr);
    InstalledApplicationList& applications = indexed.applications;
    std::size_t kept = 0;
    // The kept applications move forward in place: if only the second of three is missing, the
    // third moves to slot 1 and kept ends at 2. The programs are not moved, so they are looked up
    // by i, not by kept.
    for (std::size_t i = 0; i < applications.size(); ++i) {
        const RequiredPrograms& programs = indexed.programs[i];
        if (!presence.isInstalled(programs.exec)) continue;
        if (!programs.tryExec.empty() && !presence.isInstalled(programs.tryExec)) continue;
        if (kept != i) applications[kept] = std::move(applications[i]);
        ++kept;
    }
    applications.resize(kept);
    auto list = std::make_shared<const InstalledApplicationList>(std::move(applications));
    {
        const std::lock_guard lock(mutex_);
        // Before the first complete list even an equal one goes through, as it has to set
        // complete_ and wake completeSnapshot.
        if (complete_ && *current_ == *list) return;
        current_ = std::move(list);
        complete_ = complete_ || complete;
    }
    // mutex_ is released by now, so a listener can call snapshot() without blocking itself.
    completed_.notify_all();
    notifyListeners();
}

void ApplicationIndex::notifyListeners()
{
    // Held through all the calls: a subscription ended on another thread waits for them, and its
    // listener is not called after that.
    const std::lock_guard lock(listeners_->mutex);
    // A copy: a listener may end a subscription, which is then not called.
    const auto listeners = listeners_->byId;
    for (const auto& [id, listener] : listeners) {
        if (listeners_->byId.contains(id)) (*listener)();
    }
}

}  // namespace nuvolar::platform
