#pragma once

#include <QObject>

#include <sys/types.h>

#include <map>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace nuvolar::platform {

// Collects the exit status of the processes the launch service started, and
// of no others: each is waited for by its own process id, never with
// waitpid(-1), so children of Qt, GLib or anyone else in the process are
// left to their owners. A process is watched through its pidfd (readable
// once it has ended); where the kernel has no pidfd_open, a one-second poll
// stands in. Every adopt() also collects whatever has ended meanwhile, so
// nothing lingers as a zombie even without a running event loop.
class ChildReaper : public QObject {
public:
    ChildReaper();
    ~ChildReaper() override;

    void adopt(pid_t pid);
    // Collects every adopted process that has ended; returns how many are left.
    std::size_t sweep();
    std::size_t pending() const { return children_.size(); }

private:
    struct Child {
        int pidfd = -1;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    bool collect(pid_t pid);
    void forget(pid_t pid);
    void watch(pid_t pid, Child& child);

    std::map<pid_t, Child> children_;
    std::unique_ptr<QTimer> poll_;
};

}  // namespace nuvolar::platform
