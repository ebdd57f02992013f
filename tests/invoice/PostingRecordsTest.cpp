/*
 * Checks the fixed-length records that posting writes, and the rules for fitting an amount into
 * its text field. Encoding is compared byte for byte with golden files, and the same files are
 * decoded again, so a matching mistake in both directions would still show. No program folder is
 * needed; the sample values come from the shared posting helpers.
 */
#include "invoice/PostingRecords.h"
#include "invoice/PostingFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

TEST(PostingRecords, EachRecordWritesItsGoldenBytesAndReadsThemBack)
{
    SoldItemRecord sold{"Widget", postingDay(), "20260001", 3};
    EXPECT_EQ(sold.encode(), postingFixture("sold_item.rec"));
    const SoldItemRecord soldBack = SoldItemRecord::decode(postingFixture("sold_item.rec"));
    EXPECT_EQ(soldBack.SaleDate, postingDay());
    EXPECT_EQ(soldBack.Units, 3);
    // Text is compared after trimming, since a decoded field can carry the blanks that fill it up
    // to its width.
    EXPECT_EQ(soldBack.InvoiceNo.trimmed(), "20260001");

    JournalRecord journal{"Acme Supply", "A100", "20260001", postingDay(),
                          cents(16250), cents(225), cents(330), cents(16475)};
    EXPECT_EQ(journal.encode(), postingFixture("journal.rec"));
    const JournalRecord back = JournalRecord::decode(postingFixture("journal.rec"));
    EXPECT_EQ(back.GrandTotal, cents(16475));
    EXPECT_EQ(back.Discount, cents(330));
    EXPECT_EQ(back.InvoiceDate, postingDay());
    EXPECT_EQ(back.CustomerName.trimmed(), "Acme Supply");

    TaxRecord tax{"Sales Tax", "12/18/2026", "20260001", "2.25"};
    // The tax fixture holds two records back to back: the first is cut off with left(), the second
    // reached by skipping one record length. The second amount is compared with its padding, which
    // shows that the field is ten characters wide.
    EXPECT_EQ(tax.encode(), postingFixture("tax_graduated.rec").left(TaxRecord::Length));
    EXPECT_EQ(TaxRecord::decode(postingFixture("tax_graduated.rec").mid(TaxRecord::Length)).TaxAmount,
              "1.2346    ");

    AccountEntryRecord payment{"Acme Supply", "A100", "12/18/2026", "Check # 1234", "164.75"};
    EXPECT_EQ(payment.encode(), postingFixture("payment.rec"));
    EXPECT_EQ(AccountEntryRecord::decode(postingFixture("payment.rec")).Description.trimmed(),
              "Check # 1234");
}

TEST(PostingRecords, AmountFieldsRoundToTheDecimalsThatFit_NeverCut)
{
    // Decimals are given up one by one until the text fits ten characters, and zeros at the end
    // are dropped. For 12345678.9512 there is room for one decimal; rounding gives 12345679.0,
    // written as 12345679. For -123456789.5 the sign takes a place too, so the half is rounded
    // away from zero to -123456790.
    struct Case {
        qint64 tenThousandths;
        const char* text;
    } cases[] = {
        {127404, "12.7404"},
        {1647500, "164.75"},
        {0, "0"},
        {-50000, "-5"},
        {123456789012, "12345678.9"},   // 12345678.9012: one decimal fits
        {123456789512, "12345679"},     // 12345678.9512 rounds up into the units
        {99999999994000, "9999999999"}, // only the whole units fit
        {-1234567895000, "-123456790"},   // half away from zero, also below zero
    };
    for (const Case& c : cases) {
        const auto text = plainAmountText(Currency::fromTenThousandths(c.tenThousandths));
        // The result is optional, so it must be checked before it is dereferenced below.
        ASSERT_TRUE(text) << c.text;
        EXPECT_EQ(*text, QString::fromLatin1(c.text));
        EXPECT_LE(text->size(), AmountFieldWidth);
    }
    // Ten billion needs eleven digits even without decimals. No rounding can help, so there is no
    // text at all rather than a shortened number.
    EXPECT_FALSE(plainAmountText(Currency::fromTenThousandths(100000000000000)));   // 11 digits

    // A shown amount is kept as shown when it fits, otherwise written as its plain amount.
    EXPECT_EQ(amountFieldText("$164.75"), "$164.75");
    // As shown, this amount takes eleven characters; without the dollar sign and the comma it
    // takes nine. The text in the next check is too long as well but holds no amount to fall back
    // on, so it gives no value.
    EXPECT_EQ(amountFieldText("$123,456.78"), "123456.78");
    EXPECT_FALSE(amountFieldText("lots and lots"));
}
