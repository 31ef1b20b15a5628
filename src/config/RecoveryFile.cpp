/*
 * Turns a configuration's text into a sealed, scrambled recovery file and back. Writing composes
 * the text with an extra section naming the configuration file and the time of failure, seals it,
 * then scrambles the bytes; reading undoes these steps in reverse order. The object holds just the
 * path, so the state lives on disk.
 */
#include "config/RecoveryFile.h"

#include "config/CheckKey.h"
#include "config/ConfigKeys.h"
#include "config/Scrambler.h"
#include "platform/AtomicFile.h"

#include <charconv>
#include <system_error>

namespace nuvolar::config {

namespace {

// The number must fill the whole text: "17" gives 17, while "17x" stops the conversion at the x,
// short of the end, and gives nullopt. A leading "+", blanks and values beyond 64 bits are refused
// too.
std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string RecoveryFile::compose(std::string_view configurationText, const std::string& configFile,
                                  std::int64_t failedAt)
{
    platform::ProfileFile profile = platform::ProfileFile::parse(configurationText);
    // Drops recovery keys the incoming text may already carry, so none of them survive beside the
    // two set here.
    profile.eraseSection(kSection);
    profile.set(kSection, kFileKey, configFile);
    profile.set(kSection, kTimeKey, std::to_string(failedAt));
    // A recovery is always sealed, even of a text without [info].
    if (!profile.hasSection(keys::kInfo)) profile.set(keys::kInfo, kCheckKey, "");
    // Sealing comes last, after the recovery section is in place, because parse() checks the key
    // while that section is still there.
    sealProfile(profile);
    return profile.text();
}

std::optional<Recovery> RecoveryFile::parse(std::string_view plainText)
{
    platform::ProfileFile profile = platform::ProfileFile::parse(plainText);
    // Every recovery is sealed: one without its key is not whole either.
    if (checkAndRemoveCheckKey(plainText, profile) != CheckResult::Whole) return std::nullopt;
    // Both values are taken out before their section is erased below; what is returned is then the
    // configuration without the recovery's additions.
    const std::string configFile = profile.get(kSection, kFileKey);
    const std::optional<std::int64_t> failedAt = wholeNumber(profile.get(kSection, kTimeKey));
    if (configFile.empty() || !failedAt) return std::nullopt;
    profile.eraseSection(kSection);
    return Recovery{configFile, *failedAt, std::move(profile)};
}

platform::IoResult RecoveryFile::keep(std::string_view configurationText, const std::string& configFile,
                                      std::int64_t failedAt) const
{
    std::string bytes = compose(configurationText, configFile, failedAt);
    scrambleBuffer(bytes, ScrambleDirection::Scramble);
    platform::AtomicWriteOptions options;
    options.secret = true;
    return platform::writeFileAtomically(file_, bytes, options);
}

std::optional<Recovery> RecoveryFile::read() const
{
    std::string bytes;
    // A missing file, an unreadable one and one that parse() rejects all look the same to the
    // caller: nullopt.
    if (file_.empty() || !platform::readWholeFile(file_, bytes)) return std::nullopt;
    scrambleBuffer(bytes, ScrambleDirection::Unscramble);
    return parse(bytes);
}

void RecoveryFile::remove() const
{
    // With an error code the removal reports failure there instead of throwing; the result is
    // dropped, so a file that could not be deleted stays without notice.
    std::error_code ignored;
    if (!file_.empty()) std::filesystem::remove(file_, ignored);
}

}  // namespace nuvolar::config
