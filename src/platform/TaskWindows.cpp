/*
 * Picks an icon by its longer side in one pass; the result points into the caller's vector.
 */
#include "platform/TaskWindows.h"

#include <algorithm>

namespace nuvolar::platform {

const WindowIcon* nearestIcon(const std::vector<WindowIcon>& icons, int extent)
{
    const WindowIcon* atLeast = nullptr;
    const WindowIcon* largest = nullptr;
    for (const WindowIcon& icon : icons) {
        const int side = std::max(icon.width, icon.height);
        if (side <= 0) continue;
        if (largest == nullptr || side > std::max(largest->width, largest->height)) largest = &icon;
        if (side >= extent && (atLeast == nullptr || side < std::max(atLeast->width, atLeast->height))) {
            atLeast = &icon;
        }
    }
    // With sides 16, 32 and 48, extent 24 gives 32; extent 64 leaves atLeast null and gives 48.
    return atLeast != nullptr ? atLeast : largest;
}

}  // namespace nuvolar::platform
