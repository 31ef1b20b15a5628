#pragma once

namespace nuvolar::components {

// What the window list's layout reads: its own width, how many buttons it
// has, and the widths that matter to a button.
struct WindowListLayoutInput {
    int width = 0;
    int count = 0;
    int maximumWidth = 0;   // no button is wider
    int withTextWidth = 0;  // narrower than this, a button shows its icon alone
    int iconOnlyWidth = 0;  // the narrowest button, icon alone
    int moreWidth = 0;      // the "more" button
    int gap = 0;            // between two buttons
};

// Where the buttons go: the first `shown` of them side by side from the
// left, `buttonWidth` wide and `gap` apart; with `more`, the rest are in
// the "more" button's menu, at `moreLeft`.
struct WindowListLayoutResult {
    int shown = 0;
    int buttonWidth = 0;
    bool iconOnly = false;
    bool more = false;
    int moreLeft = 0;

    int buttonLeft(int index, int gap) const { return index * (buttonWidth + gap); }
    bool operator==(const WindowListLayoutResult&) const = default;
};

// The buttons share the width evenly up to their maximum; when that gets
// too narrow for text they show their icons alone; when even those do not
// fit, as many as fit stay and the "more" button takes the others, at the
// right end.
WindowListLayoutResult layOutWindowList(const WindowListLayoutInput& input);

}  // namespace nuvolar::components
