/*
 * Moves a hint in place: over bar controls it may rise two reminder heights, elsewhere it drops
 * below the pointer and narrows.
 */
#include "app/HintPlacement.h"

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

}  // namespace nuvolar::app
