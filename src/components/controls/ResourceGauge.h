#pragma once

#include <QColor>
#include <QWidget>

namespace nuvolar::components {

// The window library's gauge as the bar uses it: a horizontal bar filled
// from the left to its progress on white, in a thin black frame, with the
// percentage written in its middle.
class ResourceGauge : public QWidget {
    Q_OBJECT
public:
    explicit ResourceGauge(QWidget* parent = nullptr);

    int progress() const { return progress_; }
    // Kept within 0 to 100; repaints only when the value changes.
    void setProgress(int percent);

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& colour);

    // The filled part of the inside for the current progress.
    QRect fillRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
    QColor foreColor_{0, 255, 0};
};

}  // namespace nuvolar::components
