/*
 * Converts 32-bit colour values to and from their configuration text, and between the format's
 * byte order and 0xRRGGBB. Both text directions walk the same name table before falling back to
 * numbers, so a colour written by one is read back by the other. The functions keep no state and
 * can be called in any order.
 */
#include "config/ColorValue.h"

#include "config/ProfileValues.h"
#include "platform/FileNames.h"

#include <array>
#include <cstdio>

namespace nuvolar::config {

namespace {

struct NamedColor {
    const char* name;
    std::uint32_t value;
};

constexpr std::uint32_t sys(std::uint32_t index) { return colors::kSystemColorFlag | index; }

// The named colours of the configuration format: sixteen plain ones, then the
// desktop's system colours by their index.
constexpr std::array<NamedColor, 37> kNamedColors{{
    {"clBlack", colors::clBlack},  {"clMaroon", colors::clMaroon},   {"clGreen", colors::clGreen},
    {"clOlive", colors::clOlive},  {"clNavy", colors::clNavy},       {"clPurple", colors::clPurple},
    {"clTeal", colors::clTeal},    {"clGray", colors::clGray},       {"clSilver", colors::clSilver},
    {"clRed", colors::clRed},      {"clLime", colors::clLime},       {"clYellow", colors::clYellow},
    {"clBlue", colors::clBlue},    {"clFuchsia", colors::clFuchsia}, {"clAqua", colors::clAqua},
    {"clWhite", colors::clWhite},  {"clScrollBar", sys(0)},          {"clBackground", sys(1)},
    {"clActiveCaption", sys(2)},   {"clInactiveCaption", sys(3)},    {"clMenu", sys(4)},
    {"clWindow", sys(5)},          {"clWindowFrame", sys(6)},        {"clMenuText", sys(7)},
    {"clWindowText", sys(8)},      {"clCaptionText", sys(9)},        {"clActiveBorder", sys(10)},
    {"clInactiveBorder", sys(11)}, {"clAppWorkSpace", sys(12)},      {"clHighlight", sys(13)},
    {"clHighlightText", sys(14)},  {"clBtnFace", sys(15)},           {"clBtnShadow", sys(16)},
    {"clGrayText", sys(17)},       {"clBtnText", sys(18)},           {"clInactiveCaptionText", sys(19)},
    {"clBtnHighlight", sys(20)},
}};

}  // namespace

std::string colorToString(std::uint32_t color)
{
    // The whole value must match, flag bit included: 0x8000000F gives "clBtnFace", but 0x0000000F
    // gives "$0000000F".
    for (const auto& named : kNamedColors)
        if (named.value == color) return named.name;
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
    return text;
}

std::optional<std::uint32_t> stringToColor(std::string_view text)
{
    for (const auto& named : kNamedColors)
        if (platform::equalsIgnoringAsciiCase(text, named.name)) return named.value;
    const auto number = parseWholeNumber(text);
    if (!number) return std::nullopt;
    // A negative number wraps modulo 2^32, so "-1" becomes 0xFFFFFFFF.
    return static_cast<std::uint32_t>(*number);
}

std::string colorConversionError(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid colour value";
}

bool isSystemColor(std::uint32_t color) { return (color & colors::kSystemColorFlag) != 0; }

// Only the low byte is kept as the index: 0x80000012 gives 18.
int systemColorIndex(std::uint32_t color) { return isSystemColor(color) ? static_cast<int>(color & 0xFFu) : -1; }

std::uint32_t plainColorToRgb(std::uint32_t color)
{
    // Swaps the red and blue bytes and drops the top one: clMaroon 0x000080 becomes 0x800000. A
    // system colour must be resolved first, since its index would come out as red.
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// The swap is its own inverse, so it serves both directions; the result never carries the system
// flag.
std::uint32_t rgbToPlainColor(std::uint32_t rgb) { return plainColorToRgb(rgb & 0xFFFFFFu); }

}  // namespace nuvolar::config
