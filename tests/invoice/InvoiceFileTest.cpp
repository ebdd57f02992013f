/*
 * Checks that an invoice saved as text comes back as it was, for completed and for partial
 * invoices. The saved bytes are compared with fixture files, and the file is then read back and
 * compared with the document. Partial invoices go through PartialInvoices, which also moves the
 * number counter and lists the folder. Damaged files must be refused alike by the full reader and
 * by the head reader that serves the list.
 */
#include "invoice/InvoiceFile.h"
#include "invoice/PartialInvoices.h"
#include "invoice/PostingFixture.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;
using InvoiceFile::Kind;

namespace {

// The partial invoice of the fixture file, with a shipping charge the file does not keep.
InvoiceDocument partialWithShipping()
{
    InvoiceDocument d = partialInvoice();
    d.Ship = cents(500);
    d.TotalsText.Ship = QStringLiteral("$5.00");
    return d;
}

QStringList lines(const QByteArray& bytes)
{
    // Text that ends in CR LF leaves an empty last piece, which is dropped so that the size is the
    // number of lines: "a\r\nb\r\n" gives 2, not 3.
    QStringList list = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list;
}

using InvoiceFiles = PostingFixture;

} // namespace

TEST_F(InvoiceFiles, TheCompletedFileHoldsEveryLineOfTheLayout_AndReadsBack)
{
    const InvoiceDocument invoice = prepaidInvoice();
    const QString name = InvoiceFile::save(invoice, Kind::Completed, postingDay());
    EXPECT_EQ(name, "/CompletedInvoices/20260001.txt");
    const QByteArray golden = postingFixture("completed_20260001.txt");
    EXPECT_EQ(readBytes(name), golden);
    // 25 fixed lines and 6 cells for each of 3 invoice lines, 43 in all.
    EXPECT_EQ(lines(golden).size(), 25 + 6 * 3);

    const auto back = InvoiceFile::read(name, Kind::Completed);
    // The reader gives an empty optional on failure, so the test must stop here before looking
    // inside it.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Lines, invoice.Lines);
    EXPECT_EQ(back->Reference, "PO 12, rev B");
    EXPECT_EQ(back->Attention, "Attn, Smith");
    EXPECT_EQ(back->Carrier, "UPS Ground");
    EXPECT_EQ(back->ShipDate, QDate(2026, 12, 20));
    EXPECT_EQ(back->TotalsText.Tax2, "$0.00");
    EXPECT_EQ(back->GrandTotal, cents(16475));
    EXPECT_EQ(back->Discount, cents(330));
}

TEST_F(InvoiceFiles, APartialInvoiceIs33Lines_TakesTodayForEmptyDates_AndResumesCellForCell)
{
    // The counter starts at this invoice's own number; saving it as a new partial invoice moves
    // the counter on to 20240008.
    Posting::SaveInvoiceCounter(20240007);
    InvoiceDocument invoice = partialWithShipping();
    const auto next = PartialInvoices::Save(invoice, postingDay(), /*resuming=*/false);
    EXPECT_EQ(next, 20240008);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    const QString name = "/OrvaneInvoicer/IncompleteInvoices/20240007.txt";
    EXPECT_EQ(readBytes(name), postingFixture("partial_20240007.txt"));

    const auto back = PartialInvoices::Load("20240007.txt");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Lines.size(), 2u);
    // The first line is spelled out because its empty date was saved as the posting day; the
    // second must come back unchanged.
    EXPECT_EQ(back->Lines[0], (InvoiceLine{"3", "Widget", "12/18/2026", "$12.50", "$37.50", "True"}));
    EXPECT_EQ(back->Lines[1], invoice.Lines[1]);
    EXPECT_EQ(back->Reference, "PO 12, rev B");
    EXPECT_EQ(back->Attention, "Attn, Smith");
    EXPECT_EQ(back->SoldTo, invoice.SoldTo);
    EXPECT_EQ(back->InvoiceNo, "20240007");
    EXPECT_EQ(back->WrittenDate, postingDay());
    // The add-ons are not kept in a partial file: they come back as zero.
    EXPECT_EQ(back->TotalsText.Ship, "$0.00");
    EXPECT_EQ(back->TotalsText.Misc, "$0.00");
    EXPECT_EQ(back->TotalsText.Discount, "$0.00");
    EXPECT_TRUE(back->Ship.isZero());

    // Saved again as a resumed invoice: the same file is replaced and the number stays.
    InvoiceDocument resumed = *back;
    // One line fewer makes a replaced file recognisable: it shrinks from 21 + 12 to 21 + 6 lines.
    resumed.Lines.pop_back();
    // A resumed invoice already has its number, so no next number is returned and the counter file
    // stays as it was.
    EXPECT_FALSE(PartialInvoices::Save(resumed, postingDay().addDays(1), /*resuming=*/true));
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    EXPECT_EQ(lines(readBytes(name)).size(), 21 + 6);
    EXPECT_EQ(PartialInvoices::List().files, QStringList{"20240007.txt"});
}

