#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <functional>

namespace nuvolar::components {

// An icon drawn by a function at the scale it is asked for, the first time
// it is asked for, instead of at every scale up front: a screen shows one
// scale, and drawing the others cost start-up several milliseconds. Each
// size and mode is drawn once and kept; the disabled and selected looks
// are the style's, made from the normal picture as Qt makes them for an
// icon of fixed pictures.
class DrawnIcon {
public:
    // `draw(scale)`: the picture `logicalSize` logical pixels large, drawn at
    // `scale` device pixels per logical pixel, its device pixel ratio set.
    using Draw = std::function<QPixmap(qreal scale)>;

    static QIcon make(QSize logicalSize, Draw draw);
};

}  // namespace nuvolar::components
