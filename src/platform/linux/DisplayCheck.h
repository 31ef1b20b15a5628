#pragma once

#include <string>

namespace nuvolar::platform {

// Whether a connection to the X display `name` (empty: $DISPLAY) can be
// opened now. Asked before Qt connects: Qt's xcb platform cannot report
// that it failed, it ends the program with abort().
bool canOpenXDisplay(const std::string& name);

}  // namespace nuvolar::platform
