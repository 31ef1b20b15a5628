#pragma once

#include <map>
#include <string>
#include <string_view>

namespace nuvolar::platform {

// The operating system identification of the freedesktop os-release
// specification (/etc/os-release, else /usr/lib/os-release): lines of
// shell-style variable assignments, KEY=value, values optionally in double
// or single quotes, with "\" escaping the next character outside single
// quotes ("$", quotes, "\" and "`" inside double quotes). "#" lines and
// blank lines are ignored, as is any line that is not an assignment; a
// later assignment of a key wins.
class OsRelease {
public:
    static OsRelease parse(std::string_view text);

    // The value of `key`; empty when it is not set.
    std::string value(const std::string& key) const;
    // How the system names itself for a person: PRETTY_NAME, else NAME and
    // VERSION, else NAME; empty when the text names nothing.
    std::string prettyName() const;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace nuvolar::platform
