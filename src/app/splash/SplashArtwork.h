#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace nuvolar::app {

class SplashWindow;

// The splash window drawn once, so that a later start can show it without
// laying out its labels or loading their fonts: the window with an empty
// status line, and the status line's strip for each status start-up shows.
// The pictures are in device pixels at the scale they were drawn at.
class SplashArtwork {
public:
    // Draws `window` (shown or not) at `devicePixelRatio`, once per start-up
    // status; the window is left showing its first status.
    static SplashArtwork drawnFrom(SplashWindow& window, qreal devicePixelRatio);

    // All the pictures in one, the strips stacked under the window, for
    // keeping in a file; and back. None when the sheet's size does not fit
    // the window's and the statuses' (a sheet of another layout).
    QImage sheet() const;
    static std::optional<SplashArtwork> fromSheet(const QImage& sheet, qreal devicePixelRatio);

    qreal devicePixelRatio() const { return devicePixelRatio_; }
    // The window without a status line.
    const QImage& window() const { return window_; }
    // The status line showing `text`, to be drawn at SplashWindow's status
    // place; null when `text` is not one of the drawn statuses.
    const QImage* statusStrip(const QString& text) const;

private:
    SplashArtwork() = default;
    static QSize windowPixels(qreal devicePixelRatio);
    static QRect stripPixels(qreal devicePixelRatio);
    QImage sheetPart(const QRect& part) const;

    qreal devicePixelRatio_ = 1;
    // The sheet an artwork read back was made from. The pictures below are
    // views into its pixels, so it comes first and is destroyed last.
    QImage sheet_;
    QImage window_;
    QStringList statuses_;
    std::vector<QImage> strips_;
};

}  // namespace nuvolar::app
