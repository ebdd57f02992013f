// What the program writes in the user's locale must read back there, in every locale Qt
// knows: amounts in boxes and files, and short dates.
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

// The list is built on the first call and shared by reference, so a test that wants to add locales
// must copy it first.
const QList<QLocale>& everyLocale()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

std::string nameOf(const QLocale& locale)
{
    // QLocale::name() leaves out the script, so the BCP 47 tag tells apart locales that share a
    // language and a territory.
    return locale.name().toStdString() + " (" + locale.bcp47Name().toStdString() + ")";
}

// The locale's currency decimals, as Qt writes one unit: "1.00" has two zeros, "₩1" none.
int currencyDecimals(const QLocale& locale)
{
    // The one digit before the decimals is a 1, so every zero found is a decimal. The locale's own
    // zero is counted because not all locales write ASCII digits.
    return int(locale.toCurrencyString(1.0).count(locale.zeroDigit()));
}

// The amount rounded to that many decimals half away from zero, or towards zero where away
// from it would leave the range.
std::int64_t roundedTo(std::int64_t count, int decimals)
{
    // One unit of the last kept decimal, in ten-thousandths: 100 for two decimals, 10000 for none,
    // 1 for four.
    __int128 unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // Widened before negating, because the magnitude of INT64_MIN does not fit in 64 bits.
    const __int128 magnitude = count < 0 ? -__int128(count) : __int128(count);
    __int128 rounded = magnitude / unit * unit;
    // For 201250 at two decimals the remainder is 50 and 50 * 2 reaches 100, so 201200 becomes
    // 201300.
    if ((magnitude % unit) * 2 >= unit)
        rounded += unit;
    // The negative side reaches one further than the positive. INT64_MAX without decimals leaves
    // 5807 of 10000 and would round up past the limit, so it steps back to the whole unit below.
    const __int128 limit = count < 0 ? -__int128(INT64_MIN) : __int128(INT64_MAX);
    if (rounded > limit)
        rounded -= unit;
    return std::int64_t(count < 0 ? -rounded : rounded);
}

TEST(EveryLocale, CurrencyTextReadsBackAsTheAmountRoundedToTheLocalesDecimals)
{
    const std::int64_t amounts[] = {0, 1, 14656, -201250, INT64_MAX, INT64_MIN};
    // A short or empty list would let the loop pass without checking much.
    ASSERT_GT(everyLocale().size(), 300);
    for (const QLocale& locale : everyLocale()) {
        const int decimals = currencyDecimals(locale);
        ASSERT_LE(decimals, 4) << nameOf(locale);
        for (const std::int64_t count : amounts) {
            const QString text = formatCurrency(Currency::fromTenThousandths(count), locale);
            const auto back = parseAmount(text, locale);
            // A text that does not read back is compared as the minimum amount, so the loop goes
            // on and names further failing locales.
            EXPECT_EQ(back.value_or(Currency::min()).tenThousandths(), roundedTo(count, decimals))
                << nameOf(locale) << ": " << text.toStdString();
        }
    }
}

