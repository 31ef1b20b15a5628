#include "platform/FileInUse.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nuvolar::platform {

namespace {

// A regular file opened for a lock; -1 for anything else. O_NONBLOCK: a
// FIFO put in the file's place must not hold the opener.
int openForLock(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

InUseMark::~InUseMark() { clear(); }

void InUseMark::mark(const std::filesystem::path& file)
{
    clear();
    fd_ = openForLock(file);
    if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) clear();
}

void InUseMark::clear()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// An exclusive lock is refused while any shared one is held (by another
// open file, so this process's own marks count as well).
bool markedInUse(const std::filesystem::path& file)
{
    const int fd = openForLock(file);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace nuvolar::platform
