#pragma once

#include "platform/ProfileFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace nuvolar::config {

// The check key of a configuration: [info] Check=sha256:LENGTH:DIGEST, the
// length in bytes and the SHA-256 of the file's plain text without that
// line. Every save writes it last, so a file cut short, or changed by a
// program that does not know the key, is told from a whole one. Readers
// older than the key ignore it, as they ignore every key they do not know.
//
// The check works on the text as it lies in the file, not as the profile
// engine would write it again: the line "Check=VALUE" (with its line end)
// is taken out of the bytes read, and the rest must have the length and
// digest the value names.
enum class CheckResult {
    Whole,      // the key matches the text
    Damaged,    // the key does not match, or cannot be read
    Unchecked,  // no key (a file older than it), or a kind of digest this version does not know
};

inline constexpr const char* kCheckKey = "Check";

// Removes any earlier key and writes one for the text as it is now. Only a
// configuration, that is a profile with an [info] section, is sealed.
void sealProfile(platform::ProfileFile& profile);

// Checks a file's plain text; `profile` is that text parsed, and loses the
// key, so that what follows (a load, a save of the same profile) works on
// the text the key covered.
CheckResult checkAndRemoveCheckKey(std::string_view plainText, platform::ProfileFile& profile);

// The key's value for `text`.
std::string checkValueOf(std::string_view text);

// `text` without its line "Check=VALUE" and that line's end; nullopt when
// no line is exactly that.
std::optional<std::string> withoutCheckLine(std::string_view text, std::string_view value);

}  // namespace nuvolar::config
