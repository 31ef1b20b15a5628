/*
 * Extracts settings from two formats handed over as bytes, without any input or output of its own.
 * parseXSettingsStrings() walks the binary XSETTINGS property with a Reader, whose position moves
 * only when a read succeeds, and returns what it gathered before any malformed entry.
 * gtkIconThemeName() goes separately through the lines of a GTK settings file.
 */
#include "platform/linux/XSettings.h"

#include <cstdint>
#include <optional>

namespace nuvolar::platform {
namespace {

enum SettingType : std::uint8_t { kInteger = 0, kString = 1, kColor = 2 };
constexpr std::uint8_t kMsbFirst = 1;  // 'B' in some servers' spelling; any other value is LSB first
constexpr std::size_t kColorBytes = 8;

// Reads the property front to back in its own byte order.
class Reader {
public:
    Reader(std::string_view bytes, bool msbFirst) : bytes_(bytes), msbFirst_(msbFirst) {}

    std::optional<std::uint32_t> card(std::size_t width)
    {
        // at_ never passes the end, so the subtraction cannot wrap.
        if (bytes_.size() - at_ < width) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // Bytes are taken most significant first in either order: 05 00 with width 2 gives 5
            // when LSB first and 1280 when MSB first.
            const auto byte = static_cast<std::uint8_t>(bytes_[at_ + (msbFirst_ ? i : width - 1 - i)]);
            value = (value << 8) | byte;
        }
        at_ += width;
        return value;
    }
    // `length` bytes, then the padding to the next multiple of four.
    std::optional<std::string_view> text(std::uint32_t length)
    {
        // A length of 5 takes 8 bytes and 8 takes 8; the padding must be present even after the
        // last text.
        const std::size_t padded = (static_cast<std::size_t>(length) + 3) & ~std::size_t{3};
        if (bytes_.size() - at_ < padded) return std::nullopt;
        const std::string_view found = bytes_.substr(at_, length);
        at_ += padded;
        return found;
    }
    bool skip(std::size_t count)
    {
        if (bytes_.size() - at_ < count) return false;
        at_ += count;
        return true;
    }

private:
    std::string_view bytes_;
    bool msbFirst_;
    std::size_t at_ = 0;
};

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::map<std::string, std::string> parseXSettingsStrings(std::string_view property)
{
    std::map<std::string, std::string> settings;
    if (property.empty()) return settings;
    Reader in(property, static_cast<std::uint8_t>(property[0]) == kMsbFirst);
    // The byte order mark and its padding fill four bytes; the serial number after them is read
    // and dropped.
    if (!in.skip(4) || !in.card(4)) return settings;
    const std::optional<std::uint32_t> count = in.card(4);
    // The count is only an upper limit: a property that ends early leaves the loop through a
    // failed read.
    for (std::uint32_t i = 0; count && i < *count; ++i) {
        const auto type = in.card(1);
        const auto nameLength = in.skip(1) ? in.card(2) : std::nullopt;
        const auto name = nameLength ? in.text(*nameLength) : std::nullopt;
        // The four bytes after the name are the setting's last-change serial, present for every
        // type.
        if (!type || !name || !in.card(4)) break;
        if (*type == kString) {
            const auto valueLength = in.card(4);
            const auto value = valueLength ? in.text(*valueLength) : std::nullopt;
            if (!value) break;
            settings[std::string(*name)] = std::string(*value);
        } else if (*type == kInteger) {
            // Values that are not kept must still be stepped over, or the next setting would be
            // read from the wrong place.
            if (!in.skip(4)) break;
        } else if (*type == kColor) {
            if (!in.skip(kColorBytes)) break;
        } else {
            // The size of an unknown type's value is not known, so the next setting cannot be
            // found.
            break;
        }
    }
    return settings;
}

std::string gtkIconThemeName(std::string_view settingsFile)
{
    bool inSettings = false;
    std::string name;
    while (!settingsFile.empty()) {
        const std::size_t end = settingsFile.find('\n');
        const std::string_view line = trimmed(settingsFile.substr(0, end));
        // The last line may lack a line break; npos + 1 would be 0 and the loop would never end.
        settingsFile = end == std::string_view::npos ? std::string_view{} : settingsFile.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Each section header decides anew, so keys after another section's header are
            // ignored.
            inSettings = line == "[Settings]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSettings || equals == std::string_view::npos) continue;
        if (trimmed(line.substr(0, equals)) != "gtk-icon-theme-name") continue;
        std::string_view value = trimmed(line.substr(equals + 1));
        // GTK writes strings bare; a hand-written file may quote them.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The search goes on, so the last matching line wins; without one the result stays empty.
        name = std::string(value);
    }
    return name;
}

}  // namespace nuvolar::platform
