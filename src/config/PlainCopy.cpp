#include "config/PlainCopy.h"

#include "platform/AtomicFile.h"

#include <fstream>
#include <system_error>

namespace nuvolar::config {

PlainCopy::PlainCopy() : temp_("QZ") {}

CopyResult PlainCopy::unscrambleFrom(const std::filesystem::path& scrambled)
{
    std::error_code error;
    if (!std::filesystem::exists(scrambled, error)) return {CopyOutcome::SourceMissing, {}};
    std::string text;
    if (platform::IoResult read = platform::readWholeFile(scrambled, text); !read)
        return {CopyOutcome::Failed, read.message()};
    scrambleBuffer(text, ScrambleDirection::Unscramble);
    if (platform::IoResult written = writeText(text); !written) return {CopyOutcome::Failed, written.message()};
    return {CopyOutcome::Copied, {}};
}

platform::ProfileFile PlainCopy::load() const { return platform::ProfileFile::load(path()); }

platform::IoResult PlainCopy::store(const platform::ProfileFile& profile) { return writeText(profile.text()); }

CopyResult PlainCopy::scrambleTo(const std::filesystem::path& destination) const
{
    return scrambleFile(path(), destination);
}

platform::IoResult PlainCopy::writeText(const std::string& text)
{
    if (!status()) return status();
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (out.fail()) return platform::IoResult::failure("cannot write the temporary file " + path().string());
    return platform::IoResult::success();
}

}  // namespace nuvolar::config
