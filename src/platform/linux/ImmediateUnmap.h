#pragma once

#include <cstdint>
#include <vector>

namespace nuvolar::platform {

// Takes the program's own top-level windows (QWidget::winId()) off the
// screen at once: an UnmapWindow request for each on Qt's connection, sent
// now, and no answer waited for. Qt still counts them as shown until it
// hides them itself, which may then wait for the server (a popup's grab
// handed on); meanwhile the server has released any grab they held, since
// an X grab ends when its window stops being viewable (X11 protocol,
// GrabPointer and GrabKeyboard; XI 2 device grabs alike). Does nothing
// when the program does not run on X11.
void unmapWindowsNow(const std::vector<std::uint64_t>& windows);

}  // namespace nuvolar::platform
