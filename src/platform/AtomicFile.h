#pragma once

#include "platform/IoResult.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// Writes a file so that readers see either the old contents or the whole new
// contents, never a part: the data goes to a new file beside the destination
// (".<name>.new-XXXXXX"), is flushed to disk, and only then renamed over the
// destination. A writer that is destroyed without commit() removes its new
// file and leaves the destination as it was. The new file is locked (flock)
// while it is written, so removeLeftoverStagingFiles() can tell the file of
// a killed writer from one that is being written.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path destination);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the new file. An existing destination's permission bits are
    // kept; a new file is private to the user (0600).
    IoResult open();
    IoResult write(std::string_view bytes);
    IoResult commit();

private:
    void discard();

    std::filesystem::path destination_;
    std::filesystem::path staging_;
    int fd_ = -1;
    bool failed_ = false;
};

// The whole of `bytes` as the new contents of `destination`, atomically.
IoResult writeFileAtomically(const std::filesystem::path& destination, std::string_view bytes);

// Removes the new files that writers of `destinations` were killed in the
// middle of: files beside each named exactly ".<name>.new-XXXXXX", regular,
// owned by the user, and not locked by a live writer. A symbolic link as
// destination is followed, as the writer follows it. Each folder is listed
// once, for all the destinations in it.
void removeLeftoverStagingFiles(std::span<const std::filesystem::path> destinations);

// Files the program reads whole (configurations, settings, INI files) are
// never larger than this; anything bigger is refused rather than read.
inline constexpr std::size_t kMaxInputFileBytes = 16u * 1024u * 1024u;

// The whole file, or a failure naming it. Only a regular file is read (a
// FIFO, device or directory is refused without waiting on it), and only up
// to kMaxInputFileBytes.
IoResult readWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace nuvolar::platform
