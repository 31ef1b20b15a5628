#pragma once

#include "platform/IoResult.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// What a writer asks of the disk around the rename that replaces a file:
// the new file's data flushed before it, the folder's entry after it.
// Without the first, a crash soon after the rename can leave an empty file
// under the old name (ext4's delayed allocation); without the second, the
// rename itself may not survive. Tests give their own to see the order.
class DiskFlush {
public:
    virtual ~DiskFlush() = default;
    // 0, or the error number.
    virtual int flushFile(int fd) = 0;
    virtual int flushFolder(const std::filesystem::path& folder) = 0;
};

struct AtomicWriteOptions {
    // The contents hold a secret (the master password's check value): the
    // file is never left open to group or others, whatever mode the file it
    // replaces had. Tightening an existing file's mode is told in the
    // commit's notice.
    bool secret = false;
    // Null: fsync(2).
    DiskFlush* flush = nullptr;
};

// Writes a file so that readers see either the old contents or the whole new
// contents, never a part: the data goes to a new file beside the destination
// (".<name>.new-XXXXXX"), is flushed to disk, and only then renamed over the
// destination. A writer that is destroyed without commit() removes its new
// file and leaves the destination as it was. The new file is locked (flock)
// while it is written, so removeLeftoverStagingFiles() can tell the file of
// a killed writer from one that is being written.
//
// Only regular files are written. A destination that is a symbolic link is
// followed to the file it names, which is replaced in its own folder, so
// the link stays a link; a dangling link or a loop of links is refused, as
// is a destination that is a folder, a device, a FIFO or a socket.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path destination, AtomicWriteOptions options = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Finds the file to replace and creates the new file beside it. An
    // existing file's permission bits are kept (see `secret`); a new file is
    // private to the user (0600).
    IoResult open();
    IoResult write(std::string_view bytes);
    IoResult commit();

private:
    void discard();

    std::filesystem::path destination_;
    std::filesystem::path target_;
    std::filesystem::path staging_;
    AtomicWriteOptions options_;
    std::string notice_;
    int fd_ = -1;
    bool failed_ = false;
};

// The whole of `bytes` as the new contents of `destination`, atomically.
IoResult writeFileAtomically(const std::filesystem::path& destination, std::string_view bytes,
                             AtomicWriteOptions options = {});

// A file that holds a secret, closed to group and others when it was open
// to them (the notice then says so); anything but a regular file, or a
// file that is already private, is left as it is.
IoResult keepSecretPrivate(const std::filesystem::path& file);

// The file a write to `destination` replaces: `destination` itself, or the
// file its symbolic links name; a failure for what the writer refuses.
IoResult findWriteTarget(const std::filesystem::path& destination, std::filesystem::path& target);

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
