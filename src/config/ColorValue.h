#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuvolar::config {

// Colours as the configuration format encodes them, in 32 bits:
//   0x00BBGGRR        a plain colour (red in the low byte)
//   0x80000000 | i    the desktop's system colour number i (button face, ...)
// Sixteen plain and twenty-one system colours have names ("clYellow",
// "clBtnFace"); others are written "$" and eight hexadecimal digits.
namespace colors {
inline constexpr std::uint32_t kSystemColorFlag = 0x80000000u;
inline constexpr std::uint32_t clBlack = 0x000000;
inline constexpr std::uint32_t clMaroon = 0x000080;
inline constexpr std::uint32_t clGreen = 0x008000;
inline constexpr std::uint32_t clOlive = 0x008080;
inline constexpr std::uint32_t clNavy = 0x800000;
inline constexpr std::uint32_t clPurple = 0x800080;
inline constexpr std::uint32_t clTeal = 0x808000;
inline constexpr std::uint32_t clGray = 0x808080;
inline constexpr std::uint32_t clSilver = 0xC0C0C0;
inline constexpr std::uint32_t clRed = 0x0000FF;
inline constexpr std::uint32_t clLime = 0x00FF00;
inline constexpr std::uint32_t clYellow = 0x00FFFF;
inline constexpr std::uint32_t clBlue = 0xFF0000;
inline constexpr std::uint32_t clFuchsia = 0xFF00FF;
inline constexpr std::uint32_t clAqua = 0xFFFF00;
inline constexpr std::uint32_t clWhite = 0xFFFFFF;
inline constexpr std::uint32_t clBtnFace = kSystemColorFlag | 15;
inline constexpr std::uint32_t clBtnText = kSystemColorFlag | 18;
}  // namespace colors

// The name of a named colour, else "$" and eight upper-case hex digits.
std::string colorToString(std::uint32_t color);

// A name (compared without regard to ASCII case), or a 32-bit whole number:
// decimal (optionally signed), "$" or "0x" hexadecimal. Nothing else.
std::optional<std::uint32_t> stringToColor(std::string_view text);

// The error text for a value stringToColor refuses.
std::string colorConversionError(std::string_view text);

bool isSystemColor(std::uint32_t color);
int systemColorIndex(std::uint32_t color);  // -1 for a plain colour

// Plain colours as 0xRRGGBB, the order screens and Qt use.
std::uint32_t plainColorToRgb(std::uint32_t color);
std::uint32_t rgbToPlainColor(std::uint32_t rgb);

}  // namespace nuvolar::config
