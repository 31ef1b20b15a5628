// The atomic writer's own flush reaches the disk: without a flush object of
// the caller's, fsync(2) is called on the new file while the destination
// still holds the old contents, and on the folder the rename changed once it
// holds the new ones. This binary's fsync() notes each call, then makes the
// system call itself.
#include "platform/AtomicFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a call sees; set while a test listens.
struct FlushListener {
    fs::path destination;
    std::vector<std::string> events;
};
FlushListener* listener = nullptr;

std::string describeFlush(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) return "an fd that is not open";
    std::array<char, 4096> link{};
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link.data(), link.size() - 1);
    const fs::path path =
        length > 0 ? fs::path(std::string(link.data(), static_cast<std::size_t>(length))) : fs::path();
    const std::string held =
        fs::exists(listener->destination) ? nuvolar::testing::readFile(listener->destination) : std::string("(none)");
    if (S_ISDIR(info.st_mode)) return "folder " + path.filename().string() + ", destination " + held;
    // The new file's name ends in random characters.
    std::string name = path.filename().string();
    const std::string staging = "." + listener->destination.filename().string() + ".new-";
    if (name.starts_with(staging)) name = staging + "*";
    return "file " + name + " in " + path.parent_path().filename().string() + ", " + std::to_string(info.st_size) +
           " bytes, destination " + held;
}

}  // namespace

extern "C" int fsync(int fd)
{
    if (listener != nullptr) listener->events.push_back(describeFlush(fd));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

using nuvolar::platform::writeFileAtomically;
using nuvolar::testing::TempDir;
using nuvolar::testing::writeFile;

class ListeningForFlushes {
public:
    explicit ListeningForFlushes(fs::path destination) : listening_{std::move(destination), {}}
    {
        listener = &listening_;
    }
    ~ListeningForFlushes() { listener = nullptr; }
    ListeningForFlushes(const ListeningForFlushes&) = delete;
    ListeningForFlushes& operator=(const ListeningForFlushes&) = delete;
    const std::vector<std::string>& events() const { return listening_.events; }

private:
    FlushListener listening_;
};

TEST(DiskFlush, TheNewFileReachesTheDiskBeforeTheRenameAndItsFolderAfterIt)
{
    struct Case {
        const char* name;
        // Makes home/nuvolar.cfg (or not) and what it names.
        std::function<void(const TempDir&)> make;
        std::vector<std::string> flushes;
    };
    const std::vector<Case> cases = {
        {"a file replaced",
         [](const TempDir& dir) { writeFile(dir / "home" / "nuvolar.cfg", "old"); },
         {"file .nuvolar.cfg.new-* in home, 8 bytes, destination old", "folder home, destination new text"}},
        {"a new file",
         [](const TempDir&) {},
         {"file .nuvolar.cfg.new-* in home, 8 bytes, destination (none)", "folder home, destination new text"}},
        {"a link to a file in another folder",
         [](const TempDir& dir) {
             writeFile(dir / "dotfiles" / "nuvolar.cfg", "old");
             fs::create_symlink("../dotfiles/nuvolar.cfg", dir / "home" / "nuvolar.cfg");
         },
         {"file .nuvolar.cfg.new-* in dotfiles, 8 bytes, destination old", "folder dotfiles, destination new text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir / "home");
        fs::create_directory(dir / "dotfiles");
        c.make(dir);
        const fs::path file = dir / "home" / "nuvolar.cfg";
        ListeningForFlushes listening(file);
        ASSERT_TRUE(writeFileAtomically(file, "new text").ok());
        EXPECT_EQ(listening.events(), c.flushes);
    }
}

}  // namespace
