#pragma once

#include "platform/TrayItem.h"

#include <QImage>
#include <QPixmap>

namespace nuvolar::app {

// What a tray icon looks like at a size: its icon-theme name (looked up in
// the program's own theme folder first), else the picture of the size
// nearest the one wanted, scaled to it.
class TrayIconPicture {
public:
    // `size` in logical pixels, for a screen of `ratio` device pixels each.
    static QPixmap draw(const platform::TrayIcon& icon, int size, qreal ratio);
    static QImage imageOf(const platform::TrayImage& image);

private:
    static QPixmap fromTheme(const platform::TrayIcon& icon, int size, qreal ratio);
    static const platform::TrayImage* nearest(const std::vector<platform::TrayImage>& images, int pixels);
};

}  // namespace nuvolar::app
