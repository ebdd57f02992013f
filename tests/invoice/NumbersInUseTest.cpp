// The invoice numbers in use are kept between looks; what is kept must follow every change
// of the files, whether the program made it or not.
#include "invoice/InvoiceFile.h"
#include "invoice/PostingFixture.h"
#include "invoice/PostingRecords.h"

#include <QFile>
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

using namespace orvane;
using namespace orvane::test;

namespace {

class NumbersInUseTest : public PostingFixture {
protected:
    std::optional<QString> holder(const char* number) const
    {
        return Posting::NumberHolder(QString::fromLatin1(number));
    }
    void append(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(bytes);
    }
    // Another program's edit: the same bytes' length, written in place.
    void overwrite(const QString& name, qint64 at, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(at);
        file.write(bytes);
    }
};

QByteArray soldItem(const char* number)
{
    return SoldItemRecord{QStringLiteral("Widget"), postingDay(), QString::fromLatin1(number), 1}.encode();
}

QByteArray journalRecord(const char* number)
{
    return JournalRecord{"Acme Supply", "A100", QString::fromLatin1(number), postingDay(), {}, {}, {}, {}}.encode();
}

} // namespace

TEST_F(NumbersInUseTest, KeptNumbersFollowThePostingsAndEveryOutsideChange)
{
    writeBytes(PostingFiles::SalesJournal, journalRecord("100"));
    writeBytes(PostingFiles::SoldItems, soldItem("100") + soldItem("101"));
    writeBytes(InvoiceFile::CompletedFolder + "/0000102.txt", "102\r\n");
    writeBytes(InvoiceFile::PartialFolder + "/103.txt", "103\r\n");
    // Read more than a tick of the file system's clock after the files' last change, what
    // the look finds is kept: from here on only a changed stamp tells of a change.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(holder("0100"), "InvoiceSalesJournal.txt");
    EXPECT_EQ(holder("101"), "SoldItems.txt");
    EXPECT_EQ(holder("102"), "CompletedInvoices/0000102.txt");
    EXPECT_EQ(holder("103"), "OrvaneInvoicer/IncompleteInvoices/103.txt");
    EXPECT_EQ(Posting::FirstUnusedInvoiceNumber(100), 104);

    // What a posting writes is taken in as it is written.
    InvoiceDocument invoice = prepaidInvoice();
    invoice.InvoiceNo = QStringLiteral("104");
    ASSERT_TRUE(Posting::PostInvoice(invoice, context()).Posted);
    EXPECT_EQ(holder("104"), "CompletedInvoices/104.txt");
    EXPECT_EQ(Posting::FirstUnusedInvoiceNumber(100), 105);

    // Changes another program makes, one to each file and folder.
    append(PostingFiles::SalesJournal, journalRecord("105"));
    overwrite(PostingFiles::SoldItems, SoldItemRecord::Length, soldItem("106"));   // 101 becomes 106
    writeBytes(InvoiceFile::CompletedFolder + "/107.txt", "107\r\n");
    ASSERT_TRUE(QFile::remove(path(InvoiceFile::PartialFolder + "/103.txt")));

    EXPECT_EQ(holder("105"), "InvoiceSalesJournal.txt");
    EXPECT_EQ(holder("106"), "SoldItems.txt");
    EXPECT_EQ(holder("101"), std::nullopt);
    EXPECT_EQ(holder("107"), "CompletedInvoices/107.txt");
    EXPECT_EQ(holder("103"), std::nullopt);
    EXPECT_EQ(Posting::FirstUnusedInvoiceNumber(100), 101);
    EXPECT_EQ(Posting::FirstUnusedInvoiceNumber(102), 103);
    EXPECT_EQ(Posting::FirstUnusedInvoiceNumber(104), 108);
}

TEST_F(NumbersInUseTest, AFileReplacedByAnotherOfTheSameSizeIsReadAgain)
{
    writeBytes(PostingFiles::SoldItems, soldItem("200"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(holder("200"), "SoldItems.txt");
    // Put in place whole, as an editor or a restore from a copy does.
    writeBytes("/other.txt", soldItem("201"));
    ASSERT_EQ(::rename(qPrintable(path("/other.txt")), qPrintable(path(PostingFiles::SoldItems))), 0);
    EXPECT_EQ(holder("200"), std::nullopt);
    EXPECT_EQ(holder("201"), "SoldItems.txt");
}
