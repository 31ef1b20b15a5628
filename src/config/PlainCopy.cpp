/*
 * Carries a configuration between its scrambled file and a plain temporary one, always as a whole
 * text held in memory. A load calls unscrambleFrom() and then load(); a save calls store() and
 * then scrambleTo().
 */
#include "config/PlainCopy.h"

#include "platform/AtomicFile.h"

#include <system_error>

namespace nuvolar::config {

PlainCopy::PlainCopy() : temp_(kPrefix) {}

CopyResult PlainCopy::unscrambleFrom(const std::filesystem::path& scrambled)
{
    std::error_code error;
    // Tested before the temporary file's status, so a missing source is reported as such even when
    // no copy could be created.
    if (!std::filesystem::exists(scrambled, error)) return {CopyOutcome::SourceMissing, {}};
    if (!status()) return {CopyOutcome::Failed, status().message()};
    std::string text;
    if (platform::IoResult read = platform::readWholeFile(scrambled, text); !read)
        return {CopyOutcome::Failed, read.message()};
    scrambleBuffer(text, ScrambleDirection::Unscramble);
    if (platform::IoResult written = temp_.replaceContents(text); !written)
        return {CopyOutcome::Failed, "cannot make the plain copy of " + scrambled.string() + ": " + written.message()};
    return {CopyOutcome::Copied, {}};
}

platform::ProfileFile PlainCopy::load(platform::IoResult& status) const
{
    std::string text;
    status = temp_.readContents(text);
    // A failed read gives an empty profile, which looks like an empty file; only `status` tells
    // them apart.
    return status ? platform::ProfileFile::parse(text) : platform::ProfileFile();
}

platform::IoResult PlainCopy::store(const platform::ProfileFile& profile)
{
    return temp_.replaceContents(profile.text());
}

CopyResult PlainCopy::scrambleTo(const std::filesystem::path& destination) const
{
    std::string text;
    if (platform::IoResult read = temp_.readContents(text); !read) return {CopyOutcome::Failed, read.message()};
    // Scrambles the text in memory only; the temporary file stays plain.
    scrambleBuffer(text, ScrambleDirection::Scramble);
    if (platform::IoResult written = platform::writeFileAtomically(destination, text); !written)
        return {CopyOutcome::Failed, written.message()};
    return {CopyOutcome::Copied, {}};
}

}  // namespace nuvolar::config
