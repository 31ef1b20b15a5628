#pragma once

#include "platform/ProfileFile.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace nuvolar::config {

// The read and write rules of configuration values.
//
// A whole number is decimal ("-12", "+3") or hexadecimal after "$" or "0x"
// ("$1F", "0x1f", "-$10"), within 32 bits (hexadecimal up to eight digits,
// read as two's complement). Anything else, including blanks inside or
// trailing text, is not a number.
std::optional<std::int32_t> parseWholeNumber(std::string_view text);

// Booleans: a number other than 0 is true, 0 false, anything else (or a
// missing key) the default. Integers: the number, else the default.
bool readBool(const platform::ProfileFile& profile, std::string_view section, std::string_view key, bool defaultValue);
int readInt(const platform::ProfileFile& profile, std::string_view section, std::string_view key, int defaultValue);

inline const char* boolText(bool value) { return value ? "1" : "0"; }

}  // namespace nuvolar::config
