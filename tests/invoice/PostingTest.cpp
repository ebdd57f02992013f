/*
 * Posts whole invoices into a temporary program folder and compares the resulting files with
 * golden bytes. The tests pin down the order of posting: a check that can refuse before anything
 * is written, then sold items, sales journal and ledger, with the stock and the completed invoice
 * after those. They also cover what a failure part way leaves behind, how the invoice counter
 * moves, and how damaged or lagging files are brought back in step. Tests that post several
 * invoices give each its own number, because a posted number is refused the second time.
 */
#include "invoice/InvoiceFile.h"
#include "invoice/InvoiceState.h"
#include "invoice/PostingFixture.h"
#include "invoice/PostingRecords.h"
#include "shell/DataContext.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

using namespace orvane;
using namespace orvane::test;

namespace {

using PostingSteps = PostingFixture;

std::vector<TaxRecord> taxRecords(const QByteArray& bytes)
{
    std::vector<TaxRecord> records;
    // Steps by whole records; leftover bytes shorter than a record are not decoded.
    for (qsizetype at = 0; at + TaxRecord::Length <= bytes.size(); at += TaxRecord::Length)
        records.push_back(TaxRecord::decode(bytes.mid(at, TaxRecord::Length)));
    return records;
}

} // namespace

TEST_F(PostingSteps, APrepaidFirstInvoiceWritesEveryRecordInOrder)
{
    // The counter is set to the invoice's own number, which is the case in which posting moves it
    // on, here to 20260002.
    Posting::SaveInvoiceCounter(20260001);
    QStringList notices;
    const PostingResult result = Posting::PostInvoice(prepaidInvoice(), context(&notices));
    ASSERT_TRUE(result.Posted) << result.message().toStdString();
    EXPECT_TRUE(result.message().isEmpty());

    // Only Widget is a catalogue item; its three units are recorded as they were sold.
    EXPECT_EQ(readBytes("/SoldItems.txt"), postingFixture("sold_item.rec"));
    EXPECT_EQ(readBytes("/InvoiceSalesJournal.txt"), postingFixture("journal.rec"));
    EXPECT_EQ(readBytes("/OIActiveAccounts/A100.txt"), postingFixture("ledger_A100.rec"));
    EXPECT_EQ(readBytes("/Backup/OIActiveAccounts/A100.txt"), postingFixture("ledger_A100.rec"));
    EXPECT_EQ(readBytes("/OAPaymentRecords.txt"), postingFixture("payment.rec"));
    EXPECT_EQ(readBytes("/CompletedInvoices/20260001.txt"), postingFixture("completed_20260001.txt"));
    EXPECT_EQ(readBytes("/TaxRecords.txt"), postingFixture("tax_graduated.rec").left(TaxRecord::Length));

    // Three units were sold with two on hand: the sale is recorded in full, but the stock stops at
    // 0 and doesn't go to -1. The shortage is also what raises the single notice below.
    EXPECT_EQ(onHand(1), 0);
    EXPECT_EQ(onHand(2), 10);
    EXPECT_EQ(notices, QStringList{"Item Widget may be low in Inventory"});
    EXPECT_TRUE(result.InventoryChanged);

    EXPECT_EQ(result.NextInvoiceNumber, 20260002);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260002\r\n");
    // The context named no resumed partial file, so there was none to delete.
    EXPECT_FALSE(result.PartialFileDeleted);
}

TEST_F(PostingSteps, TaxRecordsFollowTheTaxesThatAreNotZero)
{
    struct Case {
        qint64 tax, tax2;
        int records;
    } cases[] = {{0, 0, 0}, {225, 0, 1}, {225, 123, 2}, {0, 123, 1}};
    int number = 20260001;
    for (const Case& c : cases) {
        // Tax records are appended, so the file is removed before each case to count just the
        // records of one posting.
        QFile::remove(path("/TaxRecords.txt"));
        InvoiceDocument invoice = prepaidInvoice();
        // A fresh number for each case, since a number that has been posted would be refused.
        invoice.InvoiceNo = QString::number(number++);
        invoice.Tax = cents(c.tax);
        invoice.Tax2 = cents(c.tax2);
        ASSERT_TRUE(Posting::PostInvoice(invoice, context()).Posted);
        const auto records = taxRecords(readBytes("/TaxRecords.txt"));
        ASSERT_EQ(int(records.size()), c.records) << c.tax << " " << c.tax2;
        // With both taxes present the order is fixed: the first heading of the context, then the
        // second, with 123 cents written as 1.23. The last case has the second tax alone and still
        // gets one record.
        if (c.records == 2) {
            EXPECT_EQ(records[0].TaxHeading.trimmed(), "Sales Tax");
            EXPECT_EQ(records[1].TaxHeading.trimmed(), "Surcharge");
            EXPECT_EQ(records[1].TaxAmount.trimmed(), "1.23");
        }
    }
    // The fixture's second record: a surcharge of four decimals, under the invoice number.
    QFile::remove(path("/TaxRecords.txt"));
    Posting::PostTaxRecord("Sales Tax", "20260001", postingDay(), cents(225));
    // 12346 ten-thousandths is 1.2346, which fits the field, so the record keeps the four decimals
    // and isn't rounded to cents.
    Posting::PostTaxRecord("Surcharge", "20260001", postingDay(), Currency::fromTenThousandths(12346));
    EXPECT_EQ(readBytes("/TaxRecords.txt"), postingFixture("tax_graduated.rec"));
}

