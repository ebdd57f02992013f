#include "platform/values/DateValue.h"

#include "platform/RuntimeError.h"
#include "platform/values/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

// The last day a date value can stand for.
const QDate& lastDay()
{
    static const QDate last(MaxYear, 12, 31);
    return last;
}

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

namespace {
// The day a date value falls on and the seconds past its midnight, rounded to the second;
// nothing outside 1 January 100 to the last second of 31 December 9999.
std::optional<std::pair<QDate, qint64>> dayAndSeconds(double value)
{
    if (!(value > -657435.0 && value < 2958466.0))
        return std::nullopt;
    const double wholeDays = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - wholeDays) * SecondsPerDay);
    QDate date = dayZero().addDays(static_cast<qint64>(wholeDays));
    if (seconds == SecondsPerDay) {
        date = date.addDays(1);
        seconds = 0;
    }
    if (date > lastDay())
        return std::nullopt;
    return std::pair{date, seconds};
}
} // namespace

QDateTime dateTimeFromValue(double value)
{
    const auto day = dayAndSeconds(value);
    if (!day)
        return {};
    return QDateTime(day->first, QTime::fromMSecsSinceStartOfDay(int(day->second * 1000)));
}

QDate dateFromValue(double value)
{
    // No date-time: making one asks the time zone, which a scan of many records feels.
    const auto day = dayAndSeconds(value);
    return day ? day->first : QDate();
}

QString shortDateFormat(const QLocale& locale)
{
    return withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
}

QString shortDateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, shortDateFormat(locale));
}

