#include "components/controls/LongTime.h"

#include <gtest/gtest.h>

namespace nuvolar::components {
namespace {

// What the alarm's box offers in a locale's long time format is read back
// as the same time, in 12- and 24-hour locales alike.
TEST(LongTime, WhatIsShownReadsBackAsTheSameTime)
{
    struct Case {
        QLocale locale;
        QTime time;
        const char* shown;
    };
    const Case cases[] = {
        {QLocale::c(), QTime(14, 40, 6), "14:40:06"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(14, 40, 6), "2:40:06 PM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(0, 5, 0), "12:05:00 AM"},
        {QLocale(QLocale::German, QLocale::Germany), QTime(2, 40, 6), "02:40:06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " " + c.shown);
        const QString shown = longTimeText(c.time, c.locale);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(parseLongTime(shown, c.locale), c.time);
        EXPECT_EQ(parseLongTime("  " + shown + " ", c.locale), c.time);
    }
    EXPECT_FALSE(parseLongTime("half past two", QLocale::c()).isValid());
}

}  // namespace
}  // namespace nuvolar::components
