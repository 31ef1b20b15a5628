#include "dialogs/import/ItemIcon.h"

#include <QIcon>
#include <QImageReader>

namespace nuvolar::dialogs {

namespace {

QPixmap fromFile(const QString& file, int index, int size)
{
    QImageReader reader(file);
    if (index > 0 && !reader.jumpToImage(index)) return {};
    const QImage image = reader.read();
    if (image.isNull()) return {};
    return QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

QPixmap itemIcon(const std::string& iconFile, int index, int size)
{
    const QString name = QString::fromStdString(iconFile);
    if (name.isEmpty()) return {};
    if (name.startsWith('/')) return fromFile(name, index, size);
    // A theme name; the Desktop Entry Specification allows it with an
    // extension, which the theme look-up does not want.
    QString themeName = name;
    for (const char* extension : {".png", ".svg", ".xpm"}) {
        if (themeName.endsWith(QLatin1String(extension))) themeName.chop(4);
    }
    const QIcon icon = QIcon::fromTheme(themeName);
    return icon.isNull() ? QPixmap() : icon.pixmap(size, size);
}

}  // namespace nuvolar::dialogs
