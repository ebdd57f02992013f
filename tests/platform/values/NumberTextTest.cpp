/*
 * Checks how number and currency text is recognised, read and written: isNumber and parseAmount
 * judge a whole text, leadingNumber takes what it can from the front, and formatCurrency writes
 * text that parseAmount must read back. Amounts are counted in ten-thousandths, so expected values
 * are exact integers. Calls without a locale follow the default locale, and the dollar texts
 * expected here need one that writes currency the US way. One test changes that process-wide
 * default and puts it back for the others.
 */
#include "platform/RuntimeError.h"
#include "platform/values/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane {
namespace {

// Four decimals are implied: tt(201250) is 20.125.
Currency tt(std::int64_t count)
{
    return Currency::fromTenThousandths(count);
}

// Locales whose symbols, separators and negative forms differ from en_US.
const QLocale otherLocales[] = {
    QLocale(QLocale::German, QLocale::Germany),
    QLocale(QLocale::French, QLocale::France),
    QLocale(QLocale::Swedish, QLocale::Sweden),
    QLocale(QLocale::German, QLocale::Switzerland),
    QLocale(QLocale::English, QLocale::UnitedKingdom),
    QLocale(QLocale::English, QLocale::India),
    QLocale(QLocale::Japanese, QLocale::Japan),
    QLocale(QLocale::Arabic, QLocale::Egypt),
};

TEST(IsNumber, AcceptsWhatTheLocaleReadsAsANumber)
{
    // A sign may stand before or after the number, and the symbol on either side. Grouping is not
    // checked, so "1,2" passes. "1e-400" is too small for a double but still counts as a number.
    const char* numbers[] = {
        "5", "0", " 12.5 ", "\t7\t", "-5", "+5", "5-", "- 5", "$5.00", "-$5.00", "$-5.00",
        "($5.00)", "(5)", "( 5 )", "5$", "$ 5", "1,234.56", "1,234,567", "1,2", ".5", "5.",
        "1e3", "1.5E-2", "2e+2", "1d3", "$1e3", "1e-400",
    };
    for (const char* text : numbers)
        EXPECT_TRUE(isNumber(QString::fromLatin1(text))) << text;
}

TEST(IsNumber, RefusesEverythingElse)
{
    // One negative mark and one symbol at most, so "(-5)", "-5-" and "$$5" fail. A group separator
    // needs a digit on both sides, which rules out ",5" and "1,". The last literal is split
    // because the hex escape would otherwise take in the 5.
    const char* others[] = {
        "", "   ", "abc", "12.5 Hrs", "$", "-", ".", "()", "(5", "5)", "(-5)", "-(5)",
        "1.2.3", "--5", "-5-", "$$5", "5$$", ",5", "1,", "1,.5", "1e", "e3", "1e3e3",
        "5 5", "12/18/2026", "1e400", "0x1F", "\xa3" "5",
    };
    for (const char* text : others)
        EXPECT_FALSE(isNumber(QString::fromLatin1(text))) << text;
}

TEST(IsNumber, UsesTheLocalesSeparatorsAndSymbol)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_TRUE(isNumber(QStringLiteral("1.234,5"), german));
    EXPECT_TRUE(isNumber(QStringLiteral("12,5 €"), german));
    // A symbol counts only in a locale that uses it; the dollar sign is refused here and in the
    // British case below.
    EXPECT_FALSE(isNumber(QStringLiteral("12,5 $"), german));
    EXPECT_FALSE(isNumber(QStringLiteral("$12.5"), QLocale(QLocale::English, QLocale::UnitedKingdom)));
    // The Swedish group separator is a no-break space; a plain blank typed for it counts.
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    EXPECT_TRUE(isNumber(QStringLiteral("1 234,50 kr"), swedish));
    EXPECT_TRUE(isNumber(QStringLiteral("\u22125"), swedish)); // the locale's minus sign
}

