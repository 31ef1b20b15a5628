#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvolar::config {

// The alarm's time. Written as "H:MM:SS" on a 24-hour clock (the long time
// format the configuration uses on every locale, so files stay portable);
// read as "H", "H:MM" or "H:MM:SS", each optionally followed by "AM" or "PM"
// (any case, blanks allowed before it), with blanks around the whole.
struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    std::string toLongTimeString() const;
    static std::optional<TimeOfDay> parse(std::string_view text);
    // "'text' is not a valid time", as the alarm dialog reports it.
    static std::string conversionError(std::string_view text);

    bool operator==(const TimeOfDay&) const = default;
};

}  // namespace nuvolar::config
