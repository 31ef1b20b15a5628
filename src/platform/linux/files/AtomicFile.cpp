#include "platform/AtomicFile.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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

// A symbolic link is followed, so the file it names is replaced, not the link.
std::filesystem::path finalTarget(const std::filesystem::path& destination)
{
    std::error_code error;
    if (std::filesystem::is_symlink(destination, error)) {
        const auto target = std::filesystem::weakly_canonical(destination, error);
        if (!error) {
            return target;
        }
    }
    return destination;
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

void syncDirectory(const std::filesystem::path& directory)
{
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path destination) : destination_(finalTarget(destination)) {}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

IoResult AtomicFileWriter::open()
{
    discard();
    const std::filesystem::path directory = destination_.parent_path();
    std::string pattern = (directory / ("." + destination_.filename().string() + ".new-XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        return IoResult::failure(describe("create a file beside", destination_, errno));
    }
    staging_ = pattern;
    failed_ = false;
    // Held until the file is renamed or removed: a lock the kernel drops
    // when the writer dies marks the file as left over.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat existing {};
    if (::stat(destination_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    }
    ::fchmod(fd_, mode);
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
            return IoResult::failure(describe("write", destination_, errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return IoResult::success();
}

IoResult AtomicFileWriter::commit()
{
    if (fd_ < 0 || failed_) {
        discard();
        return IoResult::failure("cannot write " + destination_.string() + ": the new contents are incomplete");
    }
    if (::fsync(fd_) != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(describe("write", destination_, error));
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(describe("write", destination_, error));
    }
    if (::rename(staging_.c_str(), destination_.c_str()) != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(describe("replace", destination_, error));
    }
    staging_.clear();
    syncDirectory(destination_.parent_path());
    return IoResult::success();
}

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
        const std::filesystem::path target = finalTarget(destination);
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

IoResult writeFileAtomically(const std::filesystem::path& destination, std::string_view bytes)
{
    AtomicFileWriter writer(destination);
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
