#pragma once

#include <QPixmap>

#include <string>

namespace nuvolar::dialogs {

// The picture of a program item: `icon` names an image file (its first
// image for files that hold several, such as .ico) or, when it is not a
// path, an icon of the desktop's icon theme. A null pixmap when there is no
// such picture.
QPixmap itemIcon(const std::string& icon, int size);

}  // namespace nuvolar::dialogs
