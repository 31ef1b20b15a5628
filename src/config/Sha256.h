#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace nuvolar::config {

// SHA-256 (FIPS 180-4) of a whole text, for the configuration's check key.
// Written here rather than taken from libsodium: the configuration layer
// and the command-line tool read and write files without opening any
// library, and a check that must agree between them and the bar is best
// computed by one piece of plain code.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// The digest as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace nuvolar::config
