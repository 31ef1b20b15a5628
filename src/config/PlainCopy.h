#pragma once

#include "config/Scrambler.h"
#include "platform/IoResult.h"
#include "platform/ProfileFile.h"
#include "platform/TempFile.h"

#include <filesystem>
#include <string>

namespace nuvolar::config {

// The plain INI copy of a scrambled file that one load or save works on: a
// private temporary file ("QZ" prefix, mode 0600), deleted with the object.
//
// The copy is written without the flush-and-rename a configuration file
// gets: it is read back at once by this operation and replaces nothing, so
// making it durable would only cost time. The scrambled file it finally
// replaces is written durably by scrambleFile().
class PlainCopy {
public:
    PlainCopy();
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

    // Whether the temporary file could be created.
    const platform::IoResult& status() const { return temp_.status(); }
    const std::filesystem::path& path() const { return temp_.path(); }

    // The plain text of `scrambled` into the copy. A missing source leaves
    // the copy empty (SourceMissing); a source that cannot be read leaves it
    // empty as well and reports Failed.
    CopyResult unscrambleFrom(const std::filesystem::path& scrambled);

    // The copy as a profile (its path is the copy's).
    platform::ProfileFile load() const;
    // The profile's whole text as the copy's new contents.
    platform::IoResult store(const platform::ProfileFile& profile);

    // The copy scrambled over `destination`, which is replaced only when the
    // whole file was written.
    CopyResult scrambleTo(const std::filesystem::path& destination) const;

private:
    platform::IoResult writeText(const std::string& text);

    platform::ScopedTempFile temp_;
};

}  // namespace nuvolar::config
