#include "invoice/InvoiceRules.h"

#include <gtest/gtest.h>
#include <limits>

namespace orvane::test {
namespace {

using namespace InvoiceRules;

TEST(InvoiceRules, NextInvoiceNumberFromWhatTheFileHolds)
{
    const double tooLarge = std::numeric_limits<double>::infinity();
    const struct {
        std::optional<double> stored;
        std::optional<qint32> offered;
    } cases[] = {
        {std::nullopt, 20250001}, // no file: the year's first number
        {20240057, 20250001},     // an earlier year starts the new one
        {0, 20250000},            // a stored 0 (or no number at all)
        {123, 20250001},          // sorts below the year as text
        {5, 5},                   // "5" sorts after the year's first digit
        {-5, 20250001},           // "-5" sorts below the year
        {-0.4, 20250000},         // the nearest whole number is 0
        {20250041.5, 20250042},   // halfway goes to the even neighbour
        {20250042, 20250042},
        {20259999, 20259999},
        {20260000, 20260000},     // the sequence carried into the year digits stays
        {2147483646, 2147483646},
        {2147483647, std::nullopt},   // no number could follow it
        {99999999999, std::nullopt},  // larger than any invoice number: nothing is offered
        {tooLarge, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextInvoiceNumber(c.stored, 2025), c.offered) << (c.stored ? *c.stored : -1);
}

TEST(InvoiceRules, AnInvoiceNumberIsDigitsOnlyFromOneToOneBelowTheLimit)
{
    EXPECT_EQ(invoiceNumberFromText(QStringLiteral("20250100")), 20250100);
    EXPECT_EQ(invoiceNumberFromText(QStringLiteral("1")), 1);
    EXPECT_EQ(invoiceNumberFromText(QStringLiteral("2147483646")), 2147483646);
    for (const char* refused : {"", "0", "2025.5", "-3", "+3", " 5", "5 ", "99999999999",
                                "2147483647", "12/34", "..", "1e3", "\xd9\xa3"})
        EXPECT_FALSE(invoiceNumberFromText(QString::fromUtf8(refused))) << refused;
}

TEST(InvoiceRules, VolumePriceFromTheTablesOfThePickedEntry)
{
    // Entry 0 has a volume price of 8.00 from 10 units; entry 1 has none.
    const std::vector<Currency> prices{Currency(), Currency::fromUnits(8), Currency::fromUnits(3)};
    const std::vector<qint32> units{0, 10, 0};
    EXPECT_FALSE(volumePrice(0, 9, prices, units)) << "below the threshold";
    EXPECT_EQ(volumePrice(0, 10, prices, units), Currency::fromUnits(8)) << "equal counts";
    EXPECT_EQ(volumePrice(0, 11, prices, units), Currency::fromUnits(8));
    EXPECT_FALSE(volumePrice(0, 0, prices, units));
    EXPECT_FALSE(volumePrice(1, 1000, prices, units)) << "units 0: no volume price";
    EXPECT_FALSE(volumePrice(-1, 1000, prices, units)) << "a typed price";
    EXPECT_FALSE(volumePrice(2, 1000, prices, units)) << "past the tables";
    EXPECT_FALSE(volumePrice(0, 1000, prices, {0})) << "tables of different lengths";
}

TEST(InvoiceRules, ChargesRoundToTheTenThousandthTiesToEven)
{
    EXPECT_EQ(labourCharge(2.5, Currency::fromUnits(40)), Currency::fromUnits(100));
    EXPECT_EQ(labourCharge(0.5, Currency::fromTenThousandths(402500)),
              Currency::fromTenThousandths(201250));
    EXPECT_EQ(lineExtension(3, Currency::fromTenThousandths(125000)), Currency::fromTenThousandths(375000));
    EXPECT_EQ(lineExtension(0.00005, Currency::fromUnits(1)), Currency()) << "0.5 ten-thousandths: to even";
    EXPECT_TRUE(canAddLine(99));
    EXPECT_FALSE(canAddLine(100));
}

} // namespace
} // namespace orvane::test
