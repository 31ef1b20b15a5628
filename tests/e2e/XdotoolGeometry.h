#pragma once

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace nuvolar::e2e {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The output of `xdotool getwindowgeometry --shell ID` ("X=..", "Y=..",
// "WIDTH=..", "HEIGHT=.." lines), or nothing when a line is missing (the
// window went away meanwhile).
inline std::optional<WindowPlace> parseXdotoolGeometry(const std::string& output)
{
    std::istringstream in(output);
    WindowPlace place;
    int found = 0;
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") place.x = value, ++found;
        if (key == "Y") place.y = value, ++found;
        if (key == "WIDTH") place.width = value, ++found;
        if (key == "HEIGHT") place.height = value, ++found;
    }
    if (found != 4) return std::nullopt;
    return place;
}

}  // namespace nuvolar::e2e
