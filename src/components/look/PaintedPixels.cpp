/*
 * Takes the ratio from the paint engine's own device first, then from the painter's device, and
 * falls back to 1.0 when there is neither.
 */
#include "components/look/PaintedPixels.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace nuvolar::components {

double paintedPixelRatio(const QPainter& painter)
{
    if (const QPaintEngine* engine = painter.paintEngine(); engine != nullptr && engine->paintDevice() != nullptr) {
        return engine->paintDevice()->devicePixelRatioF();
    }
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

}  // namespace nuvolar::components
