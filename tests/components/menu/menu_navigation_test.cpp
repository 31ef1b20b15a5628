/*
 * Checks the menu's key handling as plain functions, with no menu on the screen. A menu is reduced
 * to a list of stops, each with a column, a height, whether it can be selected and its letter; the
 * navigation functions take that list and the current index and answer with an index, where -1
 * means none. The later tests build key events and compare the response to each, or whether the
 * menu claims the key. The cases sit in tables, and SCOPED_TRACE names the row that failed.
 */
#include "components/menu/ColumnMenuKeys.h"
#include "components/menu/MenuNavigation.h"

#include "support/QtTestApplication.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Failure messages show the letter, not its bytes.
static void PrintTo(QChar c, std::ostream* out)
{
    *out << (c.isNull() ? std::string("none") : QString(c).toStdString());
}

namespace nuvolar::components {

// Failure messages show what the menu is asked to do.
static void PrintTo(const AcceleratorMatch& match, std::ostream* out)
{
    *out << "stop " << match.index << (match.chosen ? ", chosen" : "");
}

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads stand outside the
// unnamed namespace below, where that lookup would miss them.
static void PrintTo(const KeyResponse& response, std::ostream* out)
{
    *out << "highlight " << response.highlight << (response.activate ? ", activate" : "")
         << (response.close ? ", close" : "") << (response.leave ? ", leave" : "")
         << (response.typeAhead ? ", type ahead" : "");
}

namespace {

// One column of stops, one a character: 'x' selectable, '.' not.
std::vector<MenuStop> column(std::string_view pattern)
{
    std::vector<MenuStop> stops;
    for (const char c : pattern) {
        // The height comes from the number of stops so far: "x.x" gives heights 0, 10 and 20, with
        // the middle stop not selectable.
        stops.push_back({0, 10 * static_cast<int>(stops.size()), c == 'x', {}});
    }
    return stops;
}

// A doubled ampersand stands for itself, so the marks are read in pairs from the left. "&&&Ok" is
// one pair and then "&O", which gives o. A mark with nothing after it gives the null QChar, like a
// caption without a mark.
TEST(MenuNavigation, AcceleratorIsTheFoldedLetterAfterASingleAmpersand)
{
    const struct {
        const char* caption;
        QChar accelerator;
    } cases[]{
        {"&File", u'f'},      {"Save &As", u'a'},         {"Salt && &Pepper", u'p'},
        {"&&&Ok", u'o'},      {"Fish && Chips", QChar()}, {"Trailing &", QChar()},
        {"No mark", QChar()}, {"&\u00C4rger", u'\u00E4'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Decoded as UTF-8, the accented capital arrives as one character and has to fold to its
        // small form, so folding is not limited to ASCII.
        EXPECT_EQ(acceleratorOf(QString::fromUtf8(c.caption)), c.accelerator);
    }
}

TEST(MenuNavigation, UpAndDownStepOverWhatCannotBeSelectedAndWrapRound)
{
    // step is 1 for Down and -1 for Up, and current is -1 without a highlight. That start needs
    // care going up: in "x.xx", just adding the step gives -2, which wraps to 2 and misses the
    // last item, 3.
    const struct {
        const char* name;
        const char* stops;
        int current;
        int step;
        int expected;
    } cases[]{
        {"Down from no highlight: the first selectable", ".x.x.", -1, 1, 1},
        {"Up from no highlight: the last selectable", ".x.x.", -1, -1, 3},
        {"Up from no highlight: the last item when it is selectable", "x.xx", -1, -1, 3},
        {"Down steps over a separator", "x.x", 0, 1, 2},
        {"Down from the last: round to the first", "x.x", 2, 1, 0},
        {"Up from the first: round to the last", "x.x", 0, -1, 2},
        {"from a highlighted separator: on to the next", "x.x", 1, 1, 2},
        {"the only selectable one: stays", "..x..", 2, 1, 2},
        {"nothing selectable", "...", -1, 1, -1},
        {"no items", "", -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stepInOrder(column(c.stops), c.current, c.step), c.expected);
    }
}

// Three columns: 0 to 3 at heights 10, 30, 50 and 70; 4 at 10, 5 (not
// selectable) at 40 and 6 at 60; 7 at 20.
std::vector<MenuStop> threeColumns()
{
    return {
        {0, 10, true, {}}, {0, 30, true, {}},  {0, 50, true, {}}, {0, 70, true, {}},
        {1, 10, true, {}}, {1, 40, false, {}}, {1, 60, true, {}}, {2, 20, true, {}},
    };
}

TEST(MenuNavigation, LeftAndRightGoToTheNearestItemInHeightOfTheNeighbouringColumn)
{
    // From 1, at height 30, stop 5 is 10 away but cannot be selected, so 4 (20 away) wins over 6
    // (30 away). From 6, at height 60, stops 2 and 3 are both 10 away and the upper one is taken.
    // Unlike Up and Down, these steps do not wrap: past the outer columns the answer is -1.
    const struct {
        const char* name;
        int current;
        int step;
        int expected;
    } cases[]{
        {"Right to the nearest selectable, past a nearer one that is not", 1, 1, 4},
        {"Right to the nearest below", 2, 1, 6},
        {"Right into the last column", 4, 1, 7},
        {"Left level with the item", 4, -1, 0},
        {"Left between two as near: the upper", 6, -1, 2},
        {"Right from the last column: nowhere", 7, 1, -1},
        {"Left from the first column: nowhere", 0, -1, -1},
        {"no highlight: nowhere", -1, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnNeighbour(threeColumns(), c.current, c.step), c.expected);
    }
}

TEST(MenuNavigation, ALetterChoosesItsOnlyItemOrMovesAmongThoseThatShareIt)
{
    // 2 is greyed, 4 a separator.
    const std::vector<MenuStop> stops{
        {0, 0, true, u'a'},  {0, 10, true, u'p'}, {0, 20, false, u'g'},
        {0, 30, true, u'a'}, {0, 40, false, {}},  {0, 50, true, u'a'},
    };
    // The letter a is on stops 0, 3 and 5, so repeated typing goes 0, 3, 5 and back to 0. From
    // stop 1, which has another letter, the search starts again at 0 and does not go on to 3. The
    // greyed stop 2 is reported as chosen, so whoever acts on the match has to check that the item
    // is enabled.
    const struct {
        const char* name;
        QChar typed;
        int current;
        AcceleratorMatch expected;
    } cases[]{
        {"the only item with the letter is chosen", u'p', -1, {1, true}},
        {"in either case", u'P', 3, {1, true}},
        {"a greyed item is found like another", u'g', -1, {2, true}},
        {"shared: the first of them from no highlight", u'a', -1, {0, false}},
        {"shared: the next after the highlighted one", u'a', 0, {3, false}},
        {"shared, typed in upper case", u'A', 3, {5, false}},
        {"shared: from the last of them round to the first", u'a', 5, {0, false}},
        {"shared: from an item without the letter, the first", u'a', 1, {0, false}},
        {"a letter no item has", u'z', 0, {-1, false}},
        {"no letter matches the separator", QChar(), -1, {-1, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The separator's letter is the null QChar, so a typed null has to be ruled out before
        // comparing, or it would match stop 4.
        EXPECT_EQ(matchAccelerator(stops, c.current, c.typed), c.expected);
    }
}

// Two columns: "&One" (0), a separator (1) and "&Two" (2), then "&Four" (3)
// level with "&One".
MenuKeyView twoColumns(int current, bool currentOpensSubmenu, bool inSubmenu)
{
    // Stops 0 and 3 share height 10, so Right from the one and Left from the other lead straight
    // across.
    return {{{0, 10, true, u'o'}, {0, 25, false, {}}, {0, 40, true, u't'}, {1, 10, true, u'f'}},
            current,
            currentOpensSubmenu,
            inSubmenu};
}

// -1 leaves the highlight where it is. The flags are, in order, activate, close, leave and type
// ahead; where the last two are not given they keep their defaults.
constexpr KeyResponse kNothing{-1, false, false};
constexpr KeyResponse kActivate{-1, true, false};
constexpr KeyResponse kClose{-1, false, true};

// A response that moves the highlight and does nothing else.
constexpr KeyResponse highlight(int index) { return {index, false, false}; }
constexpr KeyResponse kLeave{-1, false, false, true, false};
constexpr KeyResponse kTypeAhead{-1, false, false, false, true};

// A key as typed: its code, the modifiers held and the text it gives.
struct Key {
    int code;
    Qt::KeyboardModifiers modifiers = {};
    const char* text = "";

    // The braces build the event directly in the caller's variable, so no copy of it is made.
    QKeyEvent press() const { return {QEvent::KeyPress, code, modifiers, QString::fromLatin1(text)}; }
};

TEST(ColumnMenuKeys, EachKeyAsksTheMenuForItsStep)
{
    // What Right does depends on the view: it activates a submenu item, else goes to the next
    // column, else leaves the outermost menu, and does nothing in a submenu or without a
    // highlight. Left from the first column closes a submenu but not the outermost menu. A letter
    // held by one item gives both its index and activate.
    const struct {
        const char* name;
        Key key;
        MenuKeyView menu;
        KeyResponse expected;
    } cases[]{
        {"Down from no highlight", {Qt::Key_Down}, twoColumns(-1, false, false), highlight(0)},
        {"Down over the separator", {Qt::Key_Down}, twoColumns(0, false, false), highlight(2)},
        {"Down on into the next column", {Qt::Key_Down}, twoColumns(2, false, false), highlight(3)},
        {"Up from no highlight", {Qt::Key_Up}, twoColumns(-1, false, false), highlight(3)},
        {"Right to the next column", {Qt::Key_Right}, twoColumns(0, false, false), highlight(3)},
        {"Right on a submenu item opens it", {Qt::Key_Right}, twoColumns(0, true, false), kActivate},
        {"Right from the last column", {Qt::Key_Right}, twoColumns(3, false, true), kNothing},
        {"Left to the previous column, in a submenu too", {Qt::Key_Left}, twoColumns(3, false, true), highlight(0)},
        {"Left from the first column of a submenu closes it", {Qt::Key_Left}, twoColumns(2, false, true), kClose},
        {"Left from the first column of the outermost menu", {Qt::Key_Left}, twoColumns(2, false, false), kNothing},
        {"Return", {Qt::Key_Return, {}, "\r"}, twoColumns(2, false, false), kActivate},
        {"Enter", {Qt::Key_Enter, Qt::KeypadModifier, "\r"}, twoColumns(2, false, false), kActivate},
        {"Space, though it is printable", {Qt::Key_Space, {}, " "}, twoColumns(2, false, false), kActivate},
        {"Select", {Qt::Key_Select}, twoColumns(2, false, false), kActivate},
        {"Esc", {Qt::Key_Escape, {}, "\x1b"}, twoColumns(2, false, true), kClose},
        {"a letter chooses its item", {Qt::Key_F, {}, "f"}, twoColumns(-1, false, false), {3, true, false}},
        {"with Shift", {Qt::Key_F, Qt::ShiftModifier, "F"}, twoColumns(-1, false, false), {3, true, false}},
        {"with Alt", {Qt::Key_F, Qt::AltModifier, "f"}, twoColumns(-1, false, false), {3, true, false}},
        {"with Ctrl it is no accelerator",
         {Qt::Key_F, Qt::ControlModifier, "\x06"},
         twoColumns(-1, false, false),
         kNothing},
        {"a key without text", {Qt::Key_F5}, twoColumns(0, false, false), kNothing},
        {"Tab leaves the menus", {Qt::Key_Tab, {}, "\t"}, twoColumns(2, false, false), kLeave},
        {"Shift+Tab too", {Qt::Key_Backtab, Qt::ShiftModifier}, twoColumns(0, false, true), kLeave},
        {"Right from the last column of the outermost menu", {Qt::Key_Right}, twoColumns(3, false, false), kLeave},
        {"Right with nothing highlighted", {Qt::Key_Right}, twoColumns(-1, false, false), kNothing},
        {"a letter no item has is typed ahead", {Qt::Key_Z, {}, "z"}, twoColumns(0, false, true), kTypeAhead},
        {"in upper case too", {Qt::Key_Z, Qt::ShiftModifier, "Z"}, twoColumns(-1, false, false), kTypeAhead},
        {"a digit", {Qt::Key_4, {}, "4"}, twoColumns(-1, false, false), kTypeAhead},
        {"with Alt it is no text", {Qt::Key_Z, Qt::AltModifier, "z"}, twoColumns(-1, false, false), kNothing},
    };
    // Text alone does not decide: Ctrl+F arrives with a control character and is ignored, while
    // Alt+Z has the text "z" and still is not typed ahead. Alt does not stop a letter from
    // choosing its item.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QKeyEvent key = c.key.press();
        EXPECT_EQ(respondToKey(key, c.menu), c.expected);
    }
}

TEST(ColumnMenuKeys, TheMenuTakesItsKeysAheadOfShortcutsAndF1AloneAsksForHelp)
{
    // Tab is not claimed ahead of shortcuts, though respondToKey() has an answer for it. For F1
    // the keypad modifier makes no difference, while Shift does.
    const struct {
        const char* name;
        Key key;
        bool taken;
        bool help;
    } cases[]{
        {"Down", {Qt::Key_Down}, true, false},
        {"Esc", {Qt::Key_Escape, {}, "\x1b"}, true, false},
        {"a letter", {Qt::Key_A, {}, "a"}, true, false},
        {"Alt and a letter", {Qt::Key_A, Qt::AltModifier, "a"}, true, false},
        {"Ctrl and a letter", {Qt::Key_A, Qt::ControlModifier, "\x01"}, false, false},
        {"Tab", {Qt::Key_Tab, {}, "\t"}, false, false},
        {"F1", {Qt::Key_F1}, false, true},
        {"F1 from the keypad", {Qt::Key_F1, Qt::KeypadModifier}, false, true},
        {"Shift and F1", {Qt::Key_F1, Qt::ShiftModifier}, false, false},
        {"F2", {Qt::Key_F2}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QKeyEvent key = c.key.press();
        EXPECT_EQ(menuTakesKey(key), c.taken);
        EXPECT_EQ(isHelpKey(key), c.help);
    }
}

}  // namespace
}  // namespace nuvolar::components
