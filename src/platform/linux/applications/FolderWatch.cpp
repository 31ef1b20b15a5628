/*
 * Waits with poll on two descriptors: an inotify instance, which each watch() replaces, and an
 * eventfd that stop() writes to. watch() fills a map from watch descriptors to what is expected
 * there, and takeEvents() drains the events and holds them against that map. waitForChange()
 * sleeps until one matters, then goes on draining until the folders are quiet. The map and the
 * inotify descriptor have no lock, so watch() and waitForChange() must not run at the same time;
 * stop() touches only the eventfd.
 */
#include "platform/linux/applications/FolderWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace nuvolar::platform {
namespace {

// IN_MASK_ADD is needed because one folder can be added twice, as a folder read and as the one
// above a missing folder: without it the second mask would replace the first.
constexpr std::uint32_t kTreeMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;
constexpr std::uint32_t kAboveMask = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;
// The kernel sends IN_IGNORED and IN_UNMOUNT unasked, so they are in neither mask above.
constexpr std::uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

bool isFolder(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

long long steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FolderWatch::FolderWatch() : stopEvent_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

FolderWatch::~FolderWatch()
{
    if (inotify_ >= 0) ::close(inotify_);
    if (stopEvent_ >= 0) ::close(stopEvent_);
}

// A new inotify instance for each set of folders: the old one's watches
// and pending events go with it. Whatever changed before the new watches
// were in place the caller finds by the folders' stamps.
bool FolderWatch::watch(const std::vector<FolderStamp>& folders)
{
    if (inotify_ >= 0) ::close(inotify_);
    watched_.clear();
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0) return false;
    for (const FolderStamp& folder : folders) {
        if (folder.exists) {
            add(folder.path, true, {});
        } else {
            watchMissing(folder.path);
        }
    }
    return true;
}

void FolderWatch::add(const std::string& path, bool tree, const std::string& awaited)
{
    const int descriptor = ::inotify_add_watch(inotify_, path.c_str(), tree ? kTreeMask : kAboveMask);
    if (descriptor < 0) return;
    // inotify gives the same descriptor for the same folder, so a second add joins what is already
    // expected there: `tree` stays true once set, and the awaited names pile up.
    Watched& watched = watched_[descriptor];
    watched.tree = watched.tree || tree;
    if (!awaited.empty()) watched.awaited.insert(awaited);
}

void FolderWatch::watchMissing(const std::string& path)
{
    std::string above = path;
    while (!above.empty()) {
        // For "/a/b/c/d" where only "/a/b" is there, the first round cuts off "d" and finds no
        // "/a/b/c"; the second cuts off "c", so "/a/b" is watched for the name "c".
        const std::size_t slash = above.rfind('/');
        if (slash == std::string::npos) return;
        const std::string next = above.substr(slash + 1);
        above.resize(slash);
        const std::string folder = above.empty() ? "/" : above;
        if (isFolder(folder)) {
            add(folder, false, next);
            return;
        }
    }
}

bool FolderWatch::matters(int descriptor, unsigned mask, const char* name) const
{
    // An overflow event belongs to no watch (its descriptor is -1), so it is tested before the
    // lookup. Events were lost, and any of them may have mattered.
    if ((mask & IN_Q_OVERFLOW) != 0) return true;
    const auto watched = watched_.find(descriptor);
    if (watched == watched_.end()) return false;
    if ((mask & kGone) != 0) return true;
    const std::string_view entry = name != nullptr ? name : "";
    if (watched->second.awaited.contains(std::string(entry))) return true;
    return watched->second.tree && ((mask & IN_ISDIR) != 0 || entry.ends_with(".desktop"));
}

// Reads what inotify has; true when any of it matters.
bool FolderWatch::takeEvents()
{
    alignas(inotify_event) std::array<char, 16384> buffer{};
    bool mattered = false;
    for (;;) {
        const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
        // The descriptor does not block, so an empty queue makes the read fail, which ends the
        // loop.
        if (length <= 0) return mattered;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            mattered = mattered || matters(event->wd, event->mask, event->len > 0 ? event->name : nullptr);
            // Events vary in length: `len` counts the name with its padding, and is 0 when there
            // is no name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int FolderWatch::poll(int timeoutMs) const
{
    std::array<pollfd, 2> descriptors{{{stopEvent_, POLLIN, 0}, {inotify_, POLLIN, 0}}};
    const nfds_t count = inotify_ >= 0 ? 2 : 1;
    // A wait cut short by a signal counts as time passed: the endless wait in waitForChange() goes
    // round again, the quiet one ends early.
    if (::poll(descriptors.data(), count, timeoutMs) < 0) return 0;
    // The eventfd is never read, so it stays readable after stop(), and every later wait ends at
    // once as well.
    if ((descriptors[0].revents & POLLIN) != 0) return -1;
    return count == 2 && (descriptors[1].revents & POLLIN) != 0 ? 1 : 0;
}

bool FolderWatch::waitForChange()
{
    if (stopEvent_ < 0) return false;
    for (;;) {
        const int ready = poll(-1);
        if (ready < 0) return false;
        if (ready > 0 && takeEvents()) break;
    }
    const long long until = steadyMilliseconds() + kLongestWaitMs;
    for (long long now = steadyMilliseconds(); now < until; now = steadyMilliseconds()) {
        // Changes 30 ms apart would never leave a quiet 50 ms, so the deadline ends the wait; with
        // 20 ms left to it, poll waits only those 20.
        const int ready = poll(static_cast<int>(std::min<long long>(kQuietMs, until - now)));
        if (ready < 0) return false;
        if (ready == 0) break;
        // The answer is not needed, as a change that matters has been seen already; whatever
        // arrives starts the quiet time again.
        takeEvents();
    }
    return true;
}

void FolderWatch::stop()
{
    const std::uint64_t one = 1;
    // An eventfd write fails only when its counter is full, which a stop
    // already in it would be.
    if (stopEvent_ >= 0 && ::write(stopEvent_, &one, sizeof one) < 0) return;
}

}  // namespace nuvolar::platform
