/*
 * Turns the text of profile values into numbers and booleans, with the caller's default standing
 * in for text that is not a number.
 */
#include "config/ProfileValues.h"

#include <charconv>
#include <limits>

namespace nuvolar::config {

namespace {

// The digit limit keeps the value well inside 64 bits, so the cast is exact; it counts leading
// zeros too. A second sign, as in "--5", is refused because an unsigned from_chars takes none.
std::optional<std::int64_t> parseDigits(std::string_view digits, int base, std::size_t maxDigits)
{
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::optional<std::int32_t> parseWholeNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(text.starts_with('$') ? 1 : 2);
        // Up to 32 bits, read as two's complement: "$FFFFFFFF" is -1.
        const auto bits = parseDigits(text, 16, 8);
        if (!bits) return std::nullopt;
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
        // Negated as unsigned, since negating the lowest 32-bit value as signed would overflow:
        // "-$80000000" stays -2147483648, and "-$10" gives -16.
        return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value)) : value;
    }
    const auto magnitude = parseDigits(text, 10, 10);
    if (!magnitude) return std::nullopt;
    // The sign is applied in 64 bits before the range check, so "-2147483648" is accepted while
    // "2147483648" is not.
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool readBool(const platform::ProfileFile& profile, std::string_view section, std::string_view key, bool defaultValue)
{
    const auto number = parseWholeNumber(profile.get(section, key));
    return number ? *number != 0 : defaultValue;
}

int readInt(const platform::ProfileFile& profile, std::string_view section, std::string_view key, int defaultValue)
{
    const auto number = parseWholeNumber(profile.get(section, key));
    return number ? *number : defaultValue;
}

}  // namespace nuvolar::config
