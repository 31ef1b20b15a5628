#include "platform/TempFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace nuvolar::platform {

namespace {

std::filesystem::path temporaryDirectory()
{
    const char* tmpdir = std::getenv("TMPDIR");
    return (tmpdir && *tmpdir) ? std::filesystem::path(tmpdir) : std::filesystem::path("/tmp");
}

}  // namespace

IoResult createTempFile(std::string_view prefix, std::filesystem::path& path)
{
    const std::filesystem::path directory = temporaryDirectory();
    std::string pattern = (directory / (std::string(prefix) + "XXXXXX.tmp")).string();
    // mkstemps creates the file with O_EXCL and mode 0600.
    const int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        return IoResult::failure("cannot create a temporary file in " + directory.string() + ": " +
                                 std::strerror(errno));
    }
    ::close(fd);
    path = pattern;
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

}  // namespace nuvolar::platform
