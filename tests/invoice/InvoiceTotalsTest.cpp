/*
 * Checks the arithmetic from invoice lines to grand total, which runs in two steps. CalcTotals
 * sums the lines' extensions, works out the taxes by the live settings and writes the sub-total's
 * text; ShowGrandTotal then adds taxes and charges and writes the tax and grand total texts.
 * Amounts keep four decimals, with ties rounded to even, while the texts show two. The settings
 * select a flat rate with an optional second tax, a graduated rate with a threshold and surcharge,
 * or no tax.
 */
#include "invoice/InvoiceTotals.h"

#include "platform/RuntimeError.h"

#include <gtest/gtest.h>
#include <vector>

namespace orvane {
namespace {

// Expected amounts go through ReadAmount too, so they are compared as exact Currency values and
// not as floating point. ReadAmount has its own checks in the last test.
Currency money(const char* text) { return ReadAmount(QString::fromLatin1(text)); }

// With a quantity of 1, price and extension can be the same text. A text that is no amount, such
// as "abc", is passed on as it stands.
InvoiceLine line(const char* extension, bool taxable)
{
    InvoiceLine l;
    l.Quantity = QStringLiteral("1");
    l.Description = QStringLiteral("Item");
    l.UnitPrice = QString::fromLatin1(extension);
    l.Extension = QString::fromLatin1(extension);
    l.TaxFlag = taxable ? QStringLiteral("True") : QStringLiteral("False");
    return l;
}

// The 0 selects the flat rate; threshold and surcharge stay empty. The second rate is always
// filled in, so a second tax charged without being asked for would show up in the totals.
LiveTaxSettings flat(const char* rate1, const char* rate2 = "4.0")
{
    return {QString::fromLatin1(rate1), QString::fromLatin1(rate2), 0, {}, {}};
}

// Threshold $100.00 at rates 4 and 6, surcharge $1.00.
LiveTaxSettings graduated(const char* threshold = "$100.00", const char* surcharge = "$1.00")
{
    return {QStringLiteral("4"), QStringLiteral("6"), 1, QString::fromLatin1(threshold),
            QString::fromLatin1(surcharge)};
}

// One invoice with its settings, and the results expected after each of the two steps.
struct TotalsCase {
    const char* name;
    std::vector<InvoiceLine> lines;
    bool exempt;
    bool secondTax;
    LiveTaxSettings taxes;
    // Exact amounts with up to four decimals, before any rounding for display.
    const char *total, *taxable, *tax, *tax2, *grandTotal;
    // The same amounts as the boxes show them: 0.7404 becomes $0.74.
    const char *totalText, *taxText, *tax2Text, *grandText;
};

TEST(InvoiceTotals, CalcTotalsThenShowGrandTotal)
{
    // The tie cases fall halfway at the fifth decimal: 10.03 at 7.5 percent is 0.75225 and goes to
    // the even 0.7522, and 123.45 at 2.5 percent is 3.08625 and goes to 3.0862.
    const std::vector<TotalsCase> cases = {
        {"12.34 at 6 keeps four decimals", {line("$12.34", true)}, false, false, flat("6"),
         "12.34", "12.34", "0.7404", "0", "13.0804", "$12.34", "$0.74", "$0.00", "$13.08"},
        {"a tie rounds to even", {line("$10.03", true)}, false, false, flat("7.5"),
         "10.03", "10.03", "0.7522", "0", "10.7822", "$10.03", "$0.75", "$0.00", "$10.78"},
        {"another tie", {line("$123.45", true)}, false, false, flat("2.5"),
         "123.45", "123.45", "3.0862", "0", "126.5362", "$123.45", "$3.09", "$0.00", "$126.54"},
        {"two lines at 6", {line("$12.34", true), line("$10.00", true)}, false, false, flat("6"),
         "22.34", "22.34", "1.3404", "0", "23.6804", "$22.34", "$1.34", "$0.00", "$23.68"},
        {"only taxable lines are taxed", {line("$12.34", true), line("$10.00", false)}, false,
         false, flat("6"), "22.34", "12.34", "0.7404", "0", "23.0804", "$22.34", "$0.74", "$0.00",
         "$23.08"},
        {"a comma is a decimal point in a rate", {line("$200.00", true)}, false, false,
         flat("1,5"), "200", "200", "3", "0", "203", "$200.00", "$3.00", "$0.00", "$203.00"},
        {"a rate reads its leading number", {line("$100.00", true)}, false, false,
         flat(" 6.5 % "), "100", "100", "6.5", "0", "106.5", "$100.00", "$6.50", "$0.00",
         "$106.50"},
        {"second tax when asked for", {line("$100.00", true)}, false, true, flat("6", "2"),
         "100", "100", "6", "2", "108", "$100.00", "$6.00", "$2.00", "$108.00"},
        {"no second tax unless asked", {line("$100.00", true)}, false, false, flat("6", "2"),
         "100", "100", "6", "0", "106", "$100.00", "$6.00", "$0.00", "$106.00"},
        {"exempt: no taxable total, no tax", {line("$100.00", true)}, true, true, flat("6", "2"),
         "100", "0", "0", "0", "100", "$100.00", "$0.00", "$0.00", "$100.00"},
        {"graduated at the threshold: rate 1 only", {line("$100.00", true)}, false, true,
         graduated(), "100", "100", "4", "0", "104", "$100.00", "$4.00", "$0.00", "$104.00"},
        {"graduated above it: rate 2 on the whole plus the surcharge", {line("$100.01", true)},
         false, false, graduated(), "100.01", "100.01", "6.0006", "1", "107.0106", "$100.01",
         "$6.00", "$1.00", "$107.01"},
        {"graduated one ten-thousandth above", {line("100.0001", true)}, false, false,
         graduated(), "100.0001", "100.0001", "6", "1", "107.0001", "$100.00", "$6.00", "$1.00",
         "$107.00"},
        {"graduated and exempt: no tax", {line("$500.00", true)}, true, false, graduated(),
         "500", "0", "0", "0", "500", "$500.00", "$0.00", "$0.00", "$500.00"},
        {"graduated settings that are not money read 0", {line("$50.00", true)}, false, false,
         graduated("lots", "a dollar"), "50", "50", "3", "0", "53", "$50.00", "$3.00", "$0.00",
         "$53.00"},
        {"graduated in another state: no tax", {line("$50.00", true)}, false, false,
         {QStringLiteral("4"), QStringLiteral("6"), 2, {}, {}}, "50", "50", "0", "0", "50",
         "$50.00", "$0.00", "$0.00", "$50.00"},
        {"an extension that is not money reads 0", {line("abc", true), line("$5.00", true)},
         false, false, flat("10"), "5", "5", "0.5", "0", "5.5", "$5.00", "$0.50", "$0.00",
         "$5.50"},
        {"a rate without a number is 0", {line("$5.00", true)}, false, false, flat("six"), "5",
         "5", "0", "0", "5", "$5.00", "$0.00", "$0.00", "$5.00"},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceDocument doc;
        doc.Lines = c.lines;
        doc.TaxExempt = c.exempt;
        doc.SecondTax = c.secondTax;
        CalcTotals(doc, c.taxes);
        EXPECT_EQ(doc.Total, money(c.total));
        EXPECT_EQ(doc.TaxableTotal, money(c.taxable));
        EXPECT_EQ(doc.Tax, money(c.tax));
        EXPECT_EQ(doc.Tax2, money(c.tax2));
        EXPECT_EQ(doc.TotalsText.Total, QString::fromLatin1(c.totalText));
        EXPECT_TRUE(doc.TotalsText.Tax.isEmpty()) << "the tax boxes wait for ShowGrandTotal";
        // Works on what CalcTotals left in the same document, so the order of the two calls
        // matters.
        ShowGrandTotal(doc);
        EXPECT_EQ(doc.GrandTotal, money(c.grandTotal));
        EXPECT_EQ(doc.TotalsText.Tax, QString::fromLatin1(c.taxText));
        EXPECT_EQ(doc.TotalsText.Tax2, QString::fromLatin1(c.tax2Text));
        EXPECT_EQ(doc.TotalsText.GrandTotal, QString::fromLatin1(c.grandText));
    }
}

// The sub-total itself is still stored when it is zero or negative; only its text and the taxes
// are left alone.
TEST(InvoiceTotals, ASubTotalNotAboveZeroLeavesItsBoxAndComputesNoTax)
{
    for (const char* extension : {"-$5.00", "$0.00"}) {
        SCOPED_TRACE(extension);
        InvoiceDocument doc;
        doc.Lines = {line(extension, true)};
        // A marker that no formatting could produce, to show that the text was not rewritten.
        doc.TotalsText.Total = QStringLiteral("as it was");
        CalcTotals(doc, flat("6"));
        EXPECT_EQ(doc.Total, money(extension));
        EXPECT_EQ(doc.Tax, Currency());
        EXPECT_EQ(doc.TotalsText.Total, QStringLiteral("as it was"));
    }
}

TEST(InvoiceTotals, CalcTotalsStartsFromZeroEachTime)
{
    InvoiceDocument doc;
    doc.Lines = {line("$100.00", true)};
    doc.SecondTax = true;
    CalcTotals(doc, flat("6", "2"));
    // The first run left a tax of 6 and a second tax of 2. With only an untaxed line the second
    // run must bring both, and the taxable total, back to zero instead of adding to them.
    doc.Lines = {line("$10.00", false)};
    CalcTotals(doc, flat("6", "2"));
    EXPECT_EQ(doc.Total, money("10"));
    EXPECT_EQ(doc.TaxableTotal, Currency());
    EXPECT_EQ(doc.Tax, Currency());
    EXPECT_EQ(doc.Tax2, Currency());
}

TEST(InvoiceTotals, ARateTooLargeIsTheOverflowErrorAndChangesNothing)
{
    InvoiceDocument doc;
    doc.Lines = {line("$100.00", true)};
    doc.TotalsText.Total = QStringLiteral("as it was");
    try {
        // The rate itself can be read as a number, but 100 taxed at it is beyond what Currency can
        // hold.
        CalcTotals(doc, flat("1e300"));
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), RuntimeError::Overflow);
    }
    // The sub-total of 100 was within range, yet it is not stored: the document must not be left
    // half updated when the tax fails.
    EXPECT_EQ(doc.Total, Currency());
    EXPECT_EQ(doc.TotalsText.Total, QStringLiteral("as it was"));
}

