/*
 * Formats and parses times through one pattern, derived from the locale's long format on each
 * call.
 */
#include "components/controls/LongTime.h"

namespace nuvolar::components {

QString longTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        // From "HH:mm:ss t" the "t" is dropped here, and simplified() then removes the space left
        // behind, giving "HH:mm:ss".
        if (!quoted && c == QLatin1Char('t')) continue;
        kept += c;
    }
    return kept.simplified();
}

QString longTimeText(const QTime& time, const QLocale& locale) { return locale.toString(time, longTimeFormat(locale)); }

QTime parseLongTime(const QString& text, const QLocale& locale)
{
    return locale.toTime(text.trimmed(), longTimeFormat(locale));
}

}  // namespace nuvolar::components
