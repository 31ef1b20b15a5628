/*
 * Turns typed times into 24-hour values and back into text. Parsing strips the outer blanks, then
 * an AM or PM ending, then reads up to three fields from left to right. Ranges are checked last,
 * because the permitted hours depend on whether an ending was found. Any failure gives nullopt,
 * not a partly filled time.
 */
#include "config/TimeOfDay.h"

#include "platform/FileNames.h"

#include <charconv>
#include <cstdio>

namespace nuvolar::config {

namespace {

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

enum class Half { None, Morning, Afternoon };

// Removes a trailing "AM" or "PM" (any case).
Half takeDesignator(std::string_view& text)
{
    if (text.size() < 2) return Half::None;
    const std::string tail = platform::asciiUpper(text.substr(text.size() - 2));
    if (tail != "AM" && tail != "PM") return Half::None;
    // Trimmed again, since "7:30 PM" leaves "7:30 " here and field() accepts nothing but digits.
    text = trimBlanks(text.substr(0, text.size() - 2));
    return tail == "AM" ? Half::Morning : Half::Afternoon;
}

// One field of one or two digits.
std::optional<int> field(std::string_view digits)
{
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    // Unsigned, so that from_chars refuses a minus sign: "-5" gives nullopt.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::string TimeOfDay::toLongTimeString() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, seconds);
    return text;
}

std::optional<TimeOfDay> TimeOfDay::parse(std::string_view text)
{
    text = trimBlanks(text);
    const Half half = takeDesignator(text);

    int parts[3] = {0, 0, 0};
    int count = 0;
    while (true) {
        const std::size_t colon = text.find(':');
        // Stops "1:2:3:4" at its fourth field, before anything is written past the end of parts.
        if (count == 3) return std::nullopt;
        const auto value = field(text.substr(0, colon));
        if (!value) return std::nullopt;
        parts[count++] = *value;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }

    TimeOfDay time{parts[0], parts[1], parts[2]};
    if (time.minutes > 59 || time.seconds > 59) return std::nullopt;
    if (half == Half::None) {
        if (time.hours > 23) return std::nullopt;
    } else {
        if (time.hours < 1 || time.hours > 12) return std::nullopt;
        // 12 % 12 is 0, so 12 AM becomes 0 and 12 PM becomes 12, while 7 PM becomes 7 + 12 = 19.
        time.hours = time.hours % 12 + (half == Half::Afternoon ? 12 : 0);
    }
    return time;
}

std::string TimeOfDay::conversionError(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid time";
}

}  // namespace nuvolar::config
