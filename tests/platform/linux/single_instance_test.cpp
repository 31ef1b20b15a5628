#include "LaunchRecord.h"

#include "fakes/ScratchDirectory.h"
#include "platform/linux/LinuxSingleInstance.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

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

}  // namespace
}  // namespace nuvolar::testing
