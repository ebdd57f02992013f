#include "platform/RuntimeError.h"
#include "platform/values/DateValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane {
namespace {

TEST(DateValue, DaysCountFromThe30thOfDecember1899BothWays)
{
    struct Case {
        QDate date;
        double value;
    };
    const Case cases[] = {
        {QDate(1899, 12, 30), 0},       {QDate(1900, 1, 1), 2},
        {QDate(1899, 12, 29), -1},      {QDate(2026, 12, 18), 46374},
        {QDate(2000, 2, 29), 36585},    {QDate(1800, 1, 1), -36522},
        {QDate(100, 1, 1), -657434},    {QDate(9999, 12, 31), 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateValue(c.date), c.value) << c.date.toString().toStdString();
        EXPECT_EQ(dateFromValue(c.value), c.date) << c.value;
        EXPECT_EQ(dateTimeFromValue(c.value), QDateTime(c.date, QTime(0, 0))) << c.value;
    }
}

TEST(DateValue, FractionIsTheTimeOfDayForwardFromTheDayEvenBefore1900)
{
    struct Case {
        QDateTime dateTime;
        double value;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 18), QTime(6, 0)), 46374.25},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 28), QTime(18, 0)), -2.75},
        {QDateTime(QDate(1900, 1, 1), QTime(21, 0)), 2.875},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateValue(c.dateTime), c.value) << c.value;
        EXPECT_EQ(dateTimeFromValue(c.value), c.dateTime) << c.value;
    }
    // The whole part -0 is the day itself: -0.5 and 0.5 are the same moment.
    EXPECT_EQ(dateTimeFromValue(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
}

TEST(DateValue, TimeRoundsToTheNearestSecond)
{
    EXPECT_EQ(dateTimeFromValue(46374.0 + 1.0 / 3), QDateTime(QDate(2026, 12, 18), QTime(8, 0)));
    EXPECT_EQ(dateTimeFromValue(46374.0 + 1.4 / 86400),
              QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1)));
    // Within half a second of midnight: the next day.
    EXPECT_EQ(dateTimeFromValue(46374.999999), QDateTime(QDate(2026, 12, 19), QTime(0, 0)));
    EXPECT_EQ(dateTimeFromValue(-1.999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // And a time of day with seconds survives the round trip.
    const QDateTime moment(QDate(2026, 12, 18), QTime(17, 45, 31));
    EXPECT_EQ(dateTimeFromValue(dateValue(moment)), moment);
}

TEST(DateValue, OutOfRangeValuesGiveNoDate)
{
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
    try {
        dateValue(QDate());
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::TypeMismatch);
    }
}

TEST(ShortDate, FourDigitYearInTheLocalesOrder)
{
    EXPECT_EQ(shortDateFormat(), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(shortDateText(QDate(2026, 12, 18)), QStringLiteral("12/18/2026"));
    EXPECT_EQ(shortDateText(QDate(2026, 1, 5)), QStringLiteral("1/5/2026"));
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
    for (const Case& c : cases)
        EXPECT_EQ(parseShortDate(QString::fromLatin1(c.text)), c.date) << c.text;

    const char* bad[] = {"", "abc", "13/1/2026", "2/30/2026", "2/29/2026", "12/18",
                         "12-18-2026", "12/18/226", "12/18/6", "12/18/2026x"};
    for (const char* text : bad)
        EXPECT_FALSE(parseShortDate(QString::fromLatin1(text)).isValid()) << text;
}

TEST(ShortDate, TextReadsBackInOtherLocales)
{
    const QLocale locales[] = {
        QLocale(), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::Arabic, QLocale::Egypt),
    };
    const QDate dates[] = {QDate(2026, 12, 18), QDate(1930, 1, 1), QDate(2000, 2, 29)};
    for (const QLocale& locale : locales) {
        for (const QDate& date : dates)
            EXPECT_EQ(parseShortDate(shortDateText(date, locale), locale), date)
                << locale.name().toStdString();
    }
    EXPECT_EQ(parseShortDate(QStringLiteral("18.12.26"), QLocale(QLocale::German, QLocale::Germany)),
              QDate(2026, 12, 18));
}

TEST(ShortDate, TheListingFormatterWritesWhatTheLocaleWritesInEveryLocale)
{
    const QDate dates[] = {QDate(100, 1, 1),   QDate(999, 9, 9),   QDate(1899, 12, 30),
                           QDate(2000, 2, 29), QDate(2026, 1, 5),  QDate(2026, 12, 18),
                           QDate(9999, 12, 31)};
    QList<QLocale> all =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    all << QLocale::c() << QLocale::system();
    ASSERT_GT(all.size(), 300);
    for (const QLocale& locale : all) {
        const ShortDateFormatter formatter(locale);
        for (const QDate& date : dates)
            ASSERT_EQ(formatter.text(date), shortDateText(date, locale))
                << locale.name().toStdString() << " " << shortDateFormat(locale).toStdString();
    }
    EXPECT_EQ(ShortDateFormatter().text(QDate()), shortDateText(QDate()));
}

} // namespace
} // namespace orvane
