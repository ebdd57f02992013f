/*
 * Checks the invoice line and the invoice document as plain data, with no window and no files. A
 * line is six cells of text, and its kind, amounts and tax flag are read out of that text.
 */
#include "invoice/InvoiceDocument.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

InvoiceLine line(const char* qty, const char* price, const char* extension, const char* tax)
{
    InvoiceLine l;
    l.Quantity = QString::fromUtf8(qty);
    l.Description = QStringLiteral("Widget");
    l.UnitPrice = QString::fromUtf8(price);
    l.Extension = QString::fromUtf8(extension);
    l.TaxFlag = QString::fromUtf8(tax);
    return l;
}

TEST(InvoiceLine, KindShowsInTheQuantityCell)
{
    // "Hrs" in the quantity marks labour, an empty quantity marks a service, and a bare number is
    // neither.
    EXPECT_TRUE(line("2.5 Hrs", "$40.00", "$100.00", "False").isLabour());
    EXPECT_TRUE(line("", "$40.00", "$40.00", "False").isService());
    const InvoiceLine item = line("3", "$12.50", "$37.50", "True");
    EXPECT_FALSE(item.isLabour());
    EXPECT_FALSE(item.isService());
}

TEST(InvoiceLine, TypedReadersOfTheCells)
{
    const InvoiceLine labour = line("2.5 Hrs", "$40.00", "$100.00", "True");
    EXPECT_DOUBLE_EQ(labour.quantity(), 2.5);
    EXPECT_EQ(labour.unitPrice(), Currency::fromUnits(40));
    EXPECT_EQ(labour.extension(), Currency::fromUnits(100));
    EXPECT_TRUE(labour.taxable());
    // Not money reads as zero; only "True" is taxable.
    const InvoiceLine odd = line("abc", "x", "", "true");
    EXPECT_EQ(odd.extension(), Currency());
    EXPECT_EQ(odd.quantity(), 0.0);
    EXPECT_FALSE(odd.taxable());
}

TEST(InvoiceLine, CellsByColumnRoundTrip)
{
    InvoiceLine l;
    for (int c = 0; c < InvoiceLine::Cells; ++c)
        l.setCell(c, QString::number(c));
    for (int c = 0; c < InvoiceLine::Cells; ++c)
        EXPECT_EQ(l.cell(c), QString::number(c));
    // The loop alone would pass if setCell() and cell() shared the same wrong order, so two named
    // fields are pinned to columns 1 and 5.
    EXPECT_EQ(l.Description, QStringLiteral("1"));
    EXPECT_EQ(l.TaxFlag, QStringLiteral("5"));
}

TEST(InvoiceDocument, HoldsAtMostOneHundredLines)
{
    InvoiceDocument doc;
    // The limit is tested on both sides: 99 lines leave room for one more, 100 leave none.
    doc.Lines.resize(99);
    EXPECT_TRUE(doc.canAddLine());
    doc.Lines.emplace_back();
    EXPECT_FALSE(doc.canAddLine());
}

} // namespace
} // namespace orvane
