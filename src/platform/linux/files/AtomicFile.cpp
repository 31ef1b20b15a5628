#include "platform/AtomicFile.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace nuvolar::platform {

namespace {

// The first read's room for a file that reports no size.
constexpr std::size_t kFirstReadBytes = 4096;

std::string describe(const std::string& what, const std::filesystem::path& path, int error)
{
    return "cannot " + what + " " + path.string() + ": " + std::strerror(error);
}

// What the destination is, for a refusal: "cannot write X: a FIFO, not a
// regular file".
const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

std::string linkText(const std::filesystem::path& link)
{
    std::error_code error;
    const std::filesystem::path text = std::filesystem::read_symlink(link, error);
    return error ? std::string("a file") : text.string();
}

// Follows a symbolic link to the file it names. realpath(3) resolves
// every link on the way (and the folders' links), and says ELOOP for a loop.
IoResult followLink(const std::filesystem::path& link, std::filesystem::path& target)
{
    char* resolved = ::realpath(link.c_str(), nullptr);
    if (resolved == nullptr) {
        const int error = errno;
        if (error == ENOENT) {
            return IoResult::failure("cannot write " + link.string() + ": it is a symbolic link to " + linkText(link) +
                                     ", which does not exist");
        }
        return IoResult::failure(describe("write", link, error));
    }
    target = resolved;
    std::free(resolved);
    return IoResult::success();
}

// The file a write replaces and what it is now: `exists` false for a new
// file. Anything but a regular file is refused.
IoResult inspectTarget(const std::filesystem::path& destination, std::filesystem::path& target, struct stat& info,
                       bool& exists)
{
    target = destination;
    exists = false;
    if (::lstat(destination.c_str(), &info) != 0) {
        return errno == ENOENT ? IoResult::success() : IoResult::failure(describe("write", destination, errno));
    }
    if (S_ISLNK(info.st_mode)) {
        if (IoResult followed = followLink(destination, target); !followed) return followed;
        if (::stat(target.c_str(), &info) != 0) return IoResult::failure(describe("write", destination, errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return IoResult::failure("cannot write " + destination.string() + ": " + kindOf(info.st_mode) +
                                 ", not a regular file");
    }
    exists = true;
    return IoResult::success();
}

// fsync(2) on the file, and on its folder opened as a directory.
class SystemDiskFlush final : public DiskFlush {
public:
    int flushFile(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
    int flushFolder(const std::filesystem::path& folder) override
    {
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        const int error = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    }
};

DiskFlush& diskFlushOf(const AtomicWriteOptions& options)
{
    // Never destroyed: the last save runs from the exit hook, after the
    // statics made since the hook was set are gone.
    static SystemDiskFlush* const system = new SystemDiskFlush;
    return options.flush != nullptr ? *options.flush : *system;
}

// The permission bits of the new file. A secret is never left open to
// group or others; `notice` tells of an existing file made private.
mode_t modeFor(const std::filesystem::path& target, const struct stat* existing, bool secret, std::string& notice)
{
    if (existing == nullptr) return S_IRUSR | S_IWUSR;
    const mode_t mode = existing->st_mode & 07777;
    if (!secret || (mode & 077) == 0) return mode;
    const mode_t tightened = mode & 07700;
    char octal[8];
    std::snprintf(octal, sizeof(octal), "%04o", static_cast<unsigned>(tightened));
    notice =
        target.string() + " holds the master password's check value and was open to other users; it is now " + octal;
    return tightened;
}

IoResult tooLarge(const std::filesystem::path& path)
{
    return IoResult::failure("cannot read " + path.string() + ": the file is larger than " +
                             std::to_string(kMaxInputFileBytes / (1024 * 1024)) + " MB");
}

// A staging file whose writer is gone: regular, the user's own, and not
// locked by a live writer.
void removeIfLeftOver(const std::filesystem::path& file)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps a FIFO with a
    // matching name from stalling the sweep before fstat() can turn it down.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(file.c_str());
    }
    ::close(fd);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path destination, AtomicWriteOptions options)
    : destination_(std::move(destination)), options_(options)
{}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

IoResult AtomicFileWriter::open()
{
    discard();
    struct stat existing {};
    bool exists = false;
    if (IoResult inspected = inspectTarget(destination_, target_, existing, exists); !inspected) return inspected;
    const std::filesystem::path directory = target_.parent_path();
    std::string pattern = (directory / ("." + target_.filename().string() + ".new-XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        return IoResult::failure(describe("create a file beside", target_, errno));
    }
    staging_ = pattern;
    failed_ = false;
    // Held until the file is renamed or removed: a lock the kernel drops
    // when the writer dies marks the file as left over.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    notice_.clear();
    ::fchmod(fd_, modeFor(target_, exists ? &existing : nullptr, options_.secret, notice_));
    return IoResult::success();
}

IoResult AtomicFileWriter::write(std::string_view bytes)
{
    if (fd_ < 0) {
        return IoResult::failure("cannot write " + destination_.string() + ": not open");
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed_ = true;
            return IoResult::failure(describe("write", target_, errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return IoResult::success();
}

IoResult AtomicFileWriter::commit()
{
    if (fd_ < 0 || failed_) {
        discard();
        return IoResult::failure("cannot write " + target_.string() + ": the new contents are incomplete");
    }
    DiskFlush& disk = diskFlushOf(options_);
    if (const int error = disk.flushFile(fd_); error != 0) {
        discard();
        return IoResult::failure(describe("write", target_, error));
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(describe("write", target_, error));
    }
    if (::rename(staging_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(describe("replace", target_, error));
    }
    staging_.clear();
    // The new contents are in place; a folder that could not be flushed
    // means the rename may not survive a crash, which the caller hears of.
    if (const int error = disk.flushFolder(target_.parent_path()); error != 0) {
        return IoResult::failure(describe("write", target_, error));
    }
    return notice_.empty() ? IoResult::success() : IoResult::successWithNotice(notice_);
}

// Resetting both fields makes a second call do nothing, so the destructor can follow a commit() or
// an earlier discard().
void AtomicFileWriter::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!staging_.empty()) {
        ::unlink(staging_.c_str());
        staging_.clear();
    }
}

void removeLeftoverStagingFiles(std::span<const std::filesystem::path> destinations)
{
    struct Target {
        std::filesystem::path directory;
        std::string prefix;
    };
    std::vector<Target> targets;
    for (const std::filesystem::path& destination : destinations) {
        std::filesystem::path target;
        if (!findWriteTarget(destination, target)) continue;
        targets.push_back(
            {target.parent_path().empty() ? "." : target.parent_path(), "." + target.filename().string() + ".new-"});
    }
    // Each folder is listed once, for all the files in it.
    for (std::size_t first = 0; first < targets.size(); ++first) {
        const std::filesystem::path& directory = targets[first].directory;
        const auto begin = targets.begin() + static_cast<std::ptrdiff_t>(first);
        if (std::any_of(targets.begin(), begin, [&](const Target& t) { return t.directory == directory; })) {
            continue;
        }
        std::error_code error;
        for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            const bool ours = std::any_of(begin, targets.end(), [&](const Target& target) {
                return target.directory == directory && isUniqueFileName(name, target.prefix, "");
            });
            if (ours) {
                removeIfLeftOver(it->path());
            }
        }
    }
}

IoResult findWriteTarget(const std::filesystem::path& destination, std::filesystem::path& target)
{
    struct stat info {};
    bool exists = false;
    return inspectTarget(destination, target, info, exists);
}

IoResult keepSecretPrivate(const std::filesystem::path& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0) {
        return IoResult::success();
    }
    std::string notice;
    const mode_t mode = modeFor(file, &info, true, notice);
    if (::chmod(file.c_str(), mode) != 0) return IoResult::failure(describe("make private", file, errno));
    return IoResult::successWithNotice(notice);
}

IoResult writeFileAtomically(const std::filesystem::path& destination, std::string_view bytes,
                             AtomicWriteOptions options)
{
    AtomicFileWriter writer(destination, options);
    if (IoResult opened = writer.open(); !opened) {
        return opened;
    }
    if (IoResult written = writer.write(bytes); !written) {
        return written;
    }
    return writer.commit();
}

IoResult readWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return IoResult::failure(describe("read", path, errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return IoResult::failure(describe("read", path, error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return IoResult::failure("cannot read " + path.string() + ": not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxInputFileBytes) {
        ::close(fd);
        return tooLarge(path);
    }
    // Read straight into the string, in as few calls as the file allows: a
    // byte more than its size, so that the end shows at once, and room
    // made as it grows while it is read (or was reported empty, as /proc's
    // files are). A file that grows past the limit is refused all the same.
    std::size_t length = 0;
    bytes.resize(std::max(static_cast<std::size_t>(info.st_size) + 1, kFirstReadBytes));
    for (;;) {
        if (length == bytes.size()) {
            bytes.resize(std::min(bytes.size() * 2, kMaxInputFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return IoResult::failure(describe("read", path, error));
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
        if (length > kMaxInputFileBytes) {
            ::close(fd);
            bytes.clear();
            return tooLarge(path);
        }
    }
    bytes.resize(length);
    ::close(fd);
    return IoResult::success();
}

}  // namespace nuvolar::platform
