#pragma once

#include "platform/IoResult.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// Creates a new, empty, uniquely named file "<prefix><unique>.tmp" in
// $TMPDIR (or /tmp), readable and writable by the user only (0600), and
// stores its name in `path`. The caller deletes it when done.
IoResult createTempFile(std::string_view prefix, std::filesystem::path& path);

// Deletes a file made by createTempFile; a missing file is not an error.
void removeTempFile(const std::filesystem::path& path);

// The temporary file of one operation, deleted when it goes out of scope.
class ScopedTempFile {
public:
    explicit ScopedTempFile(std::string_view prefix);
    ~ScopedTempFile();
    ScopedTempFile(const ScopedTempFile&) = delete;
    ScopedTempFile& operator=(const ScopedTempFile&) = delete;

    const IoResult& status() const { return status_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    IoResult status_ = IoResult::success();
};

// A private temporary file without a name: opened with O_TMPFILE in
// $TMPDIR (or /tmp), or, where the file system cannot do that, made like
// createTempFile and removed again at once. Nothing of it outlives the
// process, not even one that is killed, so a plain copy of a scrambled file
// never lingers on disk. Its contents are written and read back whole.
class UnnamedTempFile {
public:
    explicit UnnamedTempFile(std::string_view prefix);
    ~UnnamedTempFile();
    UnnamedTempFile(const UnnamedTempFile&) = delete;
    UnnamedTempFile& operator=(const UnnamedTempFile&) = delete;

    // Whether the file could be made; a failure names the directory.
    const IoResult& status() const { return status_; }
    const std::filesystem::path& directory() const { return directory_; }

    // The whole of `bytes` as the file's contents, or a failure (a full
    // temporary folder, for one) after which the contents are undefined.
    IoResult replaceContents(std::string_view bytes);
    IoResult readContents(std::string& bytes) const;

private:
    std::filesystem::path directory_;
    int fd_ = -1;
    IoResult status_ = IoResult::success();
};

// Removes what a killed process of this user left of createTempFile in
// $TMPDIR: regular files named exactly <prefix>XXXXXX.tmp (six letters or
// digits) and owned by the user. Nothing else is touched.
void removeLeftoverTempFiles(std::string_view prefix);

}  // namespace nuvolar::platform