TEST_F(PostingSteps, HalfUnitsRoundToEven_InTheRecordAndOnHand)
{
    // Ten of each leaves room to take the units off without reaching zero, so the rounding can be
    // read from the stock.
    writeItems({{"Widget", 10}, {"Sprocket", 10}});
    InvoiceDocument invoice = prepaidInvoice();
    // The two halves lie on either side of 3, which tells rounding to even from the usual rounding
    // up: 2.5 becomes 2 and 3.5 becomes 4. The last line sells Sprocket by the hour, which makes
    // it labour although the name is in the catalogue.
    invoice.Lines = {{"2.5", "Widget", "", "$1.00", "$2.50", "False"},
                     {"3.5", "Sprocket", "", "$1.00", "$3.50", "False"},
                     {"1", "Gizmo", "", "$1.00", "$1.00", "False"},
                     {"4 Hrs", "Sprocket", "", "$1.00", "$4.00", "False"}};
    ASSERT_TRUE(Posting::PostInvoice(invoice, context()).Posted);
    const QByteArray sold = readBytes("/SoldItems.txt");
    ASSERT_EQ(sold.size(), 4 * SoldItemRecord::Length);   // Gizmo is a custom item; labour counts too
    // The records stand in the order of the invoice lines, 90 bytes each: Widget at 0, Sprocket at
    // 90, Gizmo at 180.
    EXPECT_EQ(SoldItemRecord::decode(sold.mid(0, 90)).Units, 2);
    EXPECT_EQ(SoldItemRecord::decode(sold.mid(90, 90)).Units, 4);
    EXPECT_EQ(SoldItemRecord::decode(sold.mid(180, 90)).Description.trimmed(), "Gizmo");
    // A labour line never touches the stock.
    EXPECT_EQ(onHand(1), 8);
    // Taking the rounded 4 from 10 leaves 6. Had the 4 hours been counted as stock too, this would
    // be 2.
    EXPECT_EQ(onHand(2), 6);
}

TEST_F(PostingSteps, ANameListedTwiceWritesOneRecord_AndTheListFollowsTheCatalogue)
{
    writeItems({{"Widget", 5}, {"Widget", 5}});
    prog->data().invoice().SalesItems.rebuild();
    // The list keeps the order of the item file, including a repeated name, and puts the custom
    // items after it.
    EXPECT_EQ(prog->data().invoice().SalesItems.names(), (QStringList{"Widget", "Widget", "Gizmo"}));
    InvoiceDocument invoice = prepaidInvoice();
    invoice.Lines = {{"1", "Widget", "", "$1.00", "$1.00", "False"},
                     {"1", "widget", "", "$1.00", "$1.00", "False"},
                     {"1", "New Item", "", "$1.00", "$1.00", "False"}};
    // An item added since start-up: posting reads the catalogue again before it writes.
    writeItems({{"Widget", 5}, {"New Item", 5}});
    ASSERT_TRUE(Posting::PostInvoice(invoice, context()).Posted);
    const QByteArray sold = readBytes("/SoldItems.txt");
    // Three lines give two records: names are matched with their case, so "widget" finds no item,
    // while "New Item" is found without a rebuild() by the test.
    ASSERT_EQ(sold.size(), 2 * SoldItemRecord::Length);
    EXPECT_EQ(SoldItemRecord::decode(sold.mid(90)).Description.trimmed(), "New Item");
}

TEST_F(PostingSteps, ATrailingPartialRecordIsWrittenOver_ByTheNextAppend)
{
    // The 60 extra bytes stand for a write that was cut short. Being less than a record, they
    // don't count in WholeRecords and aren't returned by ReadSalesJournal.
    writeBytes("/InvoiceSalesJournal.txt", postingFixture("journal.rec") + QByteArray(60, 'x'));
    EXPECT_EQ(Posting::WholeRecords("/InvoiceSalesJournal.txt", JournalRecord::Length), 1);
    EXPECT_EQ(ReadSalesJournal().size(), 1u);
    Posting::PostSalesJournal("B", "A2", "7", Currency(), Currency(), Currency(), Currency(), postingDay());
    const QByteArray journal = readBytes("/InvoiceSalesJournal.txt");
    // The new record starts right after the last whole one, over the leftover bytes. Appending at
    // the end of the file instead would shift this and later records out of their places.
    ASSERT_EQ(journal.size(), 2 * JournalRecord::Length);
    EXPECT_EQ(journal.left(JournalRecord::Length), postingFixture("journal.rec"));
    EXPECT_EQ(JournalRecord::decode(journal.mid(JournalRecord::Length)).AcctNo.trimmed(), "A2");
}

