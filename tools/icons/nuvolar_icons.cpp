// Renders the program's icon for the hicolor icon theme at build time: the
// same picture the splash window and the about box show (ProductLogo),
// drawn at each size rather than scaled from one, so small sizes stay sharp.
// The picture is shapes and gradients only, which the raster engine paints
// into an image without a window system, so no platform plugin is loaded.
//
//   nuvolar-icons FOLDER SIZE...   writes FOLDER/<SIZE>x<SIZE>/apps/nuvolar.png
#include "components/look/ProductLogo.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

bool writeIcon(const QString& folder, int size)
{
    const QString directory = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(directory)) return false;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    nuvolar::components::ProductLogo::paint(painter, image.rect());
    painter.end();
    return image.save(directory + QStringLiteral("/nuvolar.png"), "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: nuvolar-icons FOLDER SIZE...\n");
        return 2;
    }
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool number = false;
        const int size = args.at(i).toInt(&number);
        if (!number || size <= 0 || !writeIcon(args.at(1), size)) {
            std::fprintf(stderr, "nuvolar-icons: cannot write the %s icon into %s\n", qPrintable(args.at(i)),
                         qPrintable(args.at(1)));
            return 1;
        }
    }
    return 0;
}
