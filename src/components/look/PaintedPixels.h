#pragma once

class QPainter;

namespace nuvolar::components {

// How many device pixels a unit is where `painter` paints: the backing
// store's (the screen's scale) on screen, an image's when a widget is
// rendered into one. QPainter::device() names the widget in both cases.
double paintedPixelRatio(const QPainter& painter);

}  // namespace nuvolar::components
