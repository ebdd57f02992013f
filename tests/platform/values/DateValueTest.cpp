/*
 * Checks two ways of carrying a date: as a number of days with the time as its fraction, and as
 * short text in a locale's order with a four-digit year. Conversions are tried in both directions,
 * with values at and just beyond the limits of the years 100 and 9999. The reader and formatter
 * objects for listings are held against the single-call functions, which serve as the reference:
 * for the same locale and input both must give the same answer, including for text that is no
 * date.
 */
#include "platform/RuntimeError.h"
#include "platform/values/DateValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane {
namespace {

// Every locale Qt knows, with the C and the system locale.
const QList<QLocale>& everyLocale()
{
    // Built on first use and then shared, as several tests go through the whole list.
    static const QList<QLocale> all = [] {
        QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory);
        locales << QLocale::c() << QLocale::system();
        return locales;
    }();
    return all;
}

// Dates across the range the files can hold.
const QDate kListedDates[] = {QDate(100, 1, 1),   QDate(999, 9, 9),  QDate(1899, 12, 30),
                              QDate(2000, 2, 29), QDate(2026, 1, 5), QDate(2026, 12, 18),
                              QDate(9999, 12, 31)};

TEST(DateValue, DaysCountFromThe30thOfDecember1899BothWays)
{
    struct Case {
        QDate date;
        double value;
    };
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2. Earlier dates are
    // negative.
    const Case cases[] = {
        {QDate(1899, 12, 30), 0},       {QDate(1900, 1, 1), 2},
        {QDate(1899, 12, 29), -1},      {QDate(2026, 12, 18), 46374},
        {QDate(2000, 2, 29), 36585},    {QDate(1800, 1, 1), -36522},
        {QDate(100, 1, 1), -657434},    {QDate(9999, 12, 31), 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateValue(c.date), c.value) << c.date.toString().toStdString();
        EXPECT_EQ(dateFromValue(c.value), c.date) << c.value;
        // A whole number stands for midnight at the start of its day.
        EXPECT_EQ(dateTimeFromValue(c.value), QDateTime(c.date, QTime(0, 0))) << c.value;
    }
}

TEST(DateValue, FractionIsTheTimeOfDayForwardFromTheDayEvenBefore1900)
{
    struct Case {
        QDateTime dateTime;
        double value;
    };
    // Before day 0 the fraction still counts forward: -1.25 is day -1, 29 December, plus a quarter
    // of a day, so 6:00. Reading it as 1.25 days back from day 0 would give 18:00 on the 28th.
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 18), QTime(6, 0)), 46374.25},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 28), QTime(18, 0)), -2.75},
        {QDateTime(QDate(1900, 1, 1), QTime(21, 0)), 2.875},
    };
    for (const Case& c : cases) {
        // Exact comparison works here because quarters, halves and eighths of a day have exact
        // binary values.
        EXPECT_EQ(dateValue(c.dateTime), c.value) << c.value;
        EXPECT_EQ(dateTimeFromValue(c.value), c.dateTime) << c.value;
    }
    // The whole part -0 is the day itself: -0.5 and 0.5 are the same moment.
    EXPECT_EQ(dateTimeFromValue(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
}

TEST(DateValue, TimeRoundsToTheNearestSecond)
{
    EXPECT_EQ(dateTimeFromValue(46374.0 + 1.0 / 3), QDateTime(QDate(2026, 12, 18), QTime(8, 0)));
    // 1.4 seconds after midnight rounds down to one second.
    EXPECT_EQ(dateTimeFromValue(46374.0 + 1.4 / 86400),
              QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1)));
    // Within half a second of midnight: the next day.
    EXPECT_EQ(dateTimeFromValue(46374.999999), QDateTime(QDate(2026, 12, 19), QTime(0, 0)));
    // Day -1 is 29 December; its fraction comes to 86399.9 seconds, which rounds to a full day and
    // so carries over into the 30th.
    EXPECT_EQ(dateTimeFromValue(-1.999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // And a time of day with seconds survives the round trip.
    const QDateTime moment(QDate(2026, 12, 18), QTime(17, 45, 31));
    EXPECT_EQ(dateTimeFromValue(dateValue(moment)), moment);
}

TEST(DateValue, OutOfRangeValuesGiveNoDate)
{
    // The third value still lies within the last day, but its time rounds up to the midnight after
    // it, which is out of range. Both functions must refuse it.
    const double bad[] = {
        -657435.0, 2958466.0, 2958465.999999999,
        std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
    };
    for (double value : bad) {
        EXPECT_FALSE(dateTimeFromValue(value).isValid()) << value;
        EXPECT_FALSE(dateFromValue(value).isValid()) << value;
    }
}

TEST(DateValue, InvalidDateRaisesTypeMismatch)
{
    // An invalid date has no day number, so an error is raised instead of some number that would
    // pass for a date.
    try {
        dateValue(QDate());
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::TypeMismatch);
    }
}

