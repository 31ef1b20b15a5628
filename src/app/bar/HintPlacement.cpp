/*
 * Adjusts a proposed tip in two steps: placeHint() sets its place and widest width before it is
 * measured, and keepOnScreen() shifts the measured rectangle.
 */
#include "app/bar/HintPlacement.h"

namespace nuvolar::app {

void placeHint(HintInfo& hint, const HintSituation& situation)
{
    if (situation.barControl) {
        if (situation.screenAtReference) hint.position.ry() -= 2 * situation.reminderHeight;
    } else {
        hint.position.setY(situation.pointerScreenY + situation.cursorHeight);
        hint.maxWidth = kNarrowHintWidth;
    }
    hint.position.rx() += hint.cursorInControl.x();
}

QRect keepOnScreen(const QRect& tip, const QRect& screen)
{
    if (screen.isEmpty()) return tip;
    QRect kept = tip;
    // The left and top checks come last so that they win: on a screen from 0 to 199, a tip 300
    // wide first moves to -100, then back to 0.
    if (kept.right() > screen.right()) kept.moveRight(screen.right());
    if (kept.bottom() > screen.bottom()) kept.moveBottom(screen.bottom());
    if (kept.left() < screen.left()) kept.moveLeft(screen.left());
    if (kept.top() < screen.top()) kept.moveTop(screen.top());
    return kept;
}

}  // namespace nuvolar::app
