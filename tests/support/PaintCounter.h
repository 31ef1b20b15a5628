#pragma once

#include <QEvent>
#include <QObject>

namespace nuvolar::testing {

// Counts the paint events the widgets it is installed on receive.
class PaintCounter : public QObject {
public:
    PaintCounter() = default;
    explicit PaintCounter(QObject& watched) { watched.installEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace nuvolar::testing
