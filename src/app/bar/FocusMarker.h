#pragma once

#include <QPointer>
#include <QWidget>

namespace nuvolar::app {

// The style's dotted focus frame around a control that draws none itself
// (a label on the bar), so that the keyboard's place shows. It stands over
// the control, lets the pointer through, and follows the control's moves.
class FocusMarker : public QWidget {
public:
    explicit FocusMarker(QWidget* parent = nullptr);

    // Marks `control` (a sibling or child of the marker's parent's window),
    // or nothing.
    void mark(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QWidget> control_;
};

}  // namespace nuvolar::app
