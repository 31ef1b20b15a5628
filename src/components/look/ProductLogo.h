#pragma once

#include <QWidget>

class QPainter;
class QPixmap;

namespace nuvolar::components {

// The product's picture: a cloud over a launch bar ("nuvolar" is cloudy),
// drawn rather than loaded so that it scales cleanly to the size each window
// gives it (the about box shows it at 57 x 121, the splash at 53 x 110).
// As a control it reports double clicks, which the about box listens to.
class ProductLogo : public QWidget {
    Q_OBJECT
public:
    // The size the artwork is designed at; other sizes scale it.
    static constexpr int kDesignWidth = 57;
    static constexpr int kDesignHeight = 121;

    explicit ProductLogo(QWidget* parent = nullptr);

    // Draws the picture into `target` (any size; not kept in proportion, as
    // a stretched picture control would not be either).
    static void paint(QPainter& painter, const QRect& target);
    // The picture as a pixmap, for windows that show it as an image or icon;
    // `size` in logical pixels, drawn for a screen of that scale factor.
    static QPixmap picture(const QSize& size, qreal scale = 1.0);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace nuvolar::components