TEST(ParseAmount, ReadsCurrencyTextExactly)
{
    struct Case {
        const char* text;
        std::int64_t count;
    };
    // In ten-thousandths "0.00015" is 1.5 and goes to the even 2, "0.00025" is 2.5 and also goes
    // to 2, and "0.000250001" lies past the tie and goes to 3. The last case ends in 5806.5, which
    // goes down to 5806, one less than INT64_MAX; a double could not hold that many digits.
    const Case cases[] = {
        {"$1,234.50", 12345000},
        {"-$5.00", -50000},
        {"($5.00)", -50000},
        {"$5.00-", -50000},
        {" 12.5 ", 125000},
        {"000012", 120000},
        {"0", 0},
        {"-0", 0},
        {"1e3", 10000000},
        {"1.5E-2", 150},
        {"1e-300", 0},
        // Digits past the fourth decimal: to nearest, ties to even, on the exact text.
        {"0.00005", 0},
        {"0.00015", 2},
        {"0.00025", 2},
        {"0.000250001", 3},
        {"-0.00015", -2},
        {"0.000049999", 0},
        {"922,337,203,685,477.5807", INT64_MAX},
        {"-922,337,203,685,477.5808", INT64_MIN},
        {"($922,337,203,685,477.5808)", INT64_MIN},
        {"922337203685477.58065", INT64_MAX - 1},
    };
    for (const Case& c : cases) {
        const auto amount = parseAmount(QString::fromLatin1(c.text));
        // Stops before the dereference below when nothing was read.
        ASSERT_TRUE(amount.has_value()) << c.text;
        EXPECT_EQ(amount->tenThousandths(), c.count) << c.text;
    }
}

TEST(ParseAmount, NothingForNonAmountsAndOutOfRange)
{
    // The limits are tested one step outside. "922337203685477.58075" is a tie between 5807 and
    // 5808, and the even 5808 is already out of range, so the range check has to come after
    // rounding.
    const char* bad[] = {
        "", "abc", "12.5 Hrs", "$", "(5", "922,337,203,685,477.5808",
        "-922,337,203,685,477.5809", "922337203685477.58075", "99999999999999999999",
        "1e300", "1e400",
    };
    for (const char* text : bad)
        EXPECT_FALSE(parseAmount(QString::fromLatin1(text)).has_value()) << text;
}

