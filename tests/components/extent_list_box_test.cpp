/*
 * Checks how far a list box and a model view scroll sideways: unless set by hand, the extent must
 * equal the width of the widest item now in the list, under its present font. A table of cases
 * runs steps on a list that is not shown and compares the extent with the list's own measure of
 * one text; another test ties that measure to plain font metrics. Others lay out a shown list and
 * look at its scroll bar, its row lookup and the pixels it paints. The last test compares painted
 * captions with plain text by where their dark pixels lie.
 */
#include "components/controls/ExtentListBox.h"
#include "components/controls/ExtentListView.h"
#include "support/QtTestApplication.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace nuvolar::components {
namespace {

// The cases rely on these three growing strictly wider in this order. The case table keeps
// pointers to them, so they must live as long as the registered tests and be defined above the
// table.
const QString kShort = "Notepad";
const QString kMiddle = "/usr/bin/gnome-calculator --mode=advanced";
const QString kWidest = "/usr/bin/libreoffice --writer /home/user/Documents/Letters/annual-report-final.odt";

// A size in pixels, not points, keeps the widths from depending on the screen's resolution. Two
// calls with one size give equal fonts, so a test can build a QFontMetrics that matches the list.
QFont pixelFont(int pixels)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    return font;
}

void fill(ExtentListBox& list, const std::vector<QString>& texts)
{
    for (const QString& text : texts) {
        list.addItem(text);
    }
}

// Takes the item at `row` out of the list and frees it, as a delete does.
void remove(ExtentListBox& list, int row) { delete list.takeItem(row); }

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores. The steps get an empty list that already has the 13-pixel font.
struct ExtentCase {
    const char* name;
    std::function<void(ExtentListBox&)> steps;
    // The text whose width the extent must be once the steps have run;
    // null: the extent must be 0.
    const QString* widest;
};

// Test names and failure messages show the case by its name.
void PrintTo(const ExtentCase& row, std::ostream* out) { *out << row.name; }

class ExtentListBoxCase : public testing::TestWithParam<ExtentCase> {};

