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

// Removes what a killed process of this user left of createTempFile in
// $TMPDIR: regular files named exactly <prefix>XXXXXX.tmp (six letters or
// digits) and owned by the user. Nothing else is touched.
void removeLeftoverTempFiles(std::string_view prefix);

}  // namespace nuvolar::platform