TEST(InvoiceTotals, GrandTotalAddsTheChargesAndTakesOffTheFlatDiscountOnly)
{
    InvoiceDocument doc;
    doc.Total = money("10");
    doc.Tax = money("0.6");
    doc.Tax2 = money("0.0001");
    doc.Ship = money("5");
    doc.Misc = money("2.50");
    doc.FlatDiscount = money("1");
    doc.Discount = money("3");   // offered, never deducted
    ShowGrandTotal(doc);
    // 10 + 0.6 + 0.0001 + 5 + 2.50 is 18.1001, and the flat discount of 1 brings it to 17.1001.
    EXPECT_EQ(doc.GrandTotal, money("17.1001"));
    EXPECT_EQ(doc.TotalsText.GrandTotal, QStringLiteral("$17.10"));
    // The same sum before the flat discount is taken off.
    EXPECT_EQ(ChargesBeforeDiscount(doc), money("18.1001"));
}

TEST(InvoiceTotals, ReadersOfRatesAndAmounts)
{
    EXPECT_DOUBLE_EQ(ReadRate(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(ReadRate(QStringLiteral("2.0")), 2.0);
    EXPECT_DOUBLE_EQ(ReadRate(QStringLiteral("")), 0.0);
    EXPECT_DOUBLE_EQ(ReadRate(QStringLiteral("7 %")), 7.0);
    // In an amount the comma groups thousands, whereas in a rate, as above, it is the decimal
    // point.
    EXPECT_EQ(ReadAmount(QStringLiteral("$1,234.50")), money("1234.5"));
    // Parentheses mark a negative amount, as in bookkeeping.
    EXPECT_EQ(ReadAmount(QStringLiteral("($5.00)")), -money("5"));
    EXPECT_EQ(ReadAmount(QStringLiteral(".")), Currency());
    EXPECT_EQ(ReadAmount(QStringLiteral("")), Currency());
    // 2.5 percent of 123.45 is 3.08625, a tie that goes to the even fourth decimal.
    EXPECT_EQ(OfferedDiscount(money("123.45"), QStringLiteral("2,5")), money("3.0862"));
}

} // namespace
} // namespace orvane