TEST_P(ExtentListBoxCase, ExtentIsTheWidestItemsWidth)
{
    ExtentListBox list;
    list.setFont(pixelFont(13));
    GetParam().steps(list);
    // Measured after the steps, so the font they leave counts: a case that ends with an 11-pixel
    // font expects the text's width at 11 pixels, not at 13.
    const int expected = GetParam().widest ? list.itemTextWidth(*GetParam().widest) : 0;
    EXPECT_EQ(list.scrollExtent(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ExtentListBoxCase,
    testing::Values(ExtentCase{"Empty", [](ExtentListBox&) {}, nullptr},
                    ExtentCase{"Cleared",
                               [](ExtentListBox& l) {
                                   fill(l, {kShort, kWidest}), l.clear();
                               },
                               nullptr},
                    ExtentCase{"LastItemDeleted", [](ExtentListBox& l) { fill(l, {kWidest}), remove(l, 0); }, nullptr},
                    // The same once the list was laid out with its items.
                    ExtentCase{"ClearedAfterLayout",
                               [](ExtentListBox& l) {
                                   // The result is dropped; the call asks for the extent while the
                                   // item is still there, so a value kept from that moment would
                                   // show after the clear.
                                   fill(l, {kWidest}), l.scrollExtent(), l.clear();
                               },
                               nullptr},
                    ExtentCase{"LastItemDeletedAfterLayout",
                               [](ExtentListBox& l) {
                                   fill(l, {kWidest}), l.scrollExtent(), remove(l, 0);
                               },
                               nullptr},
                    ExtentCase{"FontChangedWhileEmpty", [](ExtentListBox& l) { l.setFont(pixelFont(24)); }, nullptr},
                    ExtentCase{"OneItem", [](ExtentListBox& l) { fill(l, {kShort}); }, &kShort},
                    ExtentCase{"ShorterAfterLonger",
                               [](ExtentListBox& l) {
                                   fill(l, {kWidest, kShort, kMiddle});
                               },
                               &kWidest},
                    ExtentCase{"WiderInserted",
                               [](ExtentListBox& l) {
                                   fill(l, {kShort, kMiddle});
                                   l.insertItem(1, kWidest);
                               },
                               &kWidest},
                    ExtentCase{"WidestDeletedShrinksToTheNextWidest",
                               [](ExtentListBox& l) {
                                   // Row 1 is the widest. The extent must then come from the two
                                   // texts that stay, which a running maximum could not give.
                                   fill(l, {kMiddle, kWidest, kShort}), remove(l, 1);
                               },
                               &kMiddle},
                    ExtentCase{"OtherDeletedKeepsTheWidest",
                               [](ExtentListBox& l) {
                                   fill(l, {kMiddle, kWidest, kShort}), remove(l, 0);
                               },
                               &kWidest},
                    ExtentCase{"ClearedAndRefilled",
                               [](ExtentListBox& l) {
                                   fill(l, {kWidest});
                                   l.clear();
                                   fill(l, {kShort, kMiddle});
                               },
                               &kMiddle},
                    ExtentCase{"ItemTextEdited",
                               [](ExtentListBox& l) {
                                   fill(l, {kShort, kMiddle});
                                   // No row is added or removed here; the list has to notice that
                                   // an item's own text changed.
                                   l.item(0)->setText(kWidest);
                               },
                               &kWidest},
                    ExtentCase{"ByHandUntilTheNextAdd",
                               [](ExtentListBox& l) {
                                   fill(l, {kMiddle});
                                   // A value set by hand holds only until the list next changes:
                                   // adding the short text brings the extent from 2000 back to the
                                   // width of the middle text, which is still the widest.
                                   l.setScrollExtent(2000);
                                   fill(l, {kShort});
                               },
                               &kMiddle},
                    ExtentCase{"ByHandUntilTheNextDelete",
                               [](ExtentListBox& l) {
                                   fill(l, {kShort, kMiddle});
                                   l.setScrollExtent(2000);
                                   remove(l, 0);
                               },
                               &kMiddle},
                    ExtentCase{"ByHandUntilTheNextFontChange",
                               [](ExtentListBox& l) {
                                   fill(l, {kMiddle});
                                   // One pixel is narrower than the text, so the font change must
                                   // raise the extent here, where the two cases above bring it
                                   // down from 2000.
                                   l.setScrollExtent(1);
                                   l.setFont(pixelFont(11));
                               },
                               &kMiddle}),
    [](const testing::TestParamInfo<ExtentCase>& param) { return std::string(param.param.name); });

// Pins the limit of the margin: a text of 254 characters is measured with an X behind it, one of
// 255 without. Characters count, not UTF-16 units: the last case has 253 letters and one surrogate
// pair, which is 255 units but 254 characters, and so still gets its X.
TEST(ExtentListBox, AnItemIsMeasuredWithOneXAsMarginBelow255Characters)
{
    ExtentListBox list;
    list.setFont(pixelFont(13));
    const QFontMetrics metrics(pixelFont(13));
    struct Case {
        QString text;
        QString measured;
    };
    const QString long254(254, 'W');
    const QString long255(255, 'W');
    const QString long300(300, 'W');
    // U+1D4B3 (mathematical script X) is two UTF-16 units but one character.
    const QString astral254 = QString(253, 'W') + QString::fromUcs4(U"\U0001D4B3");
    // An empty text is as wide as one X, unlike an empty list, whose extent is 0.
    const std::vector<Case> cases{
        {"", "X"},          {kShort, kShort + "X"}, {long254, long254 + "X"},
        {long255, long255}, {long300, long300},     {astral254, astral254 + "X"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.itemTextWidth(c.text), metrics.horizontalAdvance(c.measured)) << c.text.size() << " units";
    }
}

// The expected widths come from QFontMetrics and not from itemTextWidth(), so the list is not
// checked against its own measure. The widest text has 82 characters, below the limit of 255,
// hence the added X.
TEST(ExtentListBox, ALargerFontWidensAndASmallerNarrowsEveryItem)
{
    ExtentListBox list;
    list.setFont(pixelFont(13));
    fill(list, {kShort, kWidest, kMiddle});
    const int normal = list.scrollExtent();

    list.setFont(pixelFont(20));
    EXPECT_EQ(list.scrollExtent(), QFontMetrics(pixelFont(20)).horizontalAdvance(kWidest + "X"));
    EXPECT_GT(list.scrollExtent(), normal);

    list.setFont(pixelFont(9));
    EXPECT_EQ(list.scrollExtent(), QFontMetrics(pixelFont(9)).horizontalAdvance(kWidest + "X"));
    EXPECT_LT(list.scrollExtent(), normal);
}

// The same list as a view of a model: its extent follows the model's
// inserts, removals, changed texts and resets.
TEST(ExtentListView, TheExtentFollowsTheModel)
{
    // Declared before the view because setModel() does not take ownership: locals are destroyed in
    // reverse order, so the model outlives the view.
    QStringListModel lines;
    ExtentListView list;
    list.setFont(pixelFont(13));
    list.setModel(&lines);
    EXPECT_EQ(list.scrollExtent(), 0);
    EXPECT_EQ(list.count(), 0);

    lines.setStringList({kShort, kMiddle});
    EXPECT_EQ(list.scrollExtent(), list.itemTextWidth(kMiddle));
    // insertRows() puts an empty string at row 0, so there are now three rows, and the next call
    // gives the new one its text.
    lines.insertRows(0, 1);
    lines.setData(lines.index(0), kWidest);
    EXPECT_EQ(list.scrollExtent(), list.itemTextWidth(kWidest));
    lines.setData(lines.index(0), kShort);
    EXPECT_EQ(list.scrollExtent(), list.itemTextWidth(kMiddle)) << "the widest text was shortened";
    // The rows are now short, short, middle; taking out row 2 leaves two short texts.
    lines.removeRows(2, 1);
    EXPECT_EQ(list.scrollExtent(), list.itemTextWidth(kShort));
    list.setScrollExtent(2000);
    EXPECT_EQ(list.scrollExtent(), 2000);
    lines.setStringList({});
    EXPECT_EQ(list.scrollExtent(), 0);
}

// The row calls of a list box, on the model's rows.
TEST(ExtentListView, CountAndCurrentRowAreTheModelsRows)
{
    QStringListModel lines({kShort, kMiddle, kWidest});
    ExtentListView list;
    list.setModel(&lines);
    std::vector<int> heard;
    QObject::connect(&list, &ExtentListView::currentRowChanged, [&](int row) { heard.push_back(row); });
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.currentRow(), -1);

    list.setCurrentRow(2);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_TRUE(list.selectionModel()->isRowSelected(2, {}));
    // Row 2 is already current, so this must not signal again: heard ends as 2, -1 and not 2, 2,
    // -1.
    list.setCurrentRow(2);
    list.setCurrentRow(-1);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_FALSE(list.selectionModel()->hasSelection());
    {
        // Holds back the list's signals until the end of the block, so the move to row 1 must not
        // appear in heard.
        const QSignalBlocker quiet(&list);
        list.setCurrentRow(1);
    }
    EXPECT_EQ(heard, (std::vector<int>{2, -1}));
}

// A shown list on the offscreen screen, narrower than its widest text.
class ShownExtentListBox : public testing::Test {
protected:
    void SetUp() override
    {
        list.setFont(pixelFont(13));
        // At this width the short text fits and the widest does not; the tests that expect the bar
        // to come and go depend on that.
        list.resize(160, 120);
        list.show();
    }

    // Runs the list's delayed layout and then the scroll area's queued
    // showing or hiding of its bars, as the event loop would before the
    // user sees the list.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The rightmost column of the viewport's picture that holds text ink
    // (a dark pixel); -1 when none does.
    int rightmostInk()
    {
        const QImage picture = list.viewport()->grab().toImage();
        for (int x = picture.width() - 1; x >= 0; --x) {
            for (int y = 0; y < picture.height(); ++y) {
                if (qGray(picture.pixel(x, y)) < 96) {
                    return x;
                }
            }
        }
        return -1;
    }

    ExtentListBox list;
};

TEST_F(ShownExtentListBox, AWideTextShowsTheBarAndScrollsToItsEndAndOneLetterMore)
{
    fill(list, {kShort});
    settle();
    EXPECT_FALSE(list.horizontalScrollBar()->isVisibleTo(&list));

    fill(list, {kWidest});
    settle();
    QScrollBar* bar = list.horizontalScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(&list));
    // The bar's range is the part of the extent that does not fit: an extent of 600 in a viewport
    // of 150 would give a maximum of 450.
    EXPECT_EQ(bar->maximum() + list.viewport()->width(), list.scrollExtent());

    bar->setValue(bar->maximum());
    settle();
    const int x = QFontMetrics(list.font()).horizontalAdvance('X');
    const int ink = rightmostInk();
    // Counts the blank columns to the right of the text. With an X of 9 pixels the gap must be
    // from 5 to 17. If nothing is painted, ink is -1 and the gap is the whole viewport width,
    // which fails the upper check.
    const int space = list.viewport()->width() - 1 - ink;
    EXPECT_GT(space, x / 2) << "no margin after the end of the text";
    EXPECT_LT(space, 2 * x) << "the end of the text is not in view";
}

