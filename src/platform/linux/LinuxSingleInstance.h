#pragma once

#include "platform/SingleInstance.h"
#include "platform/linux/ActivationRequest.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace nuvolar::platform {

// One copy per user and X display, found through a local socket in a
// private directory: $XDG_RUNTIME_DIR/nuvolar, else ~/.cache/nuvolar (under
// the user's own home, so no other user can make it first), created 0700 and
// used only when it is a real directory (no symbolic link), owned by the
// user and closed to everyone else. Bars on different displays each have a
// socket of their own (see nameForDisplay).
//
// The first copy holds an exclusive lock (flock) on "<name>.lock" for its
// whole life and listens on "<name>.sock". The lock, which the kernel drops
// when a process dies, tells a live first copy from a socket a crash left
// behind, so a stale socket is simply replaced.
//
// The conversation is one of a few fixed requests (come forward, open the
// Start menu, open the Run dialog) and one fixed reply. The first copy
// accepts connections only from processes of its own user (SO_PEERCRED), and
// a connection that sends anything but the exact request, or nothing within
// a second, is closed without effect. The later copy checks the first one's
// user the same way before it trusts the answer.
//
// Every copy also locks "<name>.lock" in the folder of the program's
// settings files (lockFiles): a folder of the user's own that nobody else
// may write to, and a lock file that is the user's, regular and 0600. Two
// copies on one display never share those files, even when the socket's
// folder is one the guard refuses (made open to others, or a link).
class LinuxSingleInstance : public SingleInstance {
public:
    static constexpr std::string_view kRequest = kActivationRequest;
    static constexpr std::string_view kReply = kActivationReply;

    // `directory` empty: the private directory above. Tests give their own,
    // and may name the user the directory and the peers must belong to
    // (empty: this process's user).
    // `filesDirectory`: the folder of the program's settings files; empty:
    // no lock there (lockFiles() says Unavailable).
    explicit LinuxSingleInstance(std::string name = "nuvolar", std::filesystem::path directory = {},
                                 std::optional<unsigned> owner = std::nullopt,
                                 std::filesystem::path filesDirectory = {});
    ~LinuxSingleInstance() override;
    LinuxSingleInstance(const LinuxSingleInstance&) = delete;
    LinuxSingleInstance& operator=(const LinuxSingleInstance&) = delete;

    bool previousInstanceExists() override;
    bool activatePrevious() override;
    bool becomeFirstInstance(std::function<void()> onActivate) override;
    FilesLock lockFiles() override;
    bool sendCommand(RemoteCommand command) override;
    void onCommand(std::function<void(RemoteCommand)> handler) override;

    std::filesystem::path socketPath() const;

    // The part of an X display name that tells displays apart: the host
    // (none for a local display, "unix" included) and the display number,
    // without the screen. ":0", ":0.0" and "unix:0" are the same display.
    // Empty for an empty or malformed name.
    static std::string displayKey(std::string_view display);
    // `base` for no display, else `base` followed by the display key in a
    // form fit for a file name: "nuvolar-display-0", "nuvolar-display-host-10".
    static std::string nameForDisplay(const std::string& base, std::string_view display);

private:
    struct Pending;

    bool ensurePrivateDirectory();
    bool sendRequest(std::string_view request);
    int connectToFirst();
    bool listen();
    void acceptClients();
    void readFrom(Pending& client);
    void drop(int fd);

    bool peerIsOwner(int fd) const;
    bool isPrivateDirectory(const std::filesystem::path& directory) const;

    std::string name_;
    std::filesystem::path directory_;
    unsigned owner_;
    std::filesystem::path filesDirectory_;
    int filesLockFd_ = -1;
    bool directoryChecked_ = false;
    bool directoryUsable_ = false;
    int lockFd_ = -1;
    int listenFd_ = -1;
    std::unique_ptr<QSocketNotifier> listenNotifier_;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::function<void()> onActivate_;
    std::function<void(RemoteCommand)> onCommand_;
};

}  // namespace nuvolar::platform