TEST_F(PostingSteps, TheCheckRefusesWhatCannotBePosted_AndNothingIsWritten)
{
    Posting::SaveInvoiceCounter(20260001);
    // Taken after the counter is saved, so the comparison at the end also proves that a refused
    // posting leaves the invoice number alone.
    const auto before = postingFiles();
    struct Case {
        const char* what;
        std::function<void(InvoiceDocument&)> change;
        const char* says;
    };
    // Each case breaks one thing in an otherwise good invoice. Units are stored in 16 bits, which
    // end at 32767, so 40000 can't be held. Account and invoice numbers become file names, such as
    // A100.txt, so they may not contain path parts. The last amount has twelve digits for a field
    // of ten characters.
    const Case cases[] = {
        {"quantity past 16 bits", [](InvoiceDocument& d) { d.Lines[0].Quantity = "40000"; }, "40000"},
        {"unsafe account", [](InvoiceDocument& d) { d.AcctNo = "../A100"; }, "account number"},
        {"unsafe invoice number", [](InvoiceDocument& d) { d.InvoiceNo = "2026/1"; }, "invoice number"},
        {"amount too wide", [](InvoiceDocument& d) { d.GrandTotal = Currency::fromUnits(100000000000); }, "too large"},
    };
    for (const Case& c : cases) {
        InvoiceDocument invoice = prepaidInvoice();
        c.change(invoice);
        const auto refusal = Posting::CheckBeforePrinting(invoice, context());
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_TRUE(refusal->contains(QString::fromLatin1(c.says))) << refusal->toStdString();
        // PostInvoice is called in spite of the refusal, to show that it makes the check itself
        // and doesn't rely on the caller having done so.
        const PostingResult result = Posting::PostInvoice(invoice, context());
        EXPECT_FALSE(result.Posted);
        EXPECT_TRUE(result.message().contains("nothing was written")) << c.what;
    }
    // A journal at its limit: 32767 records already.
    writeBytes("/InvoiceSalesJournal.txt", QByteArray(qsizetype(32767) * JournalRecord::Length, ' '));
    const auto full = Posting::CheckBeforePrinting(prepaidInvoice(), context());
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->contains("InvoiceSalesJournal.txt"));
    // The journal didn't exist when the files were recorded, so the full one has to go before the
    // comparison.
    QFile::remove(path("/InvoiceSalesJournal.txt"));
    EXPECT_EQ(postingFiles(), before);

    // A number already posted is never posted again.
    ASSERT_TRUE(Posting::PostInvoice(prepaidInvoice(), context()).Posted);
    const auto again = Posting::CheckBeforePrinting(prepaidInvoice(), context());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->contains("already been posted"));
}

TEST_F(PostingSteps, ALedgerWriteThatFails_NamesWhatWasWritten_AndTheNumberStillMovesOn)
{
    Posting::SaveInvoiceCounter(20260001);
    // A folder can't be opened as a file, so the ledger step fails after the earlier steps have
    // already written their records.
    makeFolder("/OIActiveAccounts/A100.txt");   // a folder stands where the ledger must go
    const PostingResult result = Posting::PostInvoice(prepaidInvoice(), context());
    EXPECT_FALSE(result.Posted);
    // An empty Refusal tells a posting that broke off from one that was turned down. Here Written
    // lists what is already on disk, in the order of writing, so that the user can be told.
    EXPECT_TRUE(result.Refusal.isEmpty());
    EXPECT_EQ(result.Written, (QStringList{"SoldItems.txt", "InvoiceSalesJournal.txt"}));
    // The number is used up, because records bearing 20260001 already exist; keeping the counter
    // would give the next invoice the same number.
    EXPECT_EQ(result.NextInvoiceNumber, 20260002);
    const QString message = result.message();
    EXPECT_TRUE(message.contains("SoldItems.txt, InvoiceSalesJournal.txt")) << message.toStdString();
    EXPECT_TRUE(message.contains("20260002"));
    // The steps after the failing one did not run.
    EXPECT_FALSE(exists("/CompletedInvoices/20260001.txt"));
    // The stock is still 2, which shows that it is lowered after the ledger is written.
    EXPECT_EQ(onHand(1), 2);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260002\r\n");
    // Number 1 being free again shows that the failed step left no file open in the table.
    EXPECT_EQ(prog->files().freeFile(), 1);

    // The next invoice takes the next number and posts.
    QDir(path("/OIActiveAccounts/A100.txt")).removeRecursively();
    InvoiceDocument next = prepaidInvoice();
    next.InvoiceNo = QString::number(*result.NextInvoiceNumber);
    EXPECT_TRUE(Posting::PostInvoice(next, context()).Posted);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260003\r\n");
}

