/*
 * Turns what a program tells of its tray icon into a pixmap for a given size and screen scale.
 * draw() tries fromTheme() first; only when that gives nothing does nearest() pick one of the
 * program's own pixel images, which imageOf() copies and draw() scales. A null pixmap tells the
 * caller that neither way gave a picture. The theme search paths that addThemeFolder() extends
 * belong to QIcon and so hold for the whole process.
 */
#include "app/tray/TrayIconPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace nuvolar::app {

namespace {

// Where a program's IconThemePath holds its icons: loose files, or a theme
// of its own (hicolor layout) that Qt's theme lookup searches.
QString looseFile(const QString& folder, const QString& name)
{
    // The order decides when a name exists in several formats: a .png wins over an .svg.
    for (const char* suffix : {".png", ".svg", ".xpm"}) {
        const QString file = folder + QLatin1Char('/') + name + QLatin1String(suffix);
        if (QFileInfo::exists(file)) return file;
    }
    return {};
}

void addThemeFolder(const QString& folder)
{
    QStringList paths = QIcon::themeSearchPaths();
    // The same icon may be drawn many times; without this check each draw would lengthen the list.
    if (paths.contains(folder)) return;
    paths.prepend(folder);
    QIcon::setThemeSearchPaths(paths);
}

}  // namespace

QImage TrayIconPicture::imageOf(const platform::TrayImage& image)
{
    if (image.isNull()) return {};
    QImage result(image.width, image.height,
                  image.premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    // Source rows lie end to end, four bytes a pixel; copying them leaves the result independent
    // of the program's buffer.
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(result.scanLine(row), image.pixels.data() + static_cast<std::size_t>(row) * image.width,
                    static_cast<std::size_t>(image.width) * 4);
    }
    return result;
}

// The smallest picture at least as big as wanted, else the biggest.
const platform::TrayImage* TrayIconPicture::nearest(const std::vector<platform::TrayImage>& images, int pixels)
{
    const platform::TrayImage* best = nullptr;
    for (const platform::TrayImage& image : images) {
        if (best == nullptr) {
            best = &image;
            continue;
        }
        const bool bigEnough = image.width >= pixels;
        const bool bestBigEnough = best->width >= pixels;
        // Only widths are compared. With 24 wanted from 16, 22, 32 and 48: 22 replaces 16, 32
        // replaces 22 as the first big enough, and 48 loses to 32.
        if ((bigEnough && (!bestBigEnough || image.width < best->width)) ||
            (!bigEnough && !bestBigEnough && image.width > best->width)) {
            best = &image;
        }
    }
    return best;
}

QPixmap TrayIconPicture::fromTheme(const platform::TrayIcon& icon, int size, qreal ratio)
{
    const QString name = QString::fromStdString(icon.themeName);
    if (name.isEmpty()) return {};
    QIcon found;
    if (QDir::isAbsolutePath(name) && QFileInfo::exists(name)) found = QIcon(name);
    const QString folder = QString::fromStdString(icon.themePath);
    if (found.isNull() && !folder.isEmpty()) {
        const QString file = looseFile(folder, name);
        if (!file.isEmpty()) {
            found = QIcon(file);
        } else {
            // Must come before the fromTheme() lookup below, which then searches this folder too.
            addThemeFolder(folder);
        }
    }
    if (found.isNull()) found = QIcon::fromTheme(name);
    if (found.isNull()) return {};
    return found.pixmap(QSize(size, size), ratio);
}

QPixmap TrayIconPicture::draw(const platform::TrayIcon& icon, int size, qreal ratio)
{
    QPixmap themed = fromTheme(icon, size, ratio);
    if (!themed.isNull()) return themed;
    // Device pixels: size 16 at ratio 1.5 gives 24.
    const int pixels = static_cast<int>(std::lround(size * ratio));
    const platform::TrayImage* image = nearest(icon.images, pixels);
    if (image == nullptr) return {};
    QImage picture = imageOf(*image);
    if (picture.width() != pixels || picture.height() != pixels) {
        picture = picture.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Without the ratio, those 24 pixels would count as 24 logical ones and overflow a 16 pixel
    // button.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace nuvolar::app
