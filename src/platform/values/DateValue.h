#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvane {

// The original's date value: days since 30 December 1899 as a double, the fraction being
// the time of day. Before that day the whole part counts days back while the fraction
// still counts the time forward from that day's midnight: -1.25 is 29 December 1899,
// 6:00. Values run from 1 January 100 to 31 December 9999, to the second.

// The date value of a date (at midnight). Error 13 (type mismatch) for an invalid date.
double dateValue(const QDate& date);
// The date value of the date and time of day as the QDateTime holds them.
double dateValue(const QDateTime& dateTime);

// The date and time (local time) of a date value, rounded to the nearest second; invalid
// when the value is not finite or outside the range.
QDateTime dateTimeFromValue(double value);
// The day of a date value, the time of day dropped; invalid as above.
QDate dateFromValue(double value);

// The locale's short date format with the year always in four digits (en_US: M/d/yyyy):
// the files and the screen keep full years.
QString shortDateFormat(const QLocale& locale = QLocale());
QString shortDateText(const QDate& date, const QLocale& locale = QLocale());
// Short-date texts exactly as shortDateText makes them, for the many dates of a listing:
// the format is read once, and a format of numbers and month names (d, dd, M, MM, MMM,
// MMMM, yyyy and literal text) in a locale of ASCII digits is written piece by piece; any
// other goes through the locale.
class ShortDateFormatter {
public:
    explicit ShortDateFormatter(const QLocale& locale = QLocale());
    QString text(const QDate& date) const;

private:
    friend class ShortDateReader;
    enum class Field { Literal, Day, Day2, Month, Month2, MonthShortName, MonthLongName, Year4 };
    struct Piece {
        Field field;
        QString literal;
    };
    QLocale m_locale;
    QString m_format;
    std::vector<Piece> m_pieces; // empty: through the locale
    QStringList m_shortMonths, m_longMonths;
    qsizetype m_longestText = 0;
};

// A date typed or stored in the locale's short form, with a four- or two-digit year; a
// two-digit year means 1930 to 2029. An invalid QDate when the text is not such a date.
QDate parseShortDate(const QString& text, const QLocale& locale = QLocale());

// Short dates read exactly as parseShortDate reads them, for the many dates of a listing:
// the format is read once, and a text just as ShortDateFormatter writes it (the formats it
// writes piece by piece, with no two fields side by side) is read piece by piece; any
// other text (a two-digit year, a leading zero, a day the month does not have) goes
// through parseShortDate.
class ShortDateReader {
public:
    explicit ShortDateReader(const QLocale& locale = QLocale());
    QDate date(const QString& text) const;

private:
    QDate written(QStringView text) const;

    ShortDateFormatter m_format;
    bool m_piecewise = false;
};

} // namespace orvane
