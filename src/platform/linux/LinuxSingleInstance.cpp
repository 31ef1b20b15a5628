/*
 * Makes one copy of the program the first for a given name and directory, and carries requests
 * from later copies to it over a Unix socket. The first copy takes a flock on a lock file and then
 * binds a socket beside it; a later copy connects, sends one request and waits for a fixed reply.
 * Each end checks the other's user id before it reads or writes anything. An open listenFd_ marks
 * this copy as the first and makes its own client calls return false. Accepted clients wait in
 * pending_, driven by Qt notifiers and timers. The lock on the settings folder is separate from
 * all this.
 */
#include "platform/linux/LinuxSingleInstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace nuvolar::platform {
namespace fs = std::filesystem;
namespace {

// Bounds several waits separately: the connect retries, each blocking send or receive of a later
// copy, and the time the first copy gives a client to complete its request. One request can
// therefore take longer than a second in all.
constexpr int kClientTimeoutMs = 1000;
constexpr auto kConnectRetryDelay = std::chrono::milliseconds(20);
constexpr std::size_t kMaxPendingClients = 4;

// A relative $HOME is passed over for the password database; with neither, the path is empty and
// the caller has to cope.
fs::path homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

fs::path defaultDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        // lstat looks at the entry itself, so a symbolic link fails S_ISDIR. The mask 077 keeps
        // only group and other bits: 0700 leaves 0 and passes, 0750 leaves 050 and does not.
        struct stat info {};
        // The runtime directory is the user's own and 0700 by the base-
        // directory specification; one that is not is not used.
        if (::lstat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
            (info.st_mode & 077) == 0) {
            return fs::path(runtime) / "nuvolar";
        }
    }
    // Not a guessable name in /tmp, which another user could make first:
    // a folder in the user's own home, where nobody else can.
    const fs::path home = homeDirectory();
    // An empty path makes ensurePrivateDirectory() fail, so without a home no copy connects or
    // becomes the first.
    return home.empty() ? fs::path() : home / ".cache" / "nuvolar";
}

