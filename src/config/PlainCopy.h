#pragma once

#include "config/Scrambler.h"
#include "platform/IoResult.h"
#include "platform/ProfileFile.h"
#include "platform/TempFile.h"

#include <filesystem>
#include <string>

namespace nuvolar::config {

// The plain INI copy of a scrambled file that one load or save works on: a
// private temporary file without a name ("QZ" prefix where a name is needed
// at all), gone with the object and never left behind by a killed process,
// so a plain copy of a configuration that holds a password cannot linger.
//
// The copy is written without the flush-and-rename a configuration file
// gets: it is read back at once by this operation and replaces nothing, so
// making it durable would only cost time. The scrambled file it finally
// replaces is written durably by scrambleTo().
class PlainCopy {
public:
    // The name prefix of the temporary file, where it needs a name at all.
    static constexpr const char* kPrefix = "QZ";

    PlainCopy();
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

    // Whether the temporary file could be created.
    const platform::IoResult& status() const { return temp_.status(); }

    // The plain text of `scrambled` into the copy. A missing source leaves
    // the copy empty (SourceMissing). A source that cannot be read whole, or
    // a copy that cannot be written whole (a full temporary folder), reports
    // Failed with a message naming the file; the copy is then not to be used.
    CopyResult unscrambleFrom(const std::filesystem::path& scrambled);

    // The copy as a profile, read back whole; a failure leaves `status` set.
    platform::ProfileFile load(platform::IoResult& status) const;
    // The profile's whole text as the copy's new contents.
    platform::IoResult store(const platform::ProfileFile& profile);

    // The copy scrambled over `destination`, which is replaced only when the
    // whole file was written.
    CopyResult scrambleTo(const std::filesystem::path& destination) const;

private:
    platform::UnnamedTempFile temp_;
};

}  // namespace nuvolar::config
