#pragma once

#include "platform/TaskWindows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nuvolar::platform {

// The sizes of a window's icon from its _NET_WM_ICON property (EWMH: an
// array of CARDINALs, each size its width, its height and then width x
// height ARGB pixels, one size after the other). A size that claims more
// pixels than the property holds, or is larger than kLargestIconSide on a
// side, ends the reading: what came before it is kept.
constexpr int kLargestIconSide = 1024;
std::vector<WindowIcon> parseNetWmIcon(const std::uint32_t* cardinals, std::size_t count);

}  // namespace nuvolar::platform
