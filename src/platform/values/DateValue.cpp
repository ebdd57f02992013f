#include "platform/values/DateValue.h"

#include "platform/RuntimeError.h"
#include "platform/values/NumberText.h"

#include <cmath>

namespace orvane {

namespace {

const QDate& dayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

constexpr qint64 SecondsPerDay = 24 * 60 * 60;
constexpr double MillisecondsPerDay = 24.0 * 60 * 60 * 1000;

constexpr int MinYear = 100;
constexpr int MaxYear = 9999;

// The two-digit year window of the original platform: 00-29 are 2000-2029.
constexpr int TwoDigitYearStart = 1930;

// The format with every year field, outside quoted text, widened to four digits.
QString withFourDigitYear(const QString& format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            result += c;
            ++i;
        } else if (!quoted && c == u'y') {
            while (i < format.size() && format[i] == u'y')
                ++i;
            result += QStringLiteral("yyyy");
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

// Where the year stands among the numeric fields of a format (d, M, y), or -1 when the
// format has a field that is not a plain number (a month name, say).
int yearFieldIndex(const QString& format)
{
    int field = -1, year = -1, run = 0;
    bool quoted = false;
    QChar previous;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || !c.isLetter()) {
            previous = QChar();
            continue;
        }
        if (c != u'd' && c != u'M' && c != u'y')
            return -1;
        run = c == previous ? run + 1 : 1;
        if (run == 1 && ++field >= 0 && c == u'y')
            year = field;
        if (run > 2 && c != u'y')
            return -1; // a month or day name
        previous = c;
    }
    return year;
}

// The text with a two-digit year written out in full, by the window of the original
// platform: 00-29 are 2000-2029, 30-99 are 1930-1999.
QString widenTwoDigitYear(const QString& text, int yearField, const QLocale& locale)
{
    int field = -1;
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isDigit()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        if (++field == yearField) {
            if (end - i != 2)
                return text;
            const int yy = text[i].digitValue() * 10 + text[i + 1].digitValue();
            const int century = yy < TwoDigitYearStart % 100 ? 20 : 19;
            // The century in the digits of the year.
            const bool ascii = text[i] >= u'0' && text[i] <= u'9';
            return QString(text).insert(i, ascii ? QString::number(century) : locale.toString(century));
        }
        i = end;
    }
    return text;
}

} // namespace

double dateValue(const QDate& date)
{
    if (!date.isValid())
        throw RuntimeError(RuntimeError::TypeMismatch);
    return static_cast<double>(dayZero().daysTo(date));
}

double dateValue(const QDateTime& dateTime)
{
    const double day = dateValue(dateTime.date());
    const double time = dateTime.time().isValid()
                            ? dateTime.time().msecsSinceStartOfDay() / MillisecondsPerDay
                            : 0.0;
    return day < 0 ? day - time : day + time;
}

QDateTime dateTimeFromValue(double value)
{
    // 1 January 100 to the last second of 31 December 9999.
    if (!(value > -657435.0 && value < 2958466.0))
        return {};
    const double wholeDays = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - wholeDays) * SecondsPerDay);
    QDate date = dayZero().addDays(static_cast<qint64>(wholeDays));
    if (seconds == SecondsPerDay) {
        date = date.addDays(1);
        seconds = 0;
    }
    if (date.year() > 9999)
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(seconds * 1000)));
}

QDate dateFromValue(double value)
{
    return dateTimeFromValue(value).date();
}

QString shortDateFormat(const QLocale& locale)
{
    return withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
}

QString shortDateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, shortDateFormat(locale));
}

QDate parseShortDate(const QString& text, const QLocale& locale)
{
    const QString format = shortDateFormat(locale);
    QString trimmed = text.trimmed();
    // Qt reads the locale's digits unless they lie outside the Basic Multilingual Plane.
    if (locale.zeroDigit().size() > 1)
        trimmed = withAsciiDigits(trimmed);
    if (const int yearField = yearFieldIndex(format); yearField >= 0)
        trimmed = widenTwoDigitYear(trimmed, yearField, locale);
    const QDate date = locale.toDate(trimmed, format);
    // The reader would take a signed year ("9.12.-00" as the year -2000) and years the
    // date values cannot hold; neither is a date of ours.
    if (!date.isValid() || date.year() < MinYear || date.year() > MaxYear)
        return {};
    return date;
}

} // namespace orvane
