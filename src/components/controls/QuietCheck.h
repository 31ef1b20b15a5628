#pragma once

#include <QAbstractButton>
#include <QSignalBlocker>

namespace nuvolar::components {

// A check box acts on `toggled`, so that a click, Space and a screen
// reader's Toggle action do the same. What the program itself shows in it
// (a stored flag, a loaded option) is set through here, and is no toggle.
inline void setCheckedQuietly(QAbstractButton& box, bool on)
{
    const QSignalBlocker quiet(&box);
    box.setChecked(on);
}

}  // namespace nuvolar::components