TEST(LeadingNumber, ReadsTheLeadingDecimalNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Blanks inside the number are skipped, so "1 2" is 12, but a comma ends it. E or D is an
    // exponent only when digits follow: "2 Each" and "2 Days" give 2, while "1d2" gives 100. With
    // no leading number the result is 0.
    const Case cases[] = {
        {"12.5 Hrs", 12.5}, {"abc", 0}, {" 3x", 3}, {"1,234", 1}, {"1 2", 12},
        {"\t-\n4 .5", -4.5}, {"+7", 7}, {"", 0}, {".", 0}, {"-", 0}, {".5", 0.5},
        {"1.2.3", 1.2}, {"1e3", 1000}, {"1E-2", 0.01}, {"2 Each", 2}, {"2 Days", 2},
        {"1d2", 100}, {"1e", 1}, {"1e+x", 1}, {"$5", 0}, {"8.25%", 8.25}, {"1,5", 1},
        {"0.0", 0}, {"1e-400", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign bit is checked apart.
    EXPECT_FALSE(std::signbit(leadingNumber(QStringLiteral("-0"))));
}

TEST(LeadingNumber, TooLargeForADoubleRaisesOverflow)
{
    // Too small a number gives 0 in the table above, but too large a one must raise an error. It
    // is caught here so that its number can be compared.
    try {
        leadingNumber(QStringLiteral("1e400"));
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::Overflow);
    }
}

TEST(FormatCurrency, RoundsHalfAwayFromZeroToTheLocalesDecimals)
{
    struct Case {
        std::int64_t count;
        const char* text;
    };
    // Ties go away from zero here, unlike in parseAmount: 201250 is 20.125 and gives 20.13, where
    // ties to even would give 20.12.
    const Case cases[] = {
        {201250, "$20.13"},
        {12345675000, "$1,234,567.50"},
        {0, "$0.00"},
        {125000, "$12.50"},
        {50, "$0.01"},
        {49, "$0.00"},
        {-49, "$0.00"}, // rounds to zero: no negative zero
        {1, "$0.00"},
        // Past the exact range of a double: the integer rounding still gets the cent right.
        {12345678901230050, "$1,234,567,890,123.01"},
        {INT64_MAX, "$922,337,203,685,477.58"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCurrency(tt(c.count)), QString::fromLatin1(c.text)) << c.count;
}

TEST(FormatCurrency, NegativesTakeTheLocalesNegativeForm)
{
    // The expected texts come from the locale, since a negative may be written with a minus sign
    // or in brackets.
    const QLocale locale;
    EXPECT_EQ(formatCurrency(tt(-201250)), locale.toCurrencyString(-20.13));
    EXPECT_EQ(formatCurrency(tt(-50)), locale.toCurrencyString(-0.01));
    // Near this size doubles are 0.125 apart and cannot hold 58 cents. The whole part is exact, so
    // it is formatted alone and its ".00" replaced.
    EXPECT_EQ(formatCurrency(Currency::min()),
              locale.toCurrencyString(-922337203685477.0).replace(QStringLiteral(".00"),
                                                                 QStringLiteral(".58")));
}

TEST(FormatCurrency, AgreesWithQLocaleAndReadsBackInOtherLocales)
{
    const double values[] = {1234.56, -98765.43, 0.0, 1234567.8, -2.75};
    for (const QLocale& locale : otherLocales) {
        for (double value : values) {
            const Currency amount = Currency::fromDouble(value);
            const QString text = formatCurrency(amount, locale);
            EXPECT_EQ(text, locale.toCurrencyString(value)) << locale.name().toStdString();
            EXPECT_TRUE(isNumber(text, locale)) << text.toStdString();
            const auto back = parseAmount(text, locale);
            ASSERT_TRUE(back.has_value()) << text.toStdString();
            // Yen have no decimals: the text holds the amount in whole units.
            const double scale = locale.currencySymbol() == QStringLiteral("\uffe5") ? 1 : 100;
            // The text holds no more than the shown decimals, so the expected value is rounded
            // first: 1234567.8 reads back as 1234568 in yen and unchanged elsewhere.
            EXPECT_EQ(*back, Currency::fromDouble(std::round(value * scale) / scale))
                << text.toStdString();
        }
    }
}

TEST(FormatCurrency, WholeUnitLocaleRoundsHalfAwayFromZero)
{
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(formatCurrency(tt(12345000), japan), japan.toCurrencyString(1235.0));
    // 1234.4999 must round once. Going through two decimals would give 1234.50 and then 1235.
    EXPECT_EQ(formatCurrency(tt(12344999), japan), japan.toCurrencyString(1234.0));
    EXPECT_EQ(formatCurrency(tt(-12345000), japan), japan.toCurrencyString(-1235.0));
}

// Locales whose currency symbol holds the decimal point, or that write the currency's code.
TEST(CurrencyTextInOtherLocales, KeepsItsDecimalsAndReadsBack)
{
    for (const char* name : {"es_PA", "en_SX", "en_CH", "it_CH", "de_DE", "en_US"}) {
        const QLocale locale{QString::fromLatin1(name)};
        // 1234.57 has no digits beyond the cents, so the text must read back as exactly this
        // amount.
        const Currency amount = tt(12345700);
        const QString text = formatCurrency(amount, locale);
        EXPECT_EQ(text, locale.toCurrencyString(1234.57)) << name;
        const auto back = parseAmount(text, locale);
        ASSERT_TRUE(back.has_value()) << name << ": " << text.toStdString();
        EXPECT_EQ(back->tenThousandths(), 12345700) << name;
    }
}

TEST(FormatCurrency, FollowsAChangeOfTheDefaultLocaleBetweenCalls)
{
    // A default-constructed QLocale is a copy of the current default, kept here to restore it.
    const QLocale before;
    const QString dollars = formatCurrency(tt(12345700));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString euros = formatCurrency(tt(12345700));
    // Put back before the checks, since other tests expect dollar texts. The last call below shows
    // that nothing German is left over from the call between.
    QLocale::setDefault(before);
    EXPECT_EQ(euros, QLocale(QLocale::German, QLocale::Germany).toCurrencyString(1234.57));
    EXPECT_EQ(formatCurrency(tt(12345700)), dollars);
}

} // namespace
} // namespace orvane

