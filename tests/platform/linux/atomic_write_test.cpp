// The atomic writer writes regular files only, follows symbolic links to
// the file they name, keeps or tightens permissions as the contents ask,
// and flushes the new file before the rename and the folder after it.
#include "platform/AtomicFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nuvolar::platform::AtomicWriteOptions;
using nuvolar::platform::DiskFlush;
using nuvolar::platform::writeFileAtomically;
using nuvolar::testing::readFile;
using nuvolar::testing::TempDir;
using nuvolar::testing::writeFile;

unsigned modeOf(const fs::path& file)
{
    struct stat info {};
    return ::lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool onlyTheFilesOf(const TempDir& dir, std::size_t count)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator())) ==
           count;
}

// A link is followed to the file it names, in its own folder, and stays a
// link; the file keeps its mode.
TEST(AtomicWrite, ASymbolicLinkStaysALinkAndItsTargetIsReplaced)
{
    TempDir dir;
    fs::create_directory(dir / "dotfiles");
    writeFile(dir / "dotfiles" / "nuvolar.cfg", "old");
    ::chmod((dir / "dotfiles" / "nuvolar.cfg").c_str(), 0640);
    fs::create_symlink("dotfiles/nuvolar.cfg", dir / "via-one");
    fs::create_symlink("via-one", dir / "nuvolar.cfg");

    ASSERT_TRUE(writeFileAtomically(dir / "nuvolar.cfg", "new").ok());
    EXPECT_TRUE(fs::is_symlink(dir / "nuvolar.cfg"));
    EXPECT_EQ(fs::read_symlink(dir / "nuvolar.cfg"), "via-one");
    EXPECT_TRUE(fs::is_symlink(dir / "via-one"));
    EXPECT_EQ(readFile(dir / "dotfiles" / "nuvolar.cfg"), "new");
    EXPECT_EQ(modeOf(dir / "dotfiles" / "nuvolar.cfg"), 0640u);
    EXPECT_TRUE(onlyTheFilesOf(dir, 3));
}

// What is no regular file is refused with a message naming it, and is
// there as it was afterwards; nothing is left beside it.
TEST(AtomicWrite, WhatIsNoRegularFileIsRefusedAndLeftAlone)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says;
        std::function<bool(const fs::path&)> untouched;
    };
    const auto isLink = [](const fs::path& p) { return fs::is_symlink(p); };
    const Case cases[] = {
        {"dangling", [](const fs::path& p) { fs::create_symlink("missing.cfg", p); },
         "a symbolic link to missing.cfg, which does not exist", isLink},
        {"loop",
         [&](const fs::path& p) {
             fs::create_symlink(p.filename().string() + ".other", p);
             fs::create_symlink(p.filename(), p.string() + ".other");
         },
         "Too many levels of symbolic links", isLink},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, "a FIFO, not a regular file",
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }, "a device, not a regular file",
         [](const fs::path&) { return fs::is_character_file("/dev/full"); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder, not a regular file",
         [](const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }},
        {"socket",
         [](const fs::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             p.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
             ::close(fd);
         },
         "a socket, not a regular file", [](const fs::path& p) { return fs::is_socket(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = dir / c.name;
        c.make(target);
        const auto before = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
        const auto result = writeFileAtomically(target, "text");
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.message().find(target.string()), std::string::npos) << result.message();
        EXPECT_NE(result.message().find(c.says), std::string::npos) << result.message();
        EXPECT_TRUE(c.untouched(target));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), before);
        // TempDir opens up what it removes, following links: not the device.
        if (fs::is_symlink(target)) fs::remove(target);
    }
    EXPECT_EQ(modeOf("/dev/full") & 0777, 0666u) << "the device itself is never touched";
}

// A new file is private; an existing one keeps its mode, unless the
// contents are a secret: then no other user may read it, and the writer
// says so when it had to close it.
TEST(AtomicWrite, ModesFollowTheFileAndTheSecretItHolds)
{
    TempDir dir;
    struct Case {
        const char* name;
        int existingMode;  // -1: no file yet
        bool secret;
        unsigned mode;
        bool notice;
    };
    const Case cases[] = {
        {"new", -1, false, 0600, false},          {"new secret", -1, true, 0600, false},
        {"shared", 0644, false, 0644, false},     {"shared secret", 0644, true, 0600, true},
        {"world secret", 0666, true, 0600, true}, {"private secret", 0600, true, 0600, false},
        {"owner only", 0700, true, 0700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        if (c.existingMode >= 0) {
            writeFile(file, "old");
            ::chmod(file.c_str(), static_cast<mode_t>(c.existingMode));
        }
        AtomicWriteOptions options;
        options.secret = c.secret;
        const auto result = writeFileAtomically(file, "new", options);
        ASSERT_TRUE(result.ok()) << result.message();
        EXPECT_EQ(modeOf(file), c.mode);
        EXPECT_EQ(!result.notice().empty(), c.notice) << result.notice();
        if (c.notice) {
            EXPECT_NE(result.notice().find(file.string()), std::string::npos);
        }
    }
}

// Records each flush with what the destination held at that moment.
class RecordingFlush : public DiskFlush {
public:
    explicit RecordingFlush(fs::path destination) : destination_(std::move(destination)) {}
    int flushFile(int fd) override
    {
        struct stat info {};
        ::fstat(fd, &info);
        events.push_back("file " + std::to_string(info.st_size) + " bytes, destination " + readFile(destination_));
        return fileError;
    }
    int flushFolder(const fs::path& folder) override
    {
        events.push_back("folder " + folder.filename().string() + ", destination " + readFile(destination_));
        return 0;
    }
    std::vector<std::string> events;
    int fileError = 0;

private:
    fs::path destination_;
};

TEST(AtomicWrite, TheFileIsFlushedBeforeTheRenameAndItsFolderAfterIt)
{
    TempDir dir;
    fs::create_directory(dir / "home");
    const fs::path file = dir / "home" / "nuvolar.cfg";
    writeFile(file, "old");
    RecordingFlush flush(file);
    AtomicWriteOptions options;
    options.flush = &flush;
    ASSERT_TRUE(writeFileAtomically(file, "new text", options).ok());
    EXPECT_EQ(flush.events,
              (std::vector<std::string>{"file 8 bytes, destination old", "folder home, destination new text"}));
}

// A disk that cannot flush the new file leaves the old one, and nothing
// beside it.
TEST(AtomicWrite, AFailedFlushReplacesNothing)
{
    TempDir dir;
    const fs::path file = dir / "nuvolar.cfg";
    writeFile(file, "old");
    RecordingFlush flush(file);
    flush.fileError = EIO;
    AtomicWriteOptions options;
    options.flush = &flush;
    const auto result = writeFileAtomically(file, "new", options);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message().find("Input/output error"), std::string::npos) << result.message();
    EXPECT_EQ(readFile(file), "old");
    EXPECT_TRUE(onlyTheFilesOf(dir, 1));
}

}  // namespace
