/*
 * Pins how configuration text becomes numbers, booleans, colors and times, and how colors and
 * times are written back. Most checks run through tables that pair a text with its expected value,
 * where nullopt means the text must be refused. The boolean test builds a profile in memory and
 * shows that refused text leads to the caller's default. Accepted spellings are part of the file
 * format, so a changed row means that existing files would be read differently.
 */
#include "config/ColorValue.h"
#include "config/ProfileValues.h"
#include "config/TimeOfDay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace nuvolar::config;

namespace {

TEST(WholeNumbers, DecimalAndBothHexadecimalForms)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Decimal text must fit a signed 32-bit value, so 2147483648 is refused while -2147483648
    // passes. Hexadecimal text may fill all 32 bits and is taken as a bit pattern, so $FFFFFFFF
    // reads as -1, and only a ninth digit as in $100000000 is too much. A sign goes before the
    // prefix: -$10 is -16. Blanks and other trailing characters are refused.
    const Case cases[] = {
        {"0", 0},
        {"1", 1},
        {"-7", -7},
        {"+12", 12},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X10", 16},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"1 ", std::nullopt},
        {"1x", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"--1", std::nullopt},
        {"1.0", std::nullopt},
    };
    // The quotes in the failure message make the empty text and the trailing blank of "1 "
    // visible.
    for (const auto& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(Booleans, ReadAsAnyNonZeroNumberElseTheDefault)
{
    const auto profile = nuvolar::platform::ProfileFile::parse("[opt]\na=1\nb=0\nc=$10\nd=yes\ne=\nf=-1\ng=0x0\n");
    // Each default is the opposite of the expected answer where the text is a number, so a reader
    // that merely returned the default would fail.
    EXPECT_TRUE(readBool(profile, "opt", "a", false));
    EXPECT_FALSE(readBool(profile, "opt", "b", true));
    EXPECT_TRUE(readBool(profile, "opt", "c", false));
    EXPECT_TRUE(readBool(profile, "opt", "d", true));  // not a number: the default
    EXPECT_FALSE(readBool(profile, "opt", "d", false));
    EXPECT_TRUE(readBool(profile, "opt", "e", true));  // empty: the default
    EXPECT_TRUE(readBool(profile, "opt", "f", false));
    EXPECT_FALSE(readBool(profile, "opt", "g", true));
    EXPECT_TRUE(readBool(profile, "opt", "missing", true));
    EXPECT_EQ(readInt(profile, "opt", "c", 8), 16);
    EXPECT_EQ(readInt(profile, "opt", "d", 8), 8);
}

TEST(Colors, NamesAndNumbersBothWays)
{
    struct Case {
        const char* name;
        std::uint32_t value;
    };
    // Plain colors hold red in the lowest byte and blue in the third, so clRed is 0x0000FF and
    // clBlue is 0xFF0000. System colors set the top bit and keep an index in the low bits.
    const Case named[] = {
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clGreen", 0x008000},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},
        {"clScrollBar", 0x80000000},
        {"clBackground", 0x80000001},
        {"clActiveCaption", 0x80000002},
        {"clInactiveCaption", 0x80000003},
        {"clMenu", 0x80000004},
        {"clWindow", 0x80000005},
        {"clWindowFrame", 0x80000006},
        {"clMenuText", 0x80000007},
        {"clWindowText", 0x80000008},
        {"clCaptionText", 0x80000009},
        {"clActiveBorder", 0x8000000A},
        {"clInactiveBorder", 0x8000000B},
        {"clAppWorkSpace", 0x8000000C},
        {"clHighlight", 0x8000000D},
        {"clHighlightText", 0x8000000E},
        {"clBtnFace", 0x8000000F},
        {"clBtnShadow", 0x80000010},
        {"clGrayText", 0x80000011},
        {"clBtnText", 0x80000012},
        {"clInactiveCaptionText", 0x80000013},
        {"clBtnHighlight", 0x80000014},
    };
    for (const auto& c : named) {
        // Each row is checked in both directions, so a name and its value must stay a unique pair.
        EXPECT_EQ(colorToString(c.value), c.name);
        EXPECT_EQ(stringToColor(c.name), c.value) << c.name;
    }
    EXPECT_EQ(stringToColor("CLYELLOW"), colors::clYellow);
    EXPECT_EQ(colorToString(0x00123456), "$00123456");
    // The top bit alone does not make a name: a value outside the table is written as $ and eight
    // digits.
    EXPECT_EQ(colorToString(0x8000ABCD), "$8000ABCD");
    EXPECT_EQ(stringToColor("$00123456"), 0x00123456u);
    EXPECT_EQ(stringToColor("0xFFFF"), 0xFFFFu);
    EXPECT_EQ(stringToColor("65535"), colors::clYellow);
    // A negative number keeps its 32-bit pattern, so -1 becomes 0xFFFFFFFF.
    EXPECT_EQ(stringToColor("-1"), 0xFFFFFFFFu);
    EXPECT_FALSE(stringToColor("clPink").has_value());
    EXPECT_FALSE(stringToColor("").has_value());
    EXPECT_FALSE(stringToColor("$123456789").has_value());  // beyond 32 bits
    // The conversion swaps the first and third bytes: 0x00FFFF becomes 0xFFFF00, and 0x123456
    // becomes 0x563412.
    EXPECT_EQ(plainColorToRgb(colors::clYellow), 0xFFFF00u);
    EXPECT_EQ(rgbToPlainColor(0x123456), 0x563412u);
    // 0x8000000F without its top bit is 15. A plain color has no index and gives -1.
    EXPECT_EQ(systemColorIndex(colors::clBtnFace), 15);
    EXPECT_EQ(systemColorIndex(colors::clYellow), -1);
}

TEST(TimeOfDay, WritesTwentyFourHourLongTimeAndReadsTheShortForms)
{
    // The hour is written without a leading zero, while minutes and seconds always take two
    // digits.
    EXPECT_EQ((TimeOfDay{7, 5, 9}).toLongTimeString(), "7:05:09");
    EXPECT_EQ((TimeOfDay{23, 59, 0}).toLongTimeString(), "23:59:00");
    struct Case {
        const char* text;
        std::optional<TimeOfDay> time;
    };
    // Missing minutes and seconds count as zero, and blanks around the text are accepted. With AM
    // or PM the hour must lie from 1 to 12, so 13 PM and 0 AM are refused; 12 am is hour 0,
    // 12:15PM stays 12:15, and 7:30 PM becomes 19:30. A colon needs digits on both sides.
    const Case cases[] = {
        {"7", TimeOfDay{7, 0, 0}},
        {"7:30", TimeOfDay{7, 30, 0}},
        {"07:30:15", TimeOfDay{7, 30, 15}},
        {" 23:59:59 ", TimeOfDay{23, 59, 59}},
        {"0:00", TimeOfDay{0, 0, 0}},
        {"7:30 PM", TimeOfDay{19, 30, 0}},
        {"12:00 am", TimeOfDay{0, 0, 0}},
        {"12:15PM", TimeOfDay{12, 15, 0}},
        {"1 AM", TimeOfDay{1, 0, 0}},
        {"24:00", std::nullopt},
        {"7:60", std::nullopt},
        {"7:30:60", std::nullopt},
        {"13 PM", std::nullopt},
        {"0 AM", std::nullopt},
        {"", std::nullopt},
        {"7:", std::nullopt},
        {":30", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"noon", std::nullopt},
        {"123", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeOfDay::parse(c.text), c.time) << '"' << c.text << '"';
    EXPECT_EQ(TimeOfDay::conversionError("noon"), "'noon' is not a valid time");
}

}  // namespace
