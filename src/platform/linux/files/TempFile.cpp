#include "platform/TempFile.h"

#include "platform/FileNames.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvolar::platform {

namespace {

std::filesystem::path temporaryDirectory()
{
    const char* tmpdir = std::getenv("TMPDIR");
    return (tmpdir && *tmpdir) ? std::filesystem::path(tmpdir) : std::filesystem::path("/tmp");
}

std::string failureIn(const std::filesystem::path& directory, const char* what, int error)
{
    return "cannot " + std::string(what) + " a temporary file in " + directory.string() + ": " + std::strerror(error);
}

// A new file "<prefix><unique>.tmp" in `directory`; mkstemps creates it with
// O_EXCL and mode 0600. Returns its descriptor, or -1 with errno set.
int makeNamedTempFile(std::string_view prefix, const std::filesystem::path& directory, std::string& name)
{
    name = (directory / (std::string(prefix) + "XXXXXX.tmp")).string();
    return ::mkostemps(name.data(), 4, O_CLOEXEC);
}

}  // namespace

IoResult createTempFile(std::string_view prefix, std::filesystem::path& path)
{
    const std::filesystem::path directory = temporaryDirectory();
    std::string name;
    const int fd = makeNamedTempFile(prefix, directory, name);
    if (fd < 0) {
        return IoResult::failure(failureIn(directory, "create", errno));
    }
    ::close(fd);
    path = name;
    return IoResult::success();
}

void removeTempFile(const std::filesystem::path& path)
{
    if (!path.empty()) {
        ::unlink(path.c_str());
    }
}

ScopedTempFile::ScopedTempFile(std::string_view prefix) : status_(createTempFile(prefix, path_)) {}

ScopedTempFile::~ScopedTempFile() { removeTempFile(path_); }

UnnamedTempFile::UnnamedTempFile(std::string_view prefix) : directory_(temporaryDirectory())
{
    fd_ = ::open(directory_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        return;
    }
    std::string name;
    fd_ = makeNamedTempFile(prefix, directory_, name);
    if (fd_ < 0) {
        status_ = IoResult::failure(failureIn(directory_, "create", errno));
        return;
    }
    ::unlink(name.c_str());
}

UnnamedTempFile::~UnnamedTempFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

IoResult UnnamedTempFile::replaceContents(std::string_view bytes)
{
    if (fd_ < 0) {
        return status_;
    }
    if (::ftruncate(fd_, 0) != 0) {
        return IoResult::failure(failureIn(directory_, "write", errno));
    }
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return IoResult::failure(failureIn(directory_, "write", written < 0 ? errno : ENOSPC));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return IoResult::success();
}

IoResult UnnamedTempFile::readContents(std::string& bytes) const
{
    bytes.clear();
    if (fd_ < 0) {
        return status_;
    }
    char buffer[8192];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            bytes.clear();
            return IoResult::failure(failureIn(directory_, "read", errno));
        }
        if (got == 0) {
            return IoResult::success();
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

void removeLeftoverTempFiles(std::string_view prefix)
{
    const std::filesystem::path directory = temporaryDirectory();
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (!isUniqueFileName(it->path().filename().string(), prefix, ".tmp")) {
            continue;
        }
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid()) {
            ::unlink(it->path().c_str());
        }
    }
}

}  // namespace nuvolar::platform
