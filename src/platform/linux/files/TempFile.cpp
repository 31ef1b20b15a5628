/*
 * Creates empty, uniquely named files in the temporary folder and removes them again. The
 * descriptor is closed at once, so callers get a path and open the file themselves. ScopedTempFile
 * ties the removal to an object's lifetime, and removeLeftoverTempFiles() sweeps up files by
 * prefix.
 */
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
    // The X's must stand directly before the suffix, and the 4 passed below is the length of
    // ".tmp"; a different suffix needs a different number.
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
    // Set only on success, so a failed call leaves the caller's path as it was.
    path = name;
    return IoResult::success();
}

void removeTempFile(const std::filesystem::path& path)
{
    if (!path.empty()) {
        ::unlink(path.c_str());
    }
}

// createTempFile() assigns to path_ while status_ is being initialized, so the class must declare
// path_ before status_.
ScopedTempFile::ScopedTempFile(std::string_view prefix) : status_(createTempFile(prefix, path_)) {}

ScopedTempFile::~ScopedTempFile() { removeTempFile(path_); }

void removeLeftoverTempFiles(std::string_view prefix)
{
    const std::filesystem::path directory = temporaryDirectory();
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (!isUniqueFileName(it->path().filename().string(), prefix, ".tmp")) {
            continue;
        }
        // lstat() looks at the entry itself, so a symbolic link with a matching name fails the
        // regular-file test and stays.
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid()) {
            ::unlink(it->path().c_str());
        }
    }
}

}  // namespace nuvolar::platform