ShortDateFormatter::ShortDateFormatter(const QLocale& locale)
    : m_locale(locale), m_format(shortDateFormat(locale))
{
    // Two single quotes (one quote, inside quoted text or out) are left to the locale.
    if (m_locale.zeroDigit() != QStringLiteral("0") || m_format.contains(QStringLiteral("''")))
        return;
    // Qt's format letters: a run of one letter is one field; text in single quotes is
    // literal.
    std::vector<Piece> pieces;
    const auto literal = [&](const QString& text) {
        if (pieces.empty() || pieces.back().field != Field::Literal)
            pieces.push_back({Field::Literal, {}});
        pieces.back().literal += text;
    };
    for (qsizetype i = 0; i < m_format.size();) {
        const QChar c = m_format[i];
        if (c == u'\'') {
            const qsizetype close = m_format.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? m_format.size() : close;
            literal(m_format.mid(i + 1, end - i - 1));
            i = close < 0 ? end : end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < m_format.size() && m_format[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2)
            pieces.push_back({run == 1 ? Field::Day : Field::Day2, {}});
        else if (c == u'M' && run <= 2)
            pieces.push_back({run == 1 ? Field::Month : Field::Month2, {}});
        else if (c == u'M' && run <= 4)
            pieces.push_back({run == 3 ? Field::MonthShortName : Field::MonthLongName, {}});
        else if (c == u'y' && run == 4)
            pieces.push_back({Field::Year4, {}});
        else if (c.isLetter())
            return; // a name, a time field or a letter Qt may read: the locale does it
        else
            literal(QString(run, c));
        i += run;
    }
    m_pieces = std::move(pieces);
    qsizetype longestMonth = 0;
    for (int month = 1; month <= 12; ++month) {
        m_shortMonths << m_locale.monthName(month, QLocale::ShortFormat);
        m_longMonths << m_locale.monthName(month, QLocale::LongFormat);
        longestMonth = std::max(longestMonth, m_longMonths.back().size());
        longestMonth = std::max(longestMonth, m_shortMonths.back().size());
    }
    // A number takes at most ten digits (a year past 9999 included).
    for (const Piece& piece : m_pieces)
        m_longestText += piece.field == Field::Literal ? piece.literal.size()
                         : piece.field == Field::MonthShortName || piece.field == Field::MonthLongName
                             ? longestMonth
                             : 10;
}

QString ShortDateFormatter::text(const QDate& date) const
{
    if (m_pieces.empty() || !date.isValid())
        return m_locale.toString(date, m_format);
    // The calendar is asked once for the three parts, and the text is written into one
    // block of the longest length it can take.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1)
        return m_locale.toString(date, m_format);
    QString out(m_longestText, Qt::Uninitialized);
    QChar* at = out.data();
    const auto number = [&](int value, int width) {
        char16_t digits[10];
        int n = 0;
        do {
            digits[n++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        for (; n < width; ++n)
            digits[n] = u'0';
        while (n > 0)
            *at++ = QChar(digits[--n]);
    };
    const auto append = [&](const QString& text) {
        std::copy(text.cbegin(), text.cend(), at);
        at += text.size();
    };
    for (const Piece& piece : m_pieces) {
        switch (piece.field) {
        case Field::Literal: append(piece.literal); break;
        case Field::Day: number(day, 1); break;
        case Field::Day2: number(day, 2); break;
        case Field::Month: number(month, 1); break;
        case Field::Month2: number(month, 2); break;
        case Field::MonthShortName: append(m_shortMonths[month - 1]); break;
        case Field::MonthLongName: append(m_longMonths[month - 1]); break;
        case Field::Year4: number(year, 4); break;
        }
    }
    out.truncate(at - out.constData());
    return out;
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

ShortDateReader::ShortDateReader(const QLocale& locale) : m_format(locale)
{
    using Field = ShortDateFormatter::Field;
    // Two fields side by side have no boundary to find, and a literal with digits in it
    // could be taken for a number: those formats are left to the locale.
    bool previousField = false;
    for (const ShortDateFormatter::Piece& piece : m_format.m_pieces) {
        const bool field = piece.field != Field::Literal;
        if (field && previousField)
            return;
        for (const QChar c : piece.literal) {
            if (c.isDigit())
                return;
        }
        previousField = field;
    }
    m_piecewise = !m_format.m_pieces.empty();
}

QDate ShortDateReader::date(const QString& text) const
{
    if (m_piecewise) {
        if (const QDate date = written(QStringView(text).trimmed()); date.isValid())
            return date;
    }
    return parseShortDate(text, m_format.m_locale);
}

// The date of a text just as the formatter writes it, or an invalid date for any other
// text (which may still be a date to the locale).
QDate ShortDateReader::written(QStringView text) const
{
    using Field = ShortDateFormatter::Field;
    int day = 0, month = 0, year = 0;
    qsizetype at = 0;
    // A number of `least` to `most` ASCII digits.
    const auto number = [&](int least, int most, int& into) {
        qsizetype end = at;
        while (end < text.size() && end - at < most && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        const qsizetype length = end - at;
        if (length < least || (length < most && end < text.size() && text[end].isDigit()))
            return false;
        into = 0;
        for (; at < end; ++at)
            into = into * 10 + (text[at].unicode() - u'0');
        return true;
    };
    for (const ShortDateFormatter::Piece& piece : m_format.m_pieces) {
        bool ok = false;
        switch (piece.field) {
        case Field::Literal:
            ok = text.sliced(at).startsWith(piece.literal);
            at += piece.literal.size();
            break;
        case Field::Day: ok = number(1, 2, day); break;
        case Field::Day2: ok = number(2, 2, day); break;
        case Field::Month: ok = number(1, 2, month); break;
        case Field::Month2: ok = number(2, 2, month); break;
        case Field::Year4: ok = number(4, 4, year); break;
        case Field::MonthShortName:
        case Field::MonthLongName: {
            // The longest name the text starts with.
            const QStringList& names = piece.field == Field::MonthShortName ? m_format.m_shortMonths
                                                                            : m_format.m_longMonths;
            qsizetype longest = 0;
            for (int m = 0; m < 12; ++m) {
                const QString& name = names[m];
                if (name.size() > longest && text.sliced(at).startsWith(name)) {
                    longest = name.size();
                    month = m + 1;
                }
            }
            ok = longest > 0;
            at += longest;
            break;
        }
        }
        if (!ok)
            return {};
    }
    if (at != text.size() || year < MinYear || year > MaxYear)
        return {};
    // Only a text the formatter writes for its date: that text the locale reads as the
    // same date.
    const QDate date(year, month, day);
    if (!date.isValid() || m_format.text(date) != text)
        return {};
    return date;
}

} // namespace orvane