TEST(EveryLocale, TheListingFormatterWritesTheLocalesCurrencyText)
{
    QList<QLocale> locales = everyLocale();
    locales << QLocale::c() << QLocale::system();
    // Whole amounts of every length up to fourteen digits, which the locale writes exactly,
    // with a quarter where the currency shows cents.
    std::vector<std::int64_t> wholes{0};
    // Yields 1, 11, 111 and so on to fourteen ones, each also negated and times nine. The largest,
    // fourteen nines, still fits in 64 bits when multiplied by 10000.
    for (std::int64_t whole = 1; whole < 100000000000000; whole = whole * 10 + 1)
        wholes.insert(wholes.end(), {whole, -whole, whole * 9, -whole * 9});
    for (const QLocale& locale : locales) {
        const CurrencyFormatter formatter(locale);
        const int decimals = currencyDecimals(locale);
        // A quarter is exact in binary, so the double handed to QLocale needs no rounding of its
        // own.
        const std::int64_t quarter = decimals >= 2 ? 2500 : 0;
        for (const std::int64_t whole : wholes) {
            // The quarter takes the sign of the whole: -11 becomes -112500, which is -11.25.
            const std::int64_t count = whole * 10000 + (whole < 0 ? -quarter : quarter);
            const double amount = double(count) / 10000;
            ASSERT_EQ(formatter.text(Currency::fromTenThousandths(count)),
                      locale.toCurrencyString(amount, QString(), decimals))
                << nameOf(locale) << ": " << amount;
        }
        // These have digits to round off, -20.125 being a tie at two decimals, so they are
        // compared with formatCurrency and not with QLocale's rounding of a double.
        for (const std::int64_t count : {std::int64_t(14656), std::int64_t(-201250)})
            EXPECT_EQ(formatter.text(Currency::fromTenThousandths(count)),
                      formatCurrency(Currency::fromTenThousandths(count), locale));
    }
}

TEST(EveryLocale, TheShownAmountIsTheCurrencyTextReadBack)
{
    // Values on both sides of a rounding step: 49 and 50 around half a cent, 5000 at half a unit,
    // 99995 carrying into 10.00. INT64_MAX - 4999 ends in 0808 and rounds down to whole units
    // where INT64_MAX would round up.
    const std::int64_t amounts[] = {0,      1,       49,        50,       -50,   5000,
                                    -5000,  14656,   -201250,   123455,   99995, -99995,
                                    12345678901230050, INT64_MAX, INT64_MIN, INT64_MAX - 4999};
    for (const QLocale& locale : everyLocale()) {
        const CurrencyFormatter formatter(locale);
        for (const std::int64_t count : amounts) {
            const Currency amount = Currency::fromTenThousandths(count);
            const QString text = formatter.text(amount);
            // Where the text cannot be read back, the shown amount must be the amount itself.
            ASSERT_EQ(formatter.shown(amount), parseAmount(text, locale).value_or(amount))
                << nameOf(locale) << ": " << text.toStdString();
        }
    }
}

TEST(EveryLocale, ShortDateTextReadsBack)
{
    // 31 December of 999 and of 9999 would give the same text with a two-digit year, so both can
    // read back only if the text holds more of the year.
    const QDate dates[] = {QDate(100, 1, 1),    QDate(999, 12, 31),  QDate(1899, 12, 30),
                           QDate(1930, 1, 1),   QDate(2000, 2, 29),  QDate(2029, 12, 31),
                           QDate(9999, 12, 31)};
    for (const QLocale& locale : everyLocale()) {
        for (const QDate& date : dates) {
            const QString text = shortDateText(date, locale);
            EXPECT_EQ(parseShortDate(text, locale), date) << nameOf(locale) << ": " << text.toStdString();
        }
    }
}

TEST(ShortDate, RefusesASignedYearAndYearsOutsideTheDateRange)
{
    const QLocale hebrew(QStringLiteral("he_IL"));
    // The texts below are day first with dots, so the format is settled before they are read.
    ASSERT_EQ(shortDateFormat(hebrew), QStringLiteral("d.M.yyyy"));
    // A sign is refused even before a year that would be valid without it. Four digits are taken
    // literally, so 0099 is the year 99 and not 1999.
    for (const char* text : {"9.12.-00", "9.12.-2000", "9.12.+00", "9.12.0099", "9.12.0000"})
        EXPECT_FALSE(parseShortDate(QString::fromLatin1(text), hebrew).isValid()) << text;
    // Two digits are completed to a century, while 0100 stays the year 100, the same early year
    // that the round trip above covers.
    EXPECT_EQ(parseShortDate(QStringLiteral("9.12.00"), hebrew), QDate(2000, 12, 9));
    EXPECT_EQ(parseShortDate(QStringLiteral("9.12.0100"), hebrew), QDate(100, 12, 9));
}

} // namespace
} // namespace orvane