TEST_F(ShownExtentListBox, TheBarGoesWithTheWideItemsAndFollowsAnExtentSetByHand)
{
    fill(list, {kWidest, kShort});
    settle();
    ASSERT_TRUE(list.horizontalScrollBar()->isVisibleTo(&list));

    list.setScrollExtent(1000);
    EXPECT_EQ(list.scrollExtent(), 1000);
    // No settle() comes before this, so the bar has to take up the new extent without a turn of
    // the event loop.
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 1000 - list.viewport()->width());

    remove(list, 0);
    settle();
    EXPECT_EQ(list.scrollExtent(), list.itemTextWidth(kShort));
    EXPECT_FALSE(list.horizontalScrollBar()->isVisibleTo(&list));
}

TEST_F(ShownExtentListBox, LineAtAnswersTheRowUnderThePointAndMinusOneBelowTheLast)
{
    EXPECT_EQ(list.lineAt({5, 5}), -1);
    fill(list, {kShort, kWidest, kMiddle});
    for (int row = 0; row < list.count(); ++row) {
        const QRect line = list.visualItemRect(list.item(row));
        EXPECT_EQ(list.lineAt(line.center()), row);
        // QRect::bottom() is the last pixel row inside the rectangle, so it still belongs to this
        // line; bottom() + 1, used for the last row below, is the first one outside.
        EXPECT_EQ(list.lineAt({line.left() + 1, line.bottom()}), row);
    }
    const QRect last = list.visualItemRect(list.item(list.count() - 1));
    EXPECT_EQ(list.lineAt({5, last.bottom() + 1}), -1);
    EXPECT_EQ(list.lineAt({5, list.viewport()->height() - 1}), -1);
}

}  // namespace
}  // namespace nuvolar::components

