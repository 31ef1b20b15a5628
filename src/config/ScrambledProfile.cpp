#include "config/ScrambledProfile.h"

#include "config/ConfigKeys.h"
#include "platform/AtomicFile.h"

#include <string>
#include <system_error>

namespace nuvolar::config {

CopyResult readScrambledProfile(const std::filesystem::path& file, platform::ProfileFile& profile,
                                std::string* plainText)
{
    profile = platform::ProfileFile();
    std::string text;
    if (platform::IoResult read = platform::readWholeFile(file, text); !read) {
        // Asked only once the read failed, so that the usual case, a file
        // that is there, costs no look-up of its own.
        std::error_code error;
        if (!std::filesystem::exists(file, error)) return {CopyOutcome::SourceMissing, {}};
        return {CopyOutcome::Failed, read.message()};
    }
    scrambleBuffer(text, ScrambleDirection::Unscramble);
    profile = platform::ProfileFile::parse(text);
    if (plainText != nullptr) *plainText = std::move(text);
    return {CopyOutcome::Copied, {}};
}

CopyResult writeScrambledProfile(const platform::ProfileFile& profile, const std::filesystem::path& file)
{
    std::string bytes = profile.text();
    scrambleBuffer(bytes, ScrambleDirection::Scramble);
    platform::AtomicWriteOptions options;
    options.secret = holdsMasterPassword(profile);
    platform::IoResult written = platform::writeFileAtomically(file, bytes, options);
    if (!written) return {CopyOutcome::Failed, written.message()};
    return {CopyOutcome::Copied, {}, written.notice()};
}

bool holdsMasterPassword(const platform::ProfileFile& profile)
{
    return !profile.get(keys::kPass, keys::kPass).empty();
}

}  // namespace nuvolar::config
