#include "platform/linux/ChildReaper.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nuvolar::platform {
namespace {

int openPidfd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace

ChildReaper::ChildReaper() = default;

ChildReaper::~ChildReaper()
{
    sweep();
    for (auto& [pid, child] : children_) {
        child.notifier.reset();
        if (child.pidfd >= 0) ::close(child.pidfd);
    }
}

void ChildReaper::adopt(pid_t pid)
{
    sweep();
    auto [it, inserted] = children_.try_emplace(pid);
    if (inserted) watch(pid, it->second);
}

void ChildReaper::watch(pid_t pid, Child& child)
{
    // Notifiers and timers need an event dispatcher; without an application
    // object (a command-line tool, a benchmark) the sweeps alone collect.
    if (QCoreApplication::instance() == nullptr) return;
    child.pidfd = openPidfd(pid);
    if (child.pidfd >= 0) {
        child.notifier = std::make_unique<QSocketNotifier>(child.pidfd, QSocketNotifier::Read);
        QObject::connect(child.notifier.get(), &QSocketNotifier::activated, this, [this, pid] {
            if (collect(pid)) forget(pid);
        });
        return;
    }
    if (!poll_) {
        poll_ = std::make_unique<QTimer>();
        poll_->setInterval(1000);
        QObject::connect(poll_.get(), &QTimer::timeout, this, [this] {
            if (sweep() == 0) poll_->stop();
        });
    }
    poll_->start();
}

bool ChildReaper::collect(pid_t pid)
{
    int status = 0;
    const pid_t result = ::waitpid(pid, &status, WNOHANG);
    // ECHILD: someone else has collected it already; it is gone either way.
    return result == pid || (result < 0 && errno == ECHILD);
}

void ChildReaper::forget(pid_t pid)
{
    auto it = children_.find(pid);
    if (it == children_.end()) return;
    if (it->second.notifier) {
        it->second.notifier->setEnabled(false);
        // The notifier may be the sender of the signal being handled.
        it->second.notifier.release()->deleteLater();
    }
    if (it->second.pidfd >= 0) ::close(it->second.pidfd);
    children_.erase(it);
}

std::size_t ChildReaper::sweep()
{
    for (auto it = children_.begin(); it != children_.end();) {
        const pid_t pid = it->first;
        ++it;
        if (collect(pid)) forget(pid);
    }
    return children_.size();
}

}  // namespace nuvolar::platform
