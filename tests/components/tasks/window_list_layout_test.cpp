/*
 * Checks the arithmetic that divides a window list's width among its buttons, without creating a
 * widget. Both tests build their input with listOf and hand it to layOutWindowList. The first
 * compares whole results with figures worked out by hand, the second checks relations that must
 * hold across a grid of widths and counts. The measures in listOf feed both, so changing one
 * shifts the expected figures.
 */
#include "components/tasks/WindowListLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace nuvolar::components {
namespace {

// Buttons at most 160 wide, with text from 56, icon alone from 24, the
// "more" button 16 wide, 2 pixels between them.
WindowListLayoutInput listOf(int width, int count)
{
    WindowListLayoutInput in;
    in.width = width;
    in.count = count;
    in.maximumWidth = 160;
    in.withTextWidth = 56;
    in.iconOnlyWidth = 24;
    in.moreWidth = 16;
    in.gap = 2;
    return in;
}

TEST(WindowListLayout, ButtonsShareTheWidthThenShowIconsAloneThenOverflowIntoTheMoreMenu)
{
    struct Case {
        const char* name;
        int width, count;
        WindowListLayoutResult expected;
    };
    // At 577 pixels the ten buttons get (577 - 18) / 10 = 55, one short of the 56 that text needs.
    // At 30 pixels the "more" button leaves 14, and 12 after its gap, too little for a 24 pixel
    // icon.
    const std::vector<Case> cases{
        {"no windows", 600, 0, {}},
        {"no room", 0, 3, {}},
        {"few windows keep the maximum width", 600, 3, {3, 160, false, false, 0}},
        {"more windows share the width evenly", 600, 5, {5, (600 - 4 * 2) / 5, false, false, 0}},
        {"just wide enough for text", 10 * 56 + 9 * 2, 10, {10, 56, false, false, 0}},
        {"one pixel less: icons alone", 10 * 56 + 9 * 2 - 1, 10, {10, 55, true, false, 0}},
        {"the narrowest icon-only buttons", 20 * 24 + 19 * 2, 20, {20, 24, true, false, 0}},
        // 500 - 16 = 484 for buttons and the gap before the "more" button:
        // (484 - 2 + 2) / 26 = 18 buttons of (482 - 17 * 2) / 18 = 24.
        {"too many: as many as fit, the rest in the menu", 500, 40, {18, 24, true, true, 484}},
        {"only the more button fits", 30, 5, {0, 0, true, true, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layOutWindowList(listOf(c.width, c.count)), c.expected);
    }
}

TEST(WindowListLayout, ButtonsStandSideBySideWithoutOverlappingTheMoreButton)
{
    for (const int width : {120, 333, 500, 777}) {
        for (const int count : {1, 7, 40, 200}) {
            SCOPED_TRACE(testing::Message() << width << " wide, " << count << " windows");
            const WindowListLayoutResult out = layOutWindowList(listOf(width, count));
            ASSERT_LE(out.shown, count);
            if (out.shown == 0) continue;
            // Worked for 120 pixels and 7 windows: 104 remain beside the "more" button, which
            // holds 4 buttons of 24. The last ends at 3 * 26 + 24 = 102, exactly the gap short of
            // 104.
            const int end = out.buttonLeft(out.shown - 1, 2) + out.buttonWidth;
            EXPECT_LE(end, out.more ? out.moreLeft - 2 : width);
            EXPECT_EQ(out.more, out.shown < count);
            EXPECT_GE(out.buttonWidth, 24);
        }
    }
}

}  // namespace
}  // namespace nuvolar::components