namespace nuvolar::components {
namespace {

// A shown list of one line, `text`, with captions shown or not: the
// picture of its viewport.
QImage pictureOfLine(const QString& text, bool captions)
{
    QStringListModel lines({text});
    ExtentListView list;
    list.setFont(pixelFont(13));
    list.setShowsCaptions(captions);
    list.setModel(&lines);
    // The texts must fit in this width: if they were cut off at the edge, the rightmost ink would
    // no longer tell one text from another.
    list.resize(200, 40);
    list.show();
    QCoreApplication::processEvents();
    return list.viewport()->grab().toImage();
}

// Where a picture holds text ink (dark pixels): the rightmost column, and
// for each row the leftmost and rightmost column (-1 for none).
struct Ink {
    int right = -1;
    std::vector<std::pair<int, int>> rows;
};

Ink inkOf(const QImage& picture)
{
    Ink ink;
    for (int y = 0; y < picture.height(); ++y) {
        std::pair<int, int> row{-1, -1};
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) >= 128) continue;
            // The left end is set once and the right end moves with each dark pixel: dark columns
            // 4, 5 and 9 give {4, 4}, {4, 5} and then {4, 9}.
            row = {row.first < 0 ? x : row.first, x};
            ink.right = std::max(ink.right, x);
        }
        ink.rows.push_back(row);
    }
    return ink;
}