TEST_F(PostingSteps, AResumedInvoiceLosesExactlyItsPartialFile_AndKeepsTheNumber)
{
    // The counter is already past 20260001, as it is when an invoice was set aside and others came
    // after it. Posting it must not move the counter, so NextInvoiceNumber stays empty.
    Posting::SaveInvoiceCounter(20260002);
    writeBytes("/OrvaneInvoicer/IncompleteInvoices/20260001.txt", "resumed");
    writeBytes("/OrvaneInvoicer/IncompleteInvoices/20260005.txt", "other");
    PostingContext c = context();
    // Only the file named here is deleted; the second partial file is there to show that its
    // neighbours are left alone.
    c.ResumedPartialFile = "/OrvaneInvoicer/IncompleteInvoices/20260001.txt";
    const PostingResult result = Posting::PostInvoice(prepaidInvoice(), c);
    ASSERT_TRUE(result.Posted);
    EXPECT_TRUE(result.PartialFileDeleted);
    EXPECT_FALSE(result.NextInvoiceNumber);
    EXPECT_FALSE(exists("/OrvaneInvoicer/IncompleteInvoices/20260001.txt"));
    EXPECT_TRUE(exists("/OrvaneInvoicer/IncompleteInvoices/20260005.txt"));
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260002\r\n");
}

TEST_F(PostingSteps, AFullDiskStopsPostingPartWay_WithWholeRecordsOnly)
{
    // A small tmpfs as the program folder's ledger folder fills up mid-posting.
    const QString ledgers = path("/OIActiveAccounts");
    // The user is tested first, so mount isn't tried without root. A non-zero result from execute
    // covers a failed mount as well as a command that can't be started, and the test is then
    // skipped.
    if (::geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=8k", "tmpfs", ledgers}) != 0)
        GTEST_SKIP() << "needs root to mount a tmpfs";
    // The filler takes up the whole 8 KB, so the ledger can't be written, while the journal lies
    // outside the mount and still has room.
    writeBytes("/OIActiveAccounts/filler.txt", QByteArray(8 * 1024, 'x').left(8 * 1024));
    const PostingResult result = Posting::PostInvoice(prepaidInvoice(), context());
    // Unmounted before the checks, so that the folder can be removed at the end whatever they
    // find. The contents of the tmpfs go with it, which is why the checks look at the journal.
    QProcess::execute("umount", {ledgers});
    EXPECT_FALSE(result.Posted);
    EXPECT_TRUE(result.Written.contains("InvoiceSalesJournal.txt"));
    EXPECT_EQ(readBytes("/InvoiceSalesJournal.txt").size() % JournalRecord::Length, 0);
    EXPECT_TRUE(result.NextInvoiceNumber.has_value());
}

TEST_F(PostingSteps, TheLedgersBackupCopyAlwaysEndsEqualToTheLedger)
{
    const QByteArray ledger = postingFixture("ledger_A100.rec");
    const QByteArray record = ledger.left(AccountEntryRecord::Length);
    // The backups differ from the ledger in ways that call for different repairs. "Other records"
    // has the right length but the first record moved to the end, so comparing sizes alone would
    // miss it. "Longer than the ledger" has to be shortened, which appending or writing over can't
    // do.
    struct Case {
        const char* what;
        QByteArray backup;
    } cases[] = {
        {"in step", ledger},
        {"one behind", ledger.left(2 * AccountEntryRecord::Length)},
        {"other records", ledger.mid(AccountEntryRecord::Length) + record},
        {"cut mid-record", ledger.left(200)},
        {"longer than the ledger", ledger + ledger},
    };
    int number = 20260001;
    for (const Case& c : cases) {
        writeBytes("/OIActiveAccounts/A100.txt", ledger);
        writeBytes("/Backup/OIActiveAccounts/A100.txt", c.backup);
        InvoiceDocument invoice = prepaidInvoice();
        invoice.InvoiceNo = QString::number(number++);
        ASSERT_TRUE(Posting::PostInvoice(invoice, context()).Posted) << c.what;
        const QByteArray now = readBytes("/OIActiveAccounts/A100.txt");
        // The ledger starts with three records and this posting adds two, which makes five. The
        // size is checked first, since two equal files could both be lacking the new records.
        EXPECT_EQ(now.size(), 5 * AccountEntryRecord::Length) << c.what;
        EXPECT_EQ(readBytes("/Backup/OIActiveAccounts/A100.txt"), now) << c.what;
    }
}
