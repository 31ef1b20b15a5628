/*
 * Turns the raw pixels of a window's icon into a QIcon that fits the screen's scale.
 */
#include "components/tasks/WindowIconImage.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <cstring>

namespace nuvolar::components {

QIcon iconFromWindowIcons(const std::vector<platform::WindowIcon>& icons, int extent, qreal devicePixelRatio)
{
    // An extent of 16 at a ratio of 1.25 asks for 20 device pixels.
    const int pixels = static_cast<int>(std::lround(extent * devicePixelRatio));
    const platform::WindowIcon* nearest = platform::nearestIcon(icons, pixels);
    if (nearest == nullptr) return {};
    // EWMH gives straight alpha, which is QImage's ARGB32.
    QImage image(nearest->width, nearest->height, QImage::Format_ARGB32);
    // Expects argb to hold width * height pixels, row after row from the top.
    for (int row = 0; row < nearest->height; ++row) {
        std::memcpy(image.scanLine(row), nearest->argb.data() + static_cast<std::size_t>(row) * nearest->width,
                    static_cast<std::size_t>(nearest->width) * sizeof(std::uint32_t));
    }
    if (image.width() != pixels || image.height() != pixels) {
        // The shape is kept: 48 by 24 fitted to 16 becomes 16 by 8.
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Without the ratio, those 20 pixels would count as 20 units instead of 16.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return QIcon(pixmap);
}

}  // namespace nuvolar::components
