#pragma once

#include "platform/IoResult.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// Writes a file so that readers see either the old contents or the whole new
// contents, never a part: the data goes to a new file beside the destination,
// is flushed to disk, and only then renamed over the destination. A writer
// that is destroyed without commit() removes its new file and leaves the
// destination as it was.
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

// The whole file, or a failure naming it.
IoResult readWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace nuvolar::platform
