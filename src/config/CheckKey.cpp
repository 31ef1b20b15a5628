#include "config/CheckKey.h"

#include "config/ConfigKeys.h"
#include "config/Sha256.h"

#include <charconv>

namespace nuvolar::config {

namespace {

constexpr std::string_view kSha256Prefix = "sha256:";
constexpr std::size_t kDigestDigits = 64;
// What the key holds while the text it covers is made: the shape of a
// real value, so that nothing else moves when the real one replaces it,
// and one the text does not hold elsewhere.
std::string placeholderFor(std::string_view text)
{
    for (unsigned n = 0;; ++n) {
        std::string value = std::string(kSha256Prefix) + std::to_string(n) + ":" + std::string(kDigestDigits, '0');
        if (text.find(value) == std::string_view::npos) return value;
    }
}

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

// Every line that could read as the key: earlier keys (a hand edit may
// have doubled one) and lines holding just its name, which the profile
// engine would turn into the key line in their place. A set and a delete
// take away one such line; once a pair changes nothing, none is left.
void removeKeyLines(platform::ProfileFile& profile)
{
    while (profile.contains(keys::kInfo, kCheckKey)) profile.deleteKey(keys::kInfo, kCheckKey);
    for (std::string before = profile.text();;) {
        profile.set(keys::kInfo, kCheckKey, "");
        profile.deleteKey(keys::kInfo, kCheckKey);
        std::string after = profile.text();
        if (after == before) break;
        before = std::move(after);
    }
}

}  // namespace

std::string checkValueOf(std::string_view text)
{
    return std::string(kSha256Prefix) + std::to_string(text.size()) + ":" + sha256Hex(text);
}

std::optional<std::string> withoutCheckLine(std::string_view text, std::string_view value)
{
    const std::string line = std::string(kCheckKey) + "=" + std::string(value);
    for (std::size_t at = text.find(line); at != std::string_view::npos; at = text.find(line, at + 1)) {
        if (at != 0 && text[at - 1] != '\n') continue;
        std::size_t end = at + line.size();
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] != '\n') continue;
        if (end < text.size()) ++end;
        return std::string(text.substr(0, at)) + std::string(text.substr(end));
    }
    return std::nullopt;
}

// The key goes after [info]'s last line with a value of the final shape;
// the text without that line is what the value covers, and the value then
// takes the placeholder's place, changing nothing else.
void sealProfile(platform::ProfileFile& profile)
{
    if (!profile.hasSection(keys::kInfo)) return;
    removeKeyLines(profile);
    const std::string placeholder = placeholderFor(profile.text());
    profile.set(keys::kInfo, kCheckKey, placeholder);
    const std::optional<std::string> covered = withoutCheckLine(profile.text(), placeholder);
    profile.set(keys::kInfo, kCheckKey, covered ? checkValueOf(*covered) : std::string());
}

CheckResult checkAndRemoveCheckKey(std::string_view plainText, platform::ProfileFile& profile)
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
    const std::optional<std::string> covered = withoutCheckLine(plainText, value);
    if (!covered) return CheckResult::Damaged;
    return covered->size() == length && sha256Hex(*covered) == digest ? CheckResult::Whole : CheckResult::Damaged;
}

}  // namespace nuvolar::config
