/*
 * Tells a callback when another program replaces or rewrites one file, using an inotify descriptor
 * that Qt's event loop watches. Choosing a file resolves where writes to it really land, watches
 * that folder and records the file's identity. Events only prompt a new look: the callback runs if
 * the identity differs from the recorded one. The program must therefore call takeAsOwn() after
 * its own save and before the events are read, or that save is reported as a change.
 */
#include "platform/linux/LinuxFileWatch.h"

#include "platform/AtomicFile.h"

#include <QSocketNotifier>

#include <array>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvolar::platform {

namespace {

constexpr std::uint32_t kChangeEvents = IN_CLOSE_WRITE | IN_MOVED_TO;

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool LinuxFileWatch::Identity::operator==(const Identity& other) const
{
    // The change time is compared too, because a writer can set the modification time back but not
    // this one.
    return device == other.device && inode == other.inode && size == other.size && sameTime(modified, other.modified) &&
           sameTime(changed, other.changed);
}

LinuxFileWatch::LinuxFileWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readPendingEvents(); });
}

LinuxFileWatch::~LinuxFileWatch()
{
    // The notifier must go before the descriptor it listens on is closed.
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

LinuxFileWatch::Identity LinuxFileWatch::identityOf(const std::filesystem::path& file)
{
    struct stat info {};
    // A missing file gets the default identity, whose size of -1 no existing file has.
    if (::stat(file.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

void LinuxFileWatch::watch(const std::filesystem::path& file)
{
    if (fd_ < 0) return;
    // Events still queued for the old folder carry the old descriptor, so readPendingEvents()
    // passes over them.
    if (watchDescriptor_ >= 0) ::inotify_rm_watch(fd_, watchDescriptor_);
    watchDescriptor_ = -1;
    mark_.clear();
    file_.clear();
    std::filesystem::path target;
    if (file.empty() || !findWriteTarget(file, target)) return;
    // A bare name such as "a.ini" has no parent path, and its folder is the current one.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    watchDescriptor_ = ::inotify_add_watch(fd_, folder.c_str(), kChangeEvents | IN_ONLYDIR);
    if (watchDescriptor_ < 0) return;
    // Set only once the watch stands: an empty file_ makes takeAsOwn() and the event reader do
    // nothing.
    file_ = target;
    name_ = target.filename().string();
    takeAsOwn();
}

void LinuxFileWatch::takeAsOwn()
{
    if (file_.empty()) return;
    own_ = identityOf(file_);
    mark_.mark(file_);
}

void LinuxFileWatch::onChange(std::function<void()> changed) { changed_ = std::move(changed); }

// Every event waiting is read; the file is looked at once for all of them.
void LinuxFileWatch::readPendingEvents()
{
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool ours = false;
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        // The descriptor does not block, so read() fails once the queue is empty and ends the
        // loop.
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            if (event->wd == watchDescriptor_ && event->len > 0 && name_ == event->name) ours = true;
            // Events vary in length: a 16-byte header with a 16-byte padded name moves `at` by 32.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (!ours || file_.empty()) return;
    const Identity now = identityOf(file_);
    if (now == own_) return;
    // Told once: a writer's close and its rename come as two events.
    own_ = now;
    mark_.mark(file_);
    if (changed_) changed_();
}

}  // namespace nuvolar::platform
