#include "dialogs/import/ItemIcon.h"

#include "components/QtText.h"

#include <QIcon>
#include <QImageReader>

namespace nuvolar::dialogs {

namespace {

QPixmap fromFile(const QString& file, int size)
{
    const QImage image = QImageReader(file).read();
    if (image.isNull()) return {};
    return QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

QPixmap itemIcon(const std::string& icon, int size)
{
    const QString name = components::toQString(icon);
    if (name.isEmpty()) return {};
    if (name.startsWith('/')) return fromFile(name, size);
    // A theme name; the Desktop Entry Specification allows it with an
    // extension, which the theme look-up does not want.
    QString themeName = name;
    for (const char* extension : {".png", ".svg", ".xpm"}) {
        if (themeName.endsWith(QLatin1String(extension))) themeName.chop(4);
    }
    const QIcon themed = QIcon::fromTheme(themeName);
    return themed.isNull() ? QPixmap() : themed.pixmap(size, size);
}

}  // namespace nuvolar::dialogs
