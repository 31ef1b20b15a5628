#include "LaunchRecord.h"

#include "fakes/ScratchDirectory.h"
#include "platform/linux/LinuxSingleInstance.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nuvolar::testing {
namespace {
namespace fs = std::filesystem;
using platform::LinuxSingleInstance;

// Runs `work` on a thread while this thread runs the event loop, as a second
// copy talks to the first one across processes.
template <typename F>
auto whilePumping(F work)
{
    auto result = std::async(std::launch::async, work);
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return result.get();
}

// What a raw client gets back after sending `bytes`: the reply, or "" when
// the first copy closed the connection without one.
std::string exchange(const fs::path& socket, const std::string& bytes)
{
    QLocalSocket client;
    client.connectToServer(QString::fromStdString(socket.string()));
    if (!client.waitForConnected(2000)) return "<no connection>";
    client.write(bytes.data(), static_cast<qint64>(bytes.size()));
    client.waitForBytesWritten(1000);
    std::string reply;
    while (client.waitForReadyRead(3000)) reply += client.readAll().toStdString();
    return reply;
}

class SingleInstance : public ::testing::Test {
protected:
    fs::path directory() const { return scratch_ / "run"; }
    fakes::ScratchDirectory scratch_{"nuvolar-instance-"};
};

TEST_F(SingleInstance, SecondCopyFindsTheFirstAndAsksItToComeForward)
{
    int activations = 0;
    LinuxSingleInstance first("bar", directory());
    EXPECT_FALSE(first.previousInstanceExists());
    ASSERT_TRUE(first.becomeFirstInstance([&activations] { ++activations; }));
    struct stat info {};
    ASSERT_EQ(::lstat(directory().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    LinuxSingleInstance second("bar", directory());
    EXPECT_TRUE(second.previousInstanceExists());
    EXPECT_TRUE(whilePumping([&second] { return second.activatePrevious(); }));
    EXPECT_EQ(activations, 1);
}

// `nuvolar --menu`, `--run`, `--setup` and `--focus`: each request reaches the running copy's
// handler once; before it has one, and without a running copy, a command is
// not taken.
TEST_F(SingleInstance, CommandsReachTheRunningCopyOnlyWhenItTakesThem)
{
    using platform::RemoteCommand;
    LinuxSingleInstance first("bar", directory());
    ASSERT_TRUE(first.becomeFirstInstance([] {}));
    LinuxSingleInstance later("bar", directory());
    EXPECT_FALSE(whilePumping([&later] { return later.sendCommand(RemoteCommand::OpenStartMenu); }));

    std::vector<RemoteCommand> received;
    first.onCommand([&received](RemoteCommand command) { received.push_back(command); });
    EXPECT_TRUE(whilePumping([&later] { return later.sendCommand(RemoteCommand::OpenStartMenu); }));
    EXPECT_TRUE(whilePumping([&later] { return later.sendCommand(RemoteCommand::OpenRunDialog); }));
    EXPECT_EQ(received, (std::vector<RemoteCommand>{RemoteCommand::OpenStartMenu, RemoteCommand::OpenRunDialog}));
    EXPECT_TRUE(whilePumping([&later] { return later.sendCommand(RemoteCommand::OpenSetup); }));
    EXPECT_TRUE(whilePumping([&later] { return later.sendCommand(RemoteCommand::FocusBar); }));
    EXPECT_EQ(received, (std::vector<RemoteCommand>{RemoteCommand::OpenStartMenu, RemoteCommand::OpenRunDialog,
                                                    RemoteCommand::OpenSetup, RemoteCommand::FocusBar}));

    LinuxSingleInstance elsewhere("other", directory());
    EXPECT_FALSE(elsewhere.sendCommand(RemoteCommand::OpenRunDialog));
}

TEST_F(SingleInstance, WithoutAFirstCopyThereIsNothingToActivate)
{
    LinuxSingleInstance alone("bar", directory());
    EXPECT_FALSE(alone.previousInstanceExists());
    EXPECT_FALSE(alone.activatePrevious());
}

TEST_F(SingleInstance, TheFirstCopyAcceptsTheExactRequestAndNothingElse)
{
    int activations = 0;
    LinuxSingleInstance first("bar", directory());
    ASSERT_TRUE(first.becomeFirstInstance([&activations] { ++activations; }));
    const fs::path socket = first.socketPath();
    const std::string request(LinuxSingleInstance::kRequest);
    for (const std::string& bad :
         {std::string("HELLO\n"), request + "and more", request.substr(0, 7), std::string("\0\0\0", 3)}) {
        EXPECT_EQ(whilePumping([&] { return exchange(socket, bad); }), "") << bad;
    }
    EXPECT_EQ(activations, 0);
    // Silence is cut off too, and the first copy still answers afterwards.
    EXPECT_EQ(whilePumping([&] { return exchange(socket, ""); }), "");
    EXPECT_EQ(whilePumping([&] { return exchange(socket, request); }), std::string(LinuxSingleInstance::kReply));
    EXPECT_EQ(activations, 1);
}

TEST_F(SingleInstance, OnlyOneCopyCanBeFirstAndTheNextCanAfterItEnds)
{
    {
        LinuxSingleInstance first("bar", directory());
        ASSERT_TRUE(first.becomeFirstInstance([] {}));
        LinuxSingleInstance rival("bar", directory());
        EXPECT_FALSE(rival.becomeFirstInstance([] {}));
        EXPECT_TRUE(fs::exists(first.socketPath()));
    }
    LinuxSingleInstance next("bar", directory());
    EXPECT_FALSE(next.previousInstanceExists());
    EXPECT_TRUE(next.becomeFirstInstance([] {}));
}

TEST_F(SingleInstance, AStaleSocketLeftByACrashDoesNotStopTheNextStart)
{
    fs::create_directory(directory());
    fs::permissions(directory(), fs::perms::owner_all);
    LinuxSingleInstance probe("bar", directory());
    // A socket file with nobody behind it, as a crashed copy leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = probe.socketPath().string();
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(probe.socketPath()));

    EXPECT_FALSE(probe.previousInstanceExists());
    int activations = 0;
    LinuxSingleInstance next("bar", directory());
    ASSERT_TRUE(next.becomeFirstInstance([&activations] { ++activations; }));
    LinuxSingleInstance later("bar", directory());
    EXPECT_TRUE(whilePumping([&later] { return later.activatePrevious(); }));
    EXPECT_EQ(activations, 1);
}

TEST_F(SingleInstance, ADirectoryOthersCanEnterOrALinkIsNotUsed)
{
    fs::create_directory(directory());
    fs::permissions(directory(), fs::perms(0755));
    LinuxSingleInstance open("bar", directory());
    EXPECT_FALSE(open.becomeFirstInstance([] {}));

    const fs::path target = scratch_ / "elsewhere";
    fs::create_directory(target);
    fs::permissions(target, fs::perms::owner_all);
    fs::create_directory_symlink(target, scratch_ / "link");
    LinuxSingleInstance linked("bar", scratch_ / "link");
    EXPECT_FALSE(linked.becomeFirstInstance([] {}));
    EXPECT_FALSE(fs::exists(target / "bar.sock"));
}

// Without XDG_RUNTIME_DIR the socket lives under the user's own home, not at
// a name in /tmp that another user could make first.
TEST_F(SingleInstance, WithoutARuntimeDirectoryTheFolderIsInTheUsersHome)
{
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtime = savedRuntime ? savedRuntime : "";
    ::setenv("HOME", scratch_.path().c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    {
        LinuxSingleInstance first("bar");
        EXPECT_EQ(first.socketPath(), scratch_ / ".cache" / "nuvolar" / "bar.sock");
        EXPECT_TRUE(first.becomeFirstInstance([] {}));
        struct stat info {};
        ASSERT_EQ(::lstat((scratch_ / ".cache" / "nuvolar").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        LinuxSingleInstance second("bar");
        EXPECT_TRUE(second.previousInstanceExists());
    }
    ::setenv("HOME", savedHome.c_str(), 1);
    if (savedRuntime) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// The guard trusts only a directory and a peer of the user it runs for. The
// owner seam stands in for another user; as root the directory is given to
// that user, so the peer check is what refuses.
TEST_F(SingleInstance, ADirectoryOrAPeerOfAnotherUserIsRefused)
{
    const unsigned stranger = ::getuid() + 4711;
    fs::create_directory(directory());
    fs::permissions(directory(), fs::perms::owner_all);
    LinuxSingleInstance forStranger("bar", directory(), stranger);
    EXPECT_FALSE(forStranger.becomeFirstInstance([] {}));
    EXPECT_FALSE(fs::exists(forStranger.socketPath()));

    if (::getuid() != 0) GTEST_SKIP() << "giving a directory to another user needs root";
    ASSERT_EQ(::chown(directory().c_str(), stranger, static_cast<gid_t>(-1)), 0);
    int activations = 0;
    LinuxSingleInstance first("bar", directory(), stranger);
    ASSERT_TRUE(first.becomeFirstInstance([&activations] { ++activations; }));
    // This process is no process of that user: the first copy closes the
    // connection without a reply, and a later copy does not trust it either.
    EXPECT_EQ(
        whilePumping([this] { return exchange(directory() / "bar.sock", std::string(LinuxSingleInstance::kRequest)); }),
        "");
    LinuxSingleInstance later("bar", directory(), stranger);
    EXPECT_FALSE(whilePumping([&later] { return later.previousInstanceExists(); }));
    EXPECT_FALSE(whilePumping([&later] { return later.activatePrevious(); }));
    EXPECT_EQ(activations, 0);
}

TEST(SingleInstanceDisplay, OneDisplayOneKey)
{
    struct Case {
        const char* display;
        const char* key;
        const char* name;
    };
    const Case cases[] = {
        {":0", ":0", "nuvolar-display-0"},
        {":0.0", ":0", "nuvolar-display-0"},
        {"unix:0.1", ":0", "nuvolar-display-0"},
        {":00", ":0", "nuvolar-display-0"},
        {":10.0", ":10", "nuvolar-display-10"},
        {"localhost:10.0", "localhost:10", "nuvolar-display-localhost-10"},
        {"::1:2", "::1:2", "nuvolar-display-__1-2"},
        {"host/unix:3", "host/unix:3", "nuvolar-display-host_unix-3"},
        {"", "", "nuvolar"},
        {"nodisplay", "", "nuvolar"},
        {":", "", "nuvolar"},
        {":x", "", "nuvolar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(LinuxSingleInstance::displayKey(c.display), c.key);
        EXPECT_EQ(LinuxSingleInstance::nameForDisplay("nuvolar", c.display), c.name);
    }
}

// Bars on different displays run side by side; on the same display (in any
// spelling) the second finds the first.
TEST_F(SingleInstance, EachDisplayHasItsOwnFirstCopy)
{
    LinuxSingleInstance first(LinuxSingleInstance::nameForDisplay("bar", ":0"), directory());
    ASSERT_TRUE(first.becomeFirstInstance([] {}));
    LinuxSingleInstance other(LinuxSingleInstance::nameForDisplay("bar", ":1"), directory());
    EXPECT_FALSE(other.previousInstanceExists());
    EXPECT_TRUE(other.becomeFirstInstance([] {}));
    LinuxSingleInstance same(LinuxSingleInstance::nameForDisplay("bar", ":0.0"), directory());
    EXPECT_TRUE(same.previousInstanceExists());
    EXPECT_FALSE(same.becomeFirstInstance([] {}));
}

}  // namespace
}  // namespace nuvolar::testing

namespace nuvolar::testing {
namespace {

// The lock beside the program's files: one holder per name at a time,
// whatever the socket's folder; freed with its holder; refused in a folder
// others may write to, or through a link in place of the lock file.
TEST_F(SingleInstance, TheFilesLockKeepsASecondCopyOffTheFiles)
{
    const fs::path files = scratch_ / "home";
    fs::create_directory(directory());
    fs::permissions(directory(), fs::perms(0755));  // a folder the guard refuses
    {
        LinuxSingleInstance first("bar", directory(), std::nullopt, files);
        EXPECT_FALSE(first.becomeFirstInstance([] {}));
        EXPECT_EQ(first.lockFiles(), platform::FilesLock::Held);
        EXPECT_EQ(first.lockFiles(), platform::FilesLock::Held) << "a second call keeps the lock";
        struct stat info {};
        ASSERT_EQ(::lstat((files / "bar.lock").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);

        LinuxSingleInstance second("bar", directory(), std::nullopt, files);
        EXPECT_EQ(second.lockFiles(), platform::FilesLock::HeldByAnother);
        LinuxSingleInstance otherDisplay("bar-display-1", directory(), std::nullopt, files);
        EXPECT_EQ(otherDisplay.lockFiles(), platform::FilesLock::Held);
    }
    LinuxSingleInstance next("bar", directory(), std::nullopt, files);
    EXPECT_EQ(next.lockFiles(), platform::FilesLock::Held);

    fs::create_directory(scratch_ / "open");
    fs::permissions(scratch_ / "open", fs::perms(0777));
    EXPECT_EQ(LinuxSingleInstance("bar", directory(), std::nullopt, scratch_ / "open").lockFiles(),
              platform::FilesLock::Unavailable);
    fs::create_directory(scratch_ / "linked");
    fs::permissions(scratch_ / "linked", fs::perms(0700));
    fs::create_symlink(scratch_ / "elsewhere.lock", scratch_ / "linked" / "bar.lock");
    EXPECT_EQ(LinuxSingleInstance("bar", directory(), std::nullopt, scratch_ / "linked").lockFiles(),
              platform::FilesLock::Unavailable);
    EXPECT_FALSE(fs::exists(scratch_ / "elsewhere.lock"));
    EXPECT_EQ(LinuxSingleInstance("bar", directory()).lockFiles(), platform::FilesLock::Unavailable);
}

}  // namespace
}  // namespace nuvolar::testing