TEST_F(InvoiceFiles, DoubleQuotesBecomeSingleQuotes_AndAnInvoiceWithoutLinesLoadsEmpty)
{
    InvoiceDocument invoice = partialWithShipping();
    invoice.Lines.clear();
    invoice.Reference = QStringLiteral("the \"big\" job");
    invoice.SoldTo[0] = QStringLiteral("Bob \"Tiny\" Jones");
    // A line break inside a field would shift every later line of the file, so it has to be saved
    // as a space.
    invoice.ShipTo[1] = QStringLiteral("Line one\r\nline two");
    PartialInvoices::Save(invoice, postingDay(), true);
    const QStringList saved = lines(readBytes("/OrvaneInvoicer/IncompleteInvoices/20240007.txt"));
    // Without invoice lines just the 21 head lines remain, and the last of them, index 20, is the
    // line count.
    ASSERT_EQ(saved.size(), 21);
    EXPECT_EQ(saved[4], "\"Bob 'Tiny' Jones\"");
    EXPECT_EQ(saved[11], "\"Line one line two\"");
    EXPECT_EQ(saved[18], "\"the 'big' job\"");
    EXPECT_EQ(saved[20], "0");
    const auto back = PartialInvoices::Load("20240007.txt");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Lines.empty());
    EXPECT_EQ(back->Reference, "the 'big' job");
}

TEST_F(InvoiceFiles, ADamagedFileIsReportedUnreadable_NeverACrash)
{
    const QByteArray good = postingFixture("partial_20240007.txt");
    QStringList goodLines = lines(good);
    // Builds a copy of the good file that differs only in the line count, so a refusal can come
    // from nothing else.
    auto withCount = [&](const QString& count) {
        QStringList l = goodLines;
        l[20] = count;
        return (l.join("\r\n") + "\r\n").toLatin1();
    };
    // The file really holds two lines: a count of 3 runs past its end, and cutting 40 bytes leaves
    // the last cells incomplete.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"empty", QByteArray()},
        {"header only", "20240001\r\nA100\r\nAcme\r\n12/18/2026\r\n"},
        {"cut in the lines", good.left(good.size() - 40)},
        {"count not a number", withCount("two")},
        {"count above 100", withCount("101")},
        {"negative count", withCount("-1")},
        {"count past the lines", withCount("3")},
    };
    // The list passes over what follows the head without keeping it, and refuses just
    // the files that cannot be resumed.
    const QString bad = "/OrvaneInvoicer/IncompleteInvoices/bad.txt";
    for (const auto& [what, bytes] : damaged) {
        writeBytes(bad, bytes);
        // Both readers must agree, or the list would offer an invoice that cannot be resumed.
        EXPECT_FALSE(InvoiceFile::read(bad, Kind::Partial)) << what;
        EXPECT_FALSE(InvoiceFile::readListedHead(bad, Kind::Partial)) << what;
    }
    EXPECT_FALSE(InvoiceFile::read("/OrvaneInvoicer/IncompleteInvoices/none.txt", Kind::Partial));
    EXPECT_FALSE(InvoiceFile::readListedHead("/OrvaneInvoicer/IncompleteInvoices/none.txt", Kind::Partial));
    // Two values on one line are still two values: the file reads, and is listed.
    QByteArray joined = good;
    joined.replace("\"Acme Supply\"\r\n\"12 Main St\"", "\"Acme Supply\",\"12 Main St\"");
    // Makes sure the replacement found its text; otherwise the good file would be tested a second
    // time.
    ASSERT_NE(joined, good);
    writeBytes(bad, joined);
    EXPECT_TRUE(InvoiceFile::read(bad, Kind::Partial));
    EXPECT_EQ(InvoiceFile::readListedHead(bad, Kind::Partial),
              (QStringList{"20240007", "A100", "Acme Supply", "12/18/2026"}));
    // bad.txt is damaged again, so that the folder holds one good and one bad file when it is
    // listed.
    writeBytes(bad, withCount("3"));

    writeBytes("/OrvaneInvoicer/IncompleteInvoices/20240007.txt", good);
    const PartialInvoices::Listing listing = PartialInvoices::List();
    EXPECT_EQ(listing.files, QStringList{"20240007.txt"});
    EXPECT_EQ(listing.rows[0], (QStringList{"20240007", "A100", "Acme Supply", "12/18/2026"}));
    EXPECT_EQ(listing.unreadable, QStringList{"bad.txt"});
    // Every file was closed again.
    EXPECT_EQ(prog->files().freeFile(), 1);
}
