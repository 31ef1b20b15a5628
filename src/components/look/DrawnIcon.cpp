/*
 * Builds icons whose pixmaps are drawn on demand. Qt asks the engine through pixmap or paint;
 * paint turns its rectangle into device pixels and goes through pixmap too, which looks among the
 * kept pictures before it calls drawn or styled. styled in turn asks pixmap for the normal
 * picture, so that one is kept as well.
 */
#include "components/look/DrawnIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace nuvolar::components {

namespace {

class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(QSize logicalSize, DrawnIcon::Draw draw) : logicalSize_(logicalSize), draw_(std::move(draw)) {}

    // `size` is in device pixels: the logical size times the scale asked for.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The state is left out of the key, so on and off share a picture.
        const auto key = std::make_tuple(size.width(), size.height(), int(mode));
        if (auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
        QPixmap picture = mode == QIcon::Normal || mode == QIcon::Active ? drawn(size) : styled(size, mode, state);
        kept_.emplace(key, picture);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap picture = pixmap(rect.size() * scale, mode, state);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        return logicalSize_.scaled(size, Qt::KeepAspectRatio).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override { return {logicalSize_}; }

    // The copy gets the drawing function but starts with no kept pictures.
    QIconEngine* clone() const override { return new DrawnIconEngine(logicalSize_, draw_); }
    QString key() const override { return QStringLiteral("nuvolar-drawn"); }

private:
    // At the largest scale whose picture fits in `size`.
    QPixmap drawn(const QSize& size)
    {
        // An empty size would mean a division by zero or a scale of 0.
        if (logicalSize_.isEmpty() || size.isEmpty()) return draw_(1.0);
        // The smaller ratio wins: a 32 x 16 icon asked for at 48 x 48 is drawn at 1.5, the lesser
        // of 1.5 and 3.
        const qreal scale =
            std::min(qreal(size.width()) / logicalSize_.width(), qreal(size.height()) / logicalSize_.height());
        return draw_(scale);
    }

    QPixmap styled(const QSize& size, QIcon::Mode mode, QIcon::State state)
    {
        const QPixmap normal = pixmap(size, QIcon::Normal, state);
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        QStyle* style = QApplication::style();
        return style != nullptr ? style->generatedIconPixmap(mode, normal, &option) : normal;
    }

    QSize logicalSize_;
    DrawnIcon::Draw draw_;
    std::map<std::tuple<int, int, int>, QPixmap> kept_;
};

}  // namespace

// QIcon takes ownership of the engine.
QIcon DrawnIcon::make(QSize logicalSize, Draw draw) { return QIcon(new DrawnIconEngine(logicalSize, std::move(draw))); }

}  // namespace nuvolar::components
