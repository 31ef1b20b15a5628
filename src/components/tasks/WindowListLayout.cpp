#include "components/tasks/WindowListLayout.h"

#include <algorithm>

namespace nuvolar::components {

namespace {

// The width each of `count` buttons gets out of `width`, `gap` apart.
int shareOf(int width, int count, int gap) { return count > 0 ? (width - (count - 1) * gap) / count : 0; }

}  // namespace

WindowListLayoutResult layOutWindowList(const WindowListLayoutInput& in)
{
    WindowListLayoutResult out;
    if (in.count <= 0 || in.width <= 0) return out;
    const int even = std::min(shareOf(in.width, in.count, in.gap), in.maximumWidth);
    if (even >= in.iconOnlyWidth) {
        out.shown = in.count;
        out.buttonWidth = even;
        out.iconOnly = even < in.withTextWidth;
        return out;
    }
    out.more = true;
    out.moreLeft = std::max(in.width - in.moreWidth, 0);
    const int room = out.moreLeft - in.gap;
    out.shown = std::clamp((room + in.gap) / (in.iconOnlyWidth + in.gap), 0, in.count);
    out.buttonWidth = out.shown > 0 ? std::min(shareOf(room, out.shown, in.gap), in.maximumWidth) : 0;
    out.iconOnly = out.buttonWidth < in.withTextWidth;
    return out;
}

}  // namespace nuvolar::components
