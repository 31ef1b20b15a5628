#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace nuvolar::components {

// The platform's long time format: the locale's time of day with seconds,
// without the time zone that Qt's long format adds ("t"); quoted literal
// text is kept. The bar's clock and the alarm's boxes both show times in it,
// so the same time reads the same in both.
QString longTimeFormat(const QLocale& locale);
QString longTimeText(const QTime& time, const QLocale& locale);
// A time typed in that format, or an invalid QTime.
QTime parseLongTime(const QString& text, const QLocale& locale);

}  // namespace nuvolar::components