// The last row that holds ink.
int lastInkRow(const Ink& ink)
{
    // The signed cast lets the countdown pass 0 and end; an unsigned index would wrap round.
    for (int y = static_cast<int>(ink.rows.size()) - 1; y >= 0; --y) {
        if (ink.rows[static_cast<std::size_t>(y)].first >= 0) return y;
    }
    return -1;
}

// The setup page's lists show captions as the Start menu does: "&&" is one
// "&" and the accelerator letter is underlined, with no "&" on the screen;
// an item is measured as it shows. (The two ways of drawing text smooth
// its edges a little differently, so the pictures are compared by their
// ink, not pixel by pixel.)
TEST(ExtentListView, CaptionsShowAsTheMenuShowsThem)
{
    // No letter in these texts goes below the baseline, so a line drawn under one of them would
    // move the last ink row down.
    const Ink doubled = inkOf(pictureOfLine("Sound && Video", true));
    const Ink plainAmpersand = inkOf(pictureOfLine("Sound & Video", false));
    EXPECT_NEAR(doubled.right, plainAmpersand.right, 1) << "\"&&\" shows as one \"&\"";
    EXPECT_EQ(lastInkRow(doubled), lastInkRow(plainAmpersand)) << "and underlines nothing";

    const Ink caption = inkOf(pictureOfLine("&Accessories", true));
    const Ink plain = inkOf(pictureOfLine("Accessories", false));
    EXPECT_NEAR(caption.right, plain.right, 1) << "no \"&\" on the screen";
    const int underline = lastInkRow(caption);
    ASSERT_GT(underline, lastInkRow(plain)) << "a line under the text";
    const auto [from, to] = caption.rows[static_cast<std::size_t>(underline)];
    const int letterA = QFontMetrics(pixelFont(13)).horizontalAdvance(QStringLiteral("A"));
    // Both ends are dark columns, hence the + 1: columns 3 to 11 are 9 pixels.
    EXPECT_NEAR(to - from + 1, letterA, 2) << "as wide as the A";
    EXPECT_NEAR(from, plain.rows[static_cast<std::size_t>(lastInkRow(plain))].first, 2) << "under the first letter";

    QStringListModel lines({"&Accessories", "Sound && Video"});
    ExtentListView list;
    list.setFont(pixelFont(13));
    list.setModel(&lines);
    EXPECT_EQ(list.scrollExtent(), list.itemTextWidth("Sound && Video"));
    // The model stays the same, yet the extent must be measured anew: with captions off both
    // characters of "&&" count, with them on just one.
    list.setShowsCaptions(true);
    EXPECT_EQ(list.scrollExtent(), list.itemTextWidth("Sound & Video")) << "measured as shown";
    EXPECT_EQ(lines.index(0).data().toString(), "&Accessories") << "the model's caption keeps its \"&\"";
}

}  // namespace
}  // namespace nuvolar::components
