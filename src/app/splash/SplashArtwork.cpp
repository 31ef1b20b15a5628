#include "app/splash/SplashArtwork.h"

#include "app/splash/SplashWindow.h"

#include <QPainter>

#include <cmath>

namespace nuvolar::app {

namespace {

// The window's own pixel format on an X server of 24 bits, so that the
// picture is exactly what the window would have painted.
constexpr QImage::Format kFormat = QImage::Format_RGB32;

QImage drawn(QWidget& window, QSize pixels, qreal devicePixelRatio)
{
    QImage image(pixels, kFormat);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::black);
    window.render(&image);
    return image;
}

}  // namespace

QSize SplashArtwork::windowPixels(qreal devicePixelRatio)
{
    const int width = SplashWindow::kClientWidth + 2 * SplashWindow::kBorder;
    const int height = SplashWindow::kClientHeight + 2 * SplashWindow::kBorder;
    return {int(std::ceil(width * devicePixelRatio)), int(std::ceil(height * devicePixelRatio))};
}

// The status line's place in device pixels, grown to whole pixels.
QRect SplashArtwork::stripPixels(qreal devicePixelRatio)
{
    const QRect place = SplashWindow::statusPlace();
    const int left = int(std::floor(place.left() * devicePixelRatio));
    const int top = int(std::floor(place.top() * devicePixelRatio));
    const int right = int(std::ceil((place.right() + 1) * devicePixelRatio));
    const int bottom = int(std::ceil((place.bottom() + 1) * devicePixelRatio));
    return {left, top, right - left, bottom - top};
}

SplashArtwork SplashArtwork::drawnFrom(SplashWindow& window, qreal devicePixelRatio)
{
    SplashArtwork artwork;
    artwork.devicePixelRatio_ = devicePixelRatio;
    artwork.statuses_ = SplashWindow::startupStatuses();
    const QSize pixels = windowPixels(devicePixelRatio);
    const QRect strip = stripPixels(devicePixelRatio);
    window.setStatus(QString());
    artwork.window_ = drawn(window, pixels, devicePixelRatio);
    for (const QString& status : artwork.statuses_) {
        window.setStatus(status);
        QImage line = drawn(window, pixels, devicePixelRatio).copy(strip);
        line.setDevicePixelRatio(devicePixelRatio);
        artwork.strips_.push_back(std::move(line));
    }
    window.setStatus(artwork.statuses_.front());
    return artwork;
}

QImage SplashArtwork::sheet() const
{
    const QRect strip = stripPixels(devicePixelRatio_);
    QImage sheet(window_.width(), window_.height() + strip.height() * int(strips_.size()), kFormat);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.drawImage(QPoint(0, 0), window_);
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        painter.drawImage(QPoint(0, window_.height() + strip.height() * int(i)), strips_[i]);
    }
    return sheet;
}

// The window and the strips are views into the sheet's rows, which the
// artwork keeps: reading the artwork copies no pixels.
std::optional<SplashArtwork> SplashArtwork::fromSheet(const QImage& sheet, qreal devicePixelRatio)
{
    SplashArtwork artwork;
    artwork.devicePixelRatio_ = devicePixelRatio;
    artwork.statuses_ = SplashWindow::startupStatuses();
    const QSize pixels = windowPixels(devicePixelRatio);
    const QRect strip = stripPixels(devicePixelRatio);
    const QSize expected(pixels.width(), pixels.height() + strip.height() * int(artwork.statuses_.size()));
    if (sheet.size() != expected) return std::nullopt;
    artwork.sheet_ = sheet.convertToFormat(kFormat);
    artwork.window_ = artwork.sheetPart(QRect(QPoint(0, 0), pixels));
    for (int i = 0; i < int(artwork.statuses_.size()); ++i) {
        artwork.strips_.push_back(
            artwork.sheetPart(QRect(0, pixels.height() + strip.height() * i, strip.width(), strip.height())));
    }
    return artwork;
}

// A picture over `part` of the kept sheet's pixels. The sheet is never
// written, so its pixels are lent as they are (a read-only view would be
// copied as soon as its scale is set).
QImage SplashArtwork::sheetPart(const QRect& part) const
{
    auto* first = const_cast<uchar*>(sheet_.constScanLine(part.top())) + part.left() * (sheet_.depth() / 8);
    QImage view(first, part.width(), part.height(), sheet_.bytesPerLine(), kFormat);
    view.setDevicePixelRatio(devicePixelRatio_);
    return view;
}

const QImage* SplashArtwork::statusStrip(const QString& text) const
{
    const qsizetype index = statuses_.indexOf(text);
    return index < 0 ? nullptr : &strips_[std::size_t(index)];
}

}  // namespace nuvolar::app
