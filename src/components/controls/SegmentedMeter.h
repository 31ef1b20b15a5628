#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace nuvolar::components {

// A percentage shown as separate filled blocks inside a bevelled frame, the
// look of the progress bars of the newer desktops.
//
// The control is meant to be windowless: it draws on its parent's surface.
// In Qt the closest thing is a plain child QWidget: child widgets are
// "alien" (they get no X window of their own) and paint into the top-level
// window's backing store. The control keeps its own canvas (an image of
// its whole surface); the property setters draw on that canvas at once and
// flush it to the screen with QWidget::repaint(), so a rising value only
// adds segments over the old picture and never erases it (no flicker). A
// paint request from outside (expose, the parent repainting) runs the full
// paint operation.
class SegmentedMeter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Bevel bevel READ bevel WRITE setBevel)
    Q_PROPERTY(qint16 segmentGap READ segmentGap WRITE setSegmentGap)
    Q_PROPERTY(qint16 segmentWidth READ segmentWidth WRITE setSegmentWidth)
    Q_PROPERTY(QColor segmentColor READ segmentColor WRITE setSegmentColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(qint16 percent READ percent WRITE setPercent)

public:
    enum class Bevel : std::uint8_t { None = 0, Lowered = 1, Raised = 2 };
    Q_ENUM(Bevel)

    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 18;
    static constexpr std::int16_t kDefaultSegmentWidth = 8;
    static constexpr std::int16_t kDefaultSegmentGap = 2;
    // Distance from the control's edge to the segments.
    static constexpr int kMargin = 4;

    // One line of the frame: a pixel rectangle and whether it takes the
    // frame's first colour (left and top) or its second (right and bottom).
    struct FramePiece {
        QRect rect;
        bool firstColour;
    };

    explicit SegmentedMeter(QWidget* parent = nullptr);

    // The segments that paintSegments() draws, in drawing order (from the left,
    // or from the bottom when the control is vertical). Pure geometry.
    static std::vector<QRect> segmentRects(QSize size, int percent, int segmentWidth, int segmentGap);
    // The frame lines of a bevelled frame, in drawing order; the inside fill
    // (frameInside) is drawn after them and covers what the 2-pixel pen put
    // inside the control.
    static std::vector<FramePiece> frameRects(QSize size);
    static QRect frameInside(QSize size);
    // A control is vertical unless it is wider than high.
    static bool isHorizontal(QSize size) { return size.height() < size.width(); }
    // n x percent / 100, rounded to the nearest whole number, halves to the
    // even neighbour.
    static int roundedSegmentCount(int n, int percent);

    Bevel bevel() const { return bevel_; }
    std::int16_t segmentGap() const { return segmentGap_; }
    std::int16_t segmentWidth() const { return segmentWidth_; }
    QColor segmentColor() const { return segmentColor_; }
    QColor backgroundColor() const { return backgroundColor_; }
    std::int16_t percent() const { return percent_; }

    void setBevel(Bevel style);
    void setSegmentGap(std::int16_t gap);
    void setSegmentWidth(std::int16_t width);
    void setSegmentColor(const QColor& colour);
    void setBackgroundColor(const QColor& colour);
    void setPercent(std::int16_t value);

    QSize sizeHint() const override { return {kDefaultWidth, kDefaultHeight}; }

    // Counters for tests and benchmarks: how often the full paint operation
    // and paintSegments() ran, how many segments the last one drew,
    // and how many paint events reached the screen.
    int fullPaintCount() const { return fullPaints_; }
    int segmentPaintCount() const { return segmentPaints_; }
    int lastSegmentsDrawn() const { return lastSegmentsDrawn_; }
    int paintEventCount() const { return paintEvents_; }
    void resetCounters();

signals:
    void clicked();
    void doubleClicked();
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool canvasFits() const;
    void paintAll();
    void paintSegments();
    void showCanvas();

    std::int16_t percent_ = 0;
    QColor backgroundColor_;
    QColor segmentColor_{0, 0, 128};
    std::int16_t segmentWidth_ = kDefaultSegmentWidth;
    std::int16_t segmentGap_ = kDefaultSegmentGap;
    Bevel bevel_ = Bevel::Lowered;

    QImage canvas_;
    bool canvasCurrent_ = false;  // set while a setter shows what it drew
    bool leftPressed_ = false;
    int fullPaints_ = 0;
    int segmentPaints_ = 0;
    int lastSegmentsDrawn_ = 0;
    int paintEvents_ = 0;
};

}  // namespace nuvolar::components
