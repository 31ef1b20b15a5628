#pragma once

#include "platform/IoResult.h"
#include "platform/ProfileFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nuvolar::config {

// The changes a save could not write when nobody could be asked what to do
// (a termination signal, a lost display, a session that ends the bar): the
// configuration's whole text as that save would have written it, kept in
// the state folder until the user decides, at the next start, whether to
// restore it.
//
// On disk it is a scrambled configuration like any other, with a section
// of its own that says where and when the save failed ([recovery] File=,
// Time= in seconds since the epoch), and a check key over all of it: a file
// that is not whole is no recovery.
struct Recovery {
    std::string configFile;
    std::int64_t failedAt = 0;
    platform::ProfileFile configuration;  // without the [recovery] section
};

class RecoveryFile {
public:
    static constexpr const char* kSection = "recovery";
    static constexpr const char* kFileKey = "File";
    static constexpr const char* kTimeKey = "Time";

    explicit RecoveryFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }

    // Writes the recovery (private to the user, atomically), replacing an
    // earlier one.
    platform::IoResult keep(std::string_view configurationText, const std::string& configFile,
                            std::int64_t failedAt) const;
    // The kept recovery; nullopt when there is none, or the file is no
    // whole recovery.
    std::optional<Recovery> read() const;
    void remove() const;

    // The plain text of a recovery and its reading, apart from the file.
    static std::string compose(std::string_view configurationText, const std::string& configFile,
                               std::int64_t failedAt);
    static std::optional<Recovery> parse(std::string_view plainText);

private:
    std::filesystem::path file_;
};

}  // namespace nuvolar::config
