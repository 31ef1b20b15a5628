#pragma once

#include "platform/SingleInstance.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace nuvolar::platform {

// One copy per user, found through a local socket in a private directory:
// $XDG_RUNTIME_DIR/nuvolar, else /tmp/nuvolar-<uid>, created 0700 and used
// only when it is a real directory (no symbolic link), owned by the user and
// closed to everyone else.
//
// The first copy holds an exclusive lock (flock) on "<name>.lock" for its
// whole life and listens on "<name>.sock". The lock, which the kernel drops
// when a process dies, tells a live first copy from a socket a crash left
// behind, so a stale socket is simply replaced.
//
// The conversation is one fixed request and one fixed reply. The first copy
// accepts connections only from processes of its own user (SO_PEERCRED), and
// a connection that sends anything but the exact request, or nothing within
// a second, is closed without effect. The later copy checks the first one's
// user the same way before it trusts the answer.
class LinuxSingleInstance : public SingleInstance {
public:
    static constexpr std::string_view kRequest = "NUVOLAR ACTIVATE 1\n";
    static constexpr std::string_view kReply = "OK\n";

    // `directory` empty: the private directory above. Tests give their own.
    explicit LinuxSingleInstance(std::string name = "nuvolar", std::filesystem::path directory = {});
    ~LinuxSingleInstance() override;
    LinuxSingleInstance(const LinuxSingleInstance&) = delete;
    LinuxSingleInstance& operator=(const LinuxSingleInstance&) = delete;

    bool previousInstanceExists() override;
    bool activatePrevious() override;
    bool becomeFirstInstance(std::function<void()> onActivate) override;

    std::filesystem::path socketPath() const;

private:
    struct Pending;

    bool ensurePrivateDirectory();
    int connectToFirst();
    bool listen();
    void acceptClients();
    void readFrom(Pending& client);
    void drop(int fd);

    std::string name_;
    std::filesystem::path directory_;
    bool directoryChecked_ = false;
    bool directoryUsable_ = false;
    int lockFd_ = -1;
    int listenFd_ = -1;
    std::unique_ptr<QSocketNotifier> listenNotifier_;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::function<void()> onActivate_;
};

}  // namespace nuvolar::platform