bool fillAddress(const fs::path& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The terminating null needs a place too: with the 108 bytes Linux has here, a path of 107
    // characters fits and one of 108 is refused rather than cut short.
    if (text.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

unsigned peerUid(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    // A failed query gives the largest unsigned value, (uid_t)-1, which is not a valid user id and
    // so does not match an ordinary owner.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return static_cast<unsigned>(-1);
    return credentials.uid;
}

void setTimeouts(int fd)
{
    // Split into whole seconds and microseconds: 1000 ms gives 1 and 0, while 1500 would give 1
    // and 500000.
    timeval timeout{kClientTimeoutMs / 1000, (kClientTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
}

bool sendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a peer that has gone into an EPIPE error; without it the SIGPIPE
        // could end the whole process. A send may take only part of the data, hence the loop.
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

}  // namespace

// One accepted connection whose request is still arriving. Destroying it does not close fd; drop()
// does that. The notifier's handler keeps a plain pointer to it, so it must stay at one address
// while it is pending.
struct LinuxSingleInstance::Pending {
    int fd = -1;
    std::string received;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> deadline;
};

LinuxSingleInstance::LinuxSingleInstance(std::string name, fs::path directory, std::optional<unsigned> owner,
                                         fs::path filesDirectory)
    : name_(std::move(name)),
      directory_(directory.empty() ? defaultDirectory() : std::move(directory)),
      owner_(owner.value_or(::getuid())),
      filesDirectory_(std::move(filesDirectory))
{}

// Reduces the spellings of one display to one key: "unix:00.1" and ":0" both give ":0",
// "host:10.0" gives "host:10". The result is empty without a colon or when the display number is
// not all digits.
std::string LinuxSingleInstance::displayKey(std::string_view display)
{
    // The last colon is the separator, as the host part may contain colons itself.
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) return {};
    std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
    // "unix:0" and ":0" are the same local display.
    if (host == "unix") host = {};
    return std::string(host) + ":" + std::string(number);
}

// With base "nuvolar", ":0" gives "nuvolar-display-0" and "host:10" gives
// "nuvolar-display-host-10"; a display without a usable key gives the base alone.
std::string LinuxSingleInstance::nameForDisplay(const std::string& base, std::string_view display)
{
    const std::string key = displayKey(display);
    if (key.empty()) return base;
    const auto colon = key.rfind(':');
    std::string name = base + "-display-";
    for (char c : key.substr(0, colon)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
        // The name becomes part of file names, so a character such as '/' must not get through.
        name += plain ? c : '_';
    }
    if (colon > 0) name += '-';
    return name + key.substr(colon + 1);
}

bool LinuxSingleInstance::peerIsOwner(int fd) const { return peerUid(fd) == owner_; }

bool LinuxSingleInstance::isPrivateDirectory(const fs::path& directory) const
{
    struct stat info {};
    return ::lstat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == owner_ &&
           (info.st_mode & 077) == 0;
}

LinuxSingleInstance::~LinuxSingleInstance()
{
    while (!pending_.empty()) drop(pending_.front()->fd);
    // The notifier goes before its descriptor is closed, so Qt does not watch a closed or reused
    // number. The socket file is then removed while the lock is still held; after the lock is
    // released it could already be a successor's.
    listenNotifier_.reset();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(socketPath().c_str());
    }
    // The lock files stay: removing one would let a copy that has it open
    // and a copy that makes a new one both hold "the" lock.
    if (lockFd_ >= 0) ::close(lockFd_);
    if (filesLockFd_ >= 0) ::close(filesLockFd_);
}

fs::path LinuxSingleInstance::socketPath() const { return directory_ / (name_ + ".sock"); }

bool LinuxSingleInstance::ensurePrivateDirectory()
{
    // The first outcome, failure included, is kept for the life of the object.
    if (directoryChecked_) return directoryUsable_;
    directoryChecked_ = true;
    if (directory_.empty()) return false;
    // The folder above (~/.cache) may be missing on a new account.
    ::mkdir(directory_.parent_path().c_str(), 0700);
    // An existing entry is accepted here only provisionally: it may be a link or another user's,
    // which the check below finds out.
    if (::mkdir(directory_.c_str(), 0700) != 0 && errno != EEXIST) return false;
    directoryUsable_ = isPrivateDirectory(directory_);
    return directoryUsable_;
}

int LinuxSingleInstance::connectToFirst()
{
    sockaddr_un address{};
    if (!ensurePrivateDirectory() || !fillAddress(socketPath(), address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    // A blocking connect would wait for as long as a first copy that hangs
    // keeps its backlog full; a non-blocking one says EAGAIN instead, and
    // we try again for a second at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kClientTimeoutMs);
    int rc = -1;
    // Only a full backlog or an interrupted call is worth another try; a missing socket file or
    // one nobody listens on ends the loop at once.
    while ((rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address))) != 0 &&
           (errno == EAGAIN || errno == EINTR) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kConnectRetryDelay);
    }
    // Blocking mode is restored because the timeouts set next apply only to calls that block.
    if (rc != 0 || !peerIsOwner(fd) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    setTimeouts(fd);
    return fd;
}

// Connects and closes without sending; the first copy reads an end of stream and drops the client
// without activating anything.
bool LinuxSingleInstance::previousInstanceExists()
{
    if (listenFd_ >= 0) return false;  // we are the first copy
    const int fd = connectToFirst();
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool LinuxSingleInstance::activatePrevious() { return sendRequest(kActivationRequest); }

bool LinuxSingleInstance::sendCommand(RemoteCommand command)
{
    return sendRequest(requestFor(command));
}

void LinuxSingleInstance::onCommand(std::function<void(RemoteCommand)> handler) { onCommand_ = std::move(handler); }

// True means the first copy accepted the request, not that it has carried it out: the reply is
// sent before the handler runs. A timeout, an early close or a different reply gives false.
bool LinuxSingleInstance::sendRequest(std::string_view request)
{
    if (listenFd_ >= 0) return false;
    const int fd = connectToFirst();
    if (fd < 0) return false;
    std::string reply(kReply.size(), '\0');
    std::size_t got = 0;
    if (sendAll(fd, request)) {
        while (got < reply.size()) {
            const ssize_t n = ::recv(fd, reply.data() + got, reply.size() - got, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return got == reply.size() && reply == kReply;
}

bool LinuxSingleInstance::becomeFirstInstance(std::function<void()> onActivate)
{
    // A repeated call on the first copy only replaces the handler.
    if (listenFd_ >= 0) {
        onActivate_ = std::move(onActivate);
        return true;
    }
    if (!ensurePrivateDirectory()) return false;
    const fs::path lockPath = directory_ / (name_ + ".lock");
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // The lock lasts as long as the descriptor stays open, so the kernel releases it even after a
    // crash. It must be held before listen(), which deletes whatever socket file it finds.
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (lockFd_ >= 0) ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    if (!listen()) {
        ::close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    onActivate_ = std::move(onActivate);
    return true;
}

// The settings folder is trusted when it is the user's own and nobody else
// may write into it (others may read it: ~/.config usually is 0755); the
// lock file when it is the user's own regular file, made 0600.
FilesLock LinuxSingleInstance::lockFiles()
{
    if (filesLockFd_ >= 0) return FilesLock::Held;
    if (filesDirectory_.empty()) return FilesLock::Unavailable;
    std::error_code error;
    // Only a folder made here gets its mode set; one that already existed keeps its own.
    if (!fs::exists(filesDirectory_, error) && fs::create_directories(filesDirectory_, error)) {
        ::chmod(filesDirectory_.c_str(), 0700);
    }
    struct stat folder {};
    // The mask 022 tests write access for group and others: 0755 leaves 0 and passes, 0775 leaves
    // 020 and is refused.
    if (::lstat(filesDirectory_.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != owner_ ||
        (folder.st_mode & 022) != 0) {
        return FilesLock::Unavailable;
    }
    const fs::path lockPath = filesDirectory_ / (name_ + ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return FilesLock::Unavailable;
    struct stat file {};
    // The checks go through the open descriptor, so they concern the very file that will be
    // locked, whatever happens to its name meanwhile.
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != owner_ || ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return FilesLock::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may change errno. Only EWOULDBLOCK means that someone else
        // holds the lock.
        const int reason = errno;
        ::close(fd);
        return reason == EWOULDBLOCK ? FilesLock::HeldByAnother : FilesLock::Unavailable;
    }
    filesLockFd_ = fd;
    return FilesLock::Held;
}

bool LinuxSingleInstance::listen()
{
    sockaddr_un address{};
    if (!fillAddress(socketPath(), address)) return false;
    // We hold the lock, so a socket file here was left by a copy that died.
    ::unlink(socketPath().c_str());
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return false;
    // The mode is set between bind and listen, so no client can connect before it is in place.
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(socketPath().c_str(), 0600) != 0 || ::listen(listenFd_, 4) != 0) {
        ::close(listenFd_);
        // Reset because an open listenFd_ would make this copy count as the first.
        listenFd_ = -1;
        return false;
    }
    // The notifier is made only here, so the application object must already exist for requests to
    // be answered. Without it, clients can connect but get no reply.
    if (QCoreApplication::instance() != nullptr) {
        listenNotifier_ = std::make_unique<QSocketNotifier>(listenFd_, QSocketNotifier::Read);
        QObject::connect(listenNotifier_.get(), &QSocketNotifier::activated, [this] { acceptClients(); });
    }
    return true;
}

void LinuxSingleInstance::acceptClients()
{
    // One activation may stand for several waiting clients; the non-blocking accept fails once the
    // queue is empty.
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        // A client over the limit is closed at once and sees its request fail, instead of staying
        // in the backlog.
        if (!peerIsOwner(fd) || pending_.size() >= kMaxPendingClients) {
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Pending>();
        client->fd = fd;
        client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        client->deadline = std::make_unique<QTimer>();
        client->deadline->setSingleShot(true);
        Pending* raw = client.get();
        QObject::connect(client->notifier.get(), &QSocketNotifier::activated, [this, raw] { readFrom(*raw); });
        QObject::connect(client->deadline.get(), &QTimer::timeout, [this, fd] { drop(fd); });
        client->deadline->start(kClientTimeoutMs);
        pending_.push_back(std::move(client));
    }
}

// May destroy `client` through drop(), so after that only the copied fd and local values may be
// used.
void LinuxSingleInstance::readFrom(Pending& client)
{
    char buffer[64];
    const ssize_t n = ::recv(client.fd, buffer, sizeof(buffer), 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    const int fd = client.fd;
    if (n <= 0) {
        drop(fd);
        return;
    }
    client.received.append(buffer, static_cast<std::size_t>(n));
    const RequestJudgement judged = judgeRequest(client.received);
    // The bytes so far stay in `received`, and the next activation adds to them until the deadline
    // drops the client.
    if (judged.progress == RequestProgress::Incomplete) return;
    // A command nobody here carries out is refused like a wrong request.
    const std::optional<RemoteCommand> command = commandOf(judged.kind);
    if (judged.progress == RequestProgress::Refused || (command && !onCommand_)) {
        drop(fd);
        return;
    }
    // Reply and drop come before the handler, so the sender does not wait for it and a slow
    // handler cannot run into the client's deadline.
    sendAll(fd, kReply);
    drop(fd);
    // An accepted request that maps to no command is the plain activation.
    if (!command) {
        if (onActivate_) onActivate_();
    } else {
        onCommand_(*command);
    }
}

void LinuxSingleInstance::drop(int fd)
{
    // An fd that is no longer pending is ignored, so a second drop does not close the number
    // again.
    auto it = std::find_if(pending_.begin(), pending_.end(), [fd](const auto& p) { return p->fd == fd; });
    if (it == pending_.end()) return;
    std::unique_ptr<Pending> client = std::move(*it);
    pending_.erase(it);
    client->notifier->setEnabled(false);
    client->deadline->stop();
    // Either may be the sender of the signal being handled.
    client->notifier.release()->deleteLater();
    client->deadline.release()->deleteLater();
    ::close(fd);
}

}  // namespace nuvolar::platform
