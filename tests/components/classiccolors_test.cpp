/*
 * Checks the conversion between packed colour numbers and QColor in both directions, and the
 * choice of a text colour that shows on a given background. A number is either a plain colour or a
 * system colour index marked with kSystemColorFlag, which is looked up through the palette passed
 * in. The tests hand in a fixed palette, so the expected values don't hang on the desktop's theme.
 */
#include "components/look/ClassicColors.h"

#include "config/ColorValue.h"

#include <gtest/gtest.h>

namespace nuvolar::components {
namespace {

using namespace config::colors;

QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(192, 192, 192));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    return palette;
}

TEST(ClassicColors, PlainColoursAreThemselves)
{
    const QPalette palette = testPalette();
    EXPECT_EQ(classicColor(clYellow, palette), QColor(255, 255, 0));
    EXPECT_EQ(classicColor(clNavy, palette), QColor(0, 0, 128));
    EXPECT_EQ(classicColor(clMaroon, palette), QColor(128, 0, 0));
    // The lowest byte is red and the third is blue, the reverse of the usual RRGGBB reading:
    // 0x00123456 gives red 0x56, green 0x34, blue 0x12.
    EXPECT_EQ(classicColor(0x00123456, palette), QColor(0x56, 0x34, 0x12));
}

TEST(ClassicColors, SystemColoursComeFromThePalette)
{
    const QPalette palette = testPalette();
    EXPECT_EQ(classicColor(clBtnFace, palette), QColor(192, 192, 192));
    EXPECT_EQ(classicColor(clBtnText, palette), QColor(0, 0, 0));
    EXPECT_EQ(classicColor(kSystemColorFlag | 16, palette), QColor(128, 128, 128));  // clBtnShadow
    EXPECT_EQ(classicColor(kSystemColorFlag | 20, palette), QColor(255, 255, 255));  // clBtnHighlight
    EXPECT_EQ(classicColor(kSystemColorFlag | 13, palette), QColor(0, 0, 128));      // clHighlight
    // This teal is none of the colours testPalette() sets.
    EXPECT_EQ(classicColor(kSystemColorFlag | 1, palette), QColor(0, 128, 128));     // clBackground
}

TEST(ClassicColors, PlainColourRoundTrips)
{
    EXPECT_EQ(toClassicColor(QColor(255, 255, 0)), clYellow);
    EXPECT_EQ(toClassicColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
}

// The reminder's text is the complement of its background colour: the
// inverse colour where that reads well, black or white where it would not.
TEST(ClassicColors, ComplementedColourReadsAsTheInverseWhereItShows)
{
    const QPalette palette = testPalette();
    const QColor yellow(255, 255, 0);
    // The complement flips the top byte too: 0x0000FFFF becomes 0xFFFF0000, which must still read
    // as plain blue, not as a system colour.
    EXPECT_EQ(readableTextColor(~clYellow, yellow, palette), QColor(0, 0, 255));
    const QColor grey(128, 128, 128);
    // Mid grey is nearly its own inverse (128 becomes 127 in each channel), so black is expected
    // instead.
    EXPECT_EQ(readableTextColor(~clGray, grey, palette), QColor(Qt::black));
    const QColor navy(0, 0, 128);
    EXPECT_EQ(readableTextColor(~clNavy, navy, palette), QColor(255, 255, 127));
    EXPECT_EQ(readableTextColor(clBlack, QColor(192, 192, 192), palette), QColor(Qt::black));
    EXPECT_EQ(readableTextColor(clNavy, navy, palette), QColor(Qt::white));
}

}  // namespace
}  // namespace nuvolar::components
