#include "config/CheckKey.h"

#include "config/ConfigKeys.h"
#include "config/Sha256.h"

#include <charconv>

namespace nuvolar::config {

namespace {

constexpr std::string_view kSha256Prefix = "sha256:";
constexpr std::size_t kDigestDigits = 64;

// "sha256:LENGTH:DIGEST" taken apart; false for anything else of that kind.
bool parseSha256(std::string_view value, std::size_t& length, std::string_view& digest)
{
    value.remove_prefix(kSha256Prefix.size());
    const auto colon = value.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view number = value.substr(0, colon);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), length);
    if (error != std::errc() || end != number.data() + number.size()) return false;
    digest = value.substr(colon + 1);
    return digest.size() == kDigestDigits;
}

}  // namespace

std::string checkValueOf(std::string_view text)
{
    return std::string(kSha256Prefix) + std::to_string(text.size()) + ":" + sha256Hex(text);
}

void sealProfile(platform::ProfileFile& profile)
{
    if (!profile.hasSection(keys::kInfo)) return;
    profile.deleteKey(keys::kInfo, kCheckKey);
    const std::string value = checkValueOf(profile.text());
    profile.set(keys::kInfo, kCheckKey, value);
}

CheckResult checkAndRemoveCheckKey(platform::ProfileFile& profile)
{
    if (!profile.contains(keys::kInfo, kCheckKey)) return CheckResult::Unchecked;
    const std::string value = profile.get(keys::kInfo, kCheckKey);
    profile.deleteKey(keys::kInfo, kCheckKey);
    if (!std::string_view(value).starts_with(kSha256Prefix)) {
        // A digest a later version chose: nothing here can check it.
        const bool otherKind = value.find(':') != std::string::npos;
        return otherKind ? CheckResult::Unchecked : CheckResult::Damaged;
    }
    std::size_t length = 0;
    std::string_view digest;
    if (!parseSha256(value, length, digest)) return CheckResult::Damaged;
    const std::string text = profile.text();
    return text.size() == length && sha256Hex(text) == digest ? CheckResult::Whole : CheckResult::Damaged;
}

}  // namespace nuvolar::config