TEST(ShortDate, FourDigitYearInTheLocalesOrder)
{
    // Without a locale the default one is used, expected here to put the month first and to write
    // no leading zeros.
    EXPECT_EQ(shortDateFormat(), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(shortDateText(QDate(2026, 12, 18)), QStringLiteral("12/18/2026"));
    EXPECT_EQ(shortDateText(QDate(2026, 1, 5)), QStringLiteral("1/5/2026"));
    // The year has four digits, while order, separators and leading zeros follow the locale.
    EXPECT_EQ(shortDateFormat(QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(shortDateFormat(QLocale(QLocale::Japanese, QLocale::Japan)),
              QStringLiteral("yyyy/MM/dd"));
}

TEST(ShortDate, ReadsFourOrTwoDigitYears)
{
    struct Case {
        const char* text;
        QDate date;
    };
    // Two-digit years up to 29 belong to the 2000s and those from 30 on to the 1900s, so 29 gives
    // 2029 and 30 gives 1930. Leading zeros and blanks around the text are accepted.
    const Case cases[] = {
        {"12/18/2026", QDate(2026, 12, 18)},
        {" 1/5/2026 ", QDate(2026, 1, 5)},
        {"01/05/2026", QDate(2026, 1, 5)},
        {"12/18/26", QDate(2026, 12, 18)},
        {"1/5/29", QDate(2029, 1, 5)},
        {"1/5/30", QDate(1930, 1, 5)},
        {"1/5/99", QDate(1999, 1, 5)},
        {"2/29/00", QDate(2000, 2, 29)},
        {"2/29/2000", QDate(2000, 2, 29)},
    };
    // The listings' reader reads every text as the single reader does.
    const ShortDateReader reader;
    for (const Case& c : cases) {
        EXPECT_EQ(parseShortDate(QString::fromLatin1(c.text)), c.date) << c.text;
        EXPECT_EQ(reader.date(QString::fromLatin1(c.text)), c.date) << c.text;
    }

    // Besides impossible days and months, these cover wrong separators, years of one or three
    // digits and years outside 100 to 9999. The last text starts with an Arabic-Indic digit one,
    // which this locale does not read as a number.
    const char* bad[] = {"", "abc", "13/1/2026", "2/30/2026", "2/29/2026", "12/18",
                         "12-18-2026", "12/18/226", "12/18/6", "12/18/2026x", "0/5/2026",
                         "1/0/2026", "1/5/0099", "1/5/10000", "1/5/-2026", "1//5/2026",
                         "1/5/2026/", "\u0661/5/2026"};
    for (const char* text : bad) {
        EXPECT_FALSE(parseShortDate(QString::fromUtf8(text)).isValid()) << text;
        EXPECT_FALSE(reader.date(QString::fromUtf8(text)).isValid()) << text;
    }
}

// Dates as the files hold them and near misses of them, in every locale: the listings'
// reader gives what the locale's reader gives, text for text.
TEST(ShortDate, TheListingReaderReadsWhatTheLocaleReadsInEveryLocale)
{
    // Guards against an empty or short list, with which the loop would pass without proving much.
    ASSERT_GT(everyLocale().size(), 300);
    for (const QLocale& locale : everyLocale()) {
        QStringList texts = {QString(), QStringLiteral("abc"), QStringLiteral("1")};
        for (const QDate& date : kListedDates)
            texts << shortDateText(date, locale);
        // A day or a month the calendar does not have, a year out of range or cut short,
        // leading zeros, blanks and stray text around a date.
        const QString february = shortDateText(QDate(2026, 2, 28), locale);
        for (const char* day : {"29", "30", "00", "8", "028"})
            texts << QString(february).replace(QStringLiteral("28"), QString::fromLatin1(day));
        const QString november = shortDateText(QDate(2026, 11, 5), locale);
        for (const char* month : {"13", "00", "011", "1"})
            texts << QString(november).replace(QStringLiteral("11"), QString::fromLatin1(month));
        const QString autumn = shortDateText(QDate(2026, 9, 7), locale);
        for (const char* year : {"26", "226", "0099", "0000", "10000", "-2026", "+2026"})
            texts << QString(autumn).replace(QStringLiteral("2026"), QString::fromLatin1(year));
        texts << QString(autumn).replace(QStringLiteral("9"), QStringLiteral("09"))
              << QString(autumn).replace(QStringLiteral("7"), QStringLiteral("07"))
              << QStringLiteral(" ") + autumn + QStringLiteral("\t") << autumn + QStringLiteral("x")
              << QStringLiteral("x") + autumn << autumn + autumn << autumn.left(autumn.size() - 1);
        // One reader serves the locale's whole list of texts, so anything it carried over from one
        // text to the next would show up as a difference.
        const ShortDateReader reader(locale);
        // The expected value comes from the single reader, not from a table. Two invalid dates
        // compare equal, so both must also agree on what to refuse.
        for (const QString& text : texts)
            ASSERT_EQ(reader.date(text), parseShortDate(text, locale))
                << locale.name().toStdString() << " " << shortDateFormat(locale).toStdString()
                << " \"" << text.toStdString() << "\"";
    }
}

TEST(ShortDate, TextReadsBackInOtherLocales)
{
    const QLocale locales[] = {
        QLocale(), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::Arabic, QLocale::Egypt),
    };
    // 1930 and 2000 sit on the edges of the two-digit rule or at a leap day; written with four
    // digits they must come back unchanged.
    const QDate dates[] = {QDate(2026, 12, 18), QDate(1930, 1, 1), QDate(2000, 2, 29)};
    for (const QLocale& locale : locales) {
        for (const QDate& date : dates)
            EXPECT_EQ(parseShortDate(shortDateText(date, locale), locale), date)
                << locale.name().toStdString();
    }
    // The two-digit rule holds in other orders too: day first, with points, 26 still means 2026.
    EXPECT_EQ(parseShortDate(QStringLiteral("18.12.26"), QLocale(QLocale::German, QLocale::Germany)),
              QDate(2026, 12, 18));
}

TEST(ShortDate, TheListingFormatterWritesWhatTheLocaleWritesInEveryLocale)
{
    ASSERT_GT(everyLocale().size(), 300);
    for (const QLocale& locale : everyLocale()) {
        // Built once per locale and then used for the dates from year 100 to 9999, so padding of
        // short years is compared as well.
        const ShortDateFormatter formatter(locale);
        for (const QDate& date : kListedDates)
            ASSERT_EQ(formatter.text(date), shortDateText(date, locale))
                << locale.name().toStdString() << " " << shortDateFormat(locale).toStdString();
    }
    // An invalid date must also give the same text from both.
    EXPECT_EQ(ShortDateFormatter().text(QDate()), shortDateText(QDate()));
}

} // namespace
} // namespace orvane
