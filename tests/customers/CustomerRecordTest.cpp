/*
 * Checks the fixed-length binary form of a customer record in both directions: encoding against a
 * stored golden file, then decoding what was encoded. The tests build on one sample record. The
 * last one decodes several records into the same buffer, which must end up equal to a record
 * decoded afresh.
 */
#include "customers/CustomerRecord.h"

#include <QFile>
#include <gtest/gtest.h>

using orvane::CustomerRecord;

namespace {
CustomerRecord smith()
{
    CustomerRecord r;
    r.AccountNumber = "1001";
    r.AccountName = "Mr. John  Smith";
    r.Address1 = "12 Elm Street";
    r.Address3 = "Springfield";
    r.City = "Springfield";
    r.State = "IL";
    r.PostalCode = "62701";
    r.Address4 = "62701";
    r.Phone = "555-123-4567";
    r.Title = "Mr.";
    r.FirstName = "John";
    r.LastName = "Smith";
    r.AccountType = "Individual";
    return r;
}
} // namespace

TEST(CustomerRecord, EncodesTheGoldenRecordByteForByte)
{
    QFile golden(QStringLiteral(ORVANE_FIXTURES_DIR "/customers/smith.rec"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    ASSERT_EQ(expected.size(), CustomerRecord::Length);

    const QByteArray bytes = smith().encode();
    EXPECT_EQ(bytes, expected);
    // The text takes bytes 314 to 323 and the four zero bytes follow at 324 to 327, so the offsets
    // are pinned as well as the content.
    EXPECT_EQ(bytes.mid(314, 10), "Individual");
    EXPECT_EQ(bytes.mid(324, 4), QByteArray(4, '\0'));
}

TEST(CustomerRecord, DecodesWhatItEncodes_AndCutsLongText)
{
    CustomerRecord r = smith();
    r.AccountNumber = "  A-0001  ";
    r.MiddleInitial = "QX";
    r.Spare1 = -2;
    r.Spare2 = 513;
    const CustomerRecord back = CustomerRecord::decode(r.encode());
    // Leading blanks survive and the field is filled with blanks on the right, which is why other
    // checks trim first.
    EXPECT_EQ(back.AccountNumber, "  A-0001            ");
    EXPECT_EQ(back.MiddleInitial, "Q");
    EXPECT_EQ(back.LastName.trimmed(), "Smith");
    EXPECT_EQ(back.Spare1, -2);
    EXPECT_EQ(back.Spare2, 513);
}

TEST(CustomerRecord, DecodingIntoAReusedRecordLeavesNothingOfTheRecordBefore)
{
    CustomerRecord first = smith();
    first.AccountName = QString(45, QLatin1Char('X'));
    CustomerRecord second;
    second.AccountNumber = "2";
    second.AccountName = QString::fromUtf8("Caf\u00e9 \u20ac \u201cquoted\u201d");
    second.AccountType = "Business";

    CustomerRecord buffer;
    CustomerRecord::decode(first.encode(), buffer);
    // QString copies share their characters until one changes, so the next decode must not write
    // into characters this copy still uses.
    const QString kept = buffer.AccountName;   // a caller that keeps a text keeps it whole
    CustomerRecord::decode(second.encode(), buffer);
    const CustomerRecord fresh = CustomerRecord::decode(second.encode());
    EXPECT_EQ(buffer.AccountName, fresh.AccountName);
    EXPECT_EQ(buffer.AccountName.trimmed(), second.AccountName);
    EXPECT_EQ(buffer.LastName, fresh.LastName);
    EXPECT_EQ(buffer.AccountNumber, fresh.AccountNumber);
    EXPECT_EQ(kept, QString(45, QLatin1Char('X')));

    // The list's fields only: the others keep what they held.
    CustomerRecord::decodeListFields(smith().encode(), buffer);
    EXPECT_EQ(buffer.LastName.trimmed(), "Smith");
    EXPECT_EQ(buffer.Phone.trimmed(), "555-123-4567");
    EXPECT_EQ(buffer.AccountType.trimmed(), "Individual");
    // Still the second record's number, not the 1001 of the record just read.
    EXPECT_EQ(buffer.AccountNumber.trimmed(), "2");
}
