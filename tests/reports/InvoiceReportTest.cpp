/*
 * Checks the invoice report from the journal file on disk to the grid on screen and the printed
 * page. Each test writes journal bytes into the program folder, shows the report or the menu, and
 * reads back cells, captions, button states or printed texts. The first fixture prints to a
 * recorder that keeps texts with their positions; the second prints a PDF and measures the words
 * in it. The report opens on the month of the test clock, December 2026, so records dated outside
 * it stay out until a date picker is moved.
 */
#include "invoice/PostingRecords.h"
#include "platform/printer/RecordingPrinter.h"
#include "reports/frmInvoiceReport.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"
#include "shell/frmStartup.h"
#include "printing/PrintingFixture.h"
#include "support/PdfText.h"
#include "support/ProgramFixture.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace orvane;

namespace {

// Currency counts in ten-thousandths, a hundred to the cent: cents(10600) passes 1060000 and shows
// as $106.00.
Currency cents(qint64 c) { return Currency::fromTenThousandths(c * 100); }

// Rebuilds the program on a recording printer, so that the tests can look up what was printed and
// where without a real device.
class InvoiceReport : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The old program is destroyed first; the assignment below would otherwise build the new
        // one while the old one still exists on the same folder.
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        options.printerBackend = RecordingPrinter::backend(printer);
        prog = std::make_unique<Program>(options);
        writeBytes("/OIInventoriedItems.txt", QByteArray(104, ' '));
    }

    // Joins the encoded records with nothing between them, as the journal file holds them.
    static QByteArray journal(const std::vector<JournalRecord>& records)
    {
        QByteArray bytes;
        for (const JournalRecord& r : records)
            bytes += r.encode();
        return bytes;
    }

    // Not owned. It is null until the printer backend sets it, so the tests assert on it after
    // printing and before reading from it.
    RecordingPrinter* printer = nullptr;
};

} // namespace

TEST_F(InvoiceReport, ShowsTheJournalOfTheMonth_WithTotals_AndPrintsIt)
{
    // The test clock stands at 18 Dec 2026: the range is December.
    writeBytes("/InvoiceSalesJournal.txt",
               journal({{"Acme Supply", "A100", "20260001", QDate(2026, 12, 3), cents(10000), cents(600),
                         cents(200), cents(10600)},
                        {"Old Co", "A7", "20250099", QDate(2026, 11, 30), cents(5000), cents(0), cents(0),
                         cents(5000)},
                        {"Bolt & Nut", "B2", "20260002", QDate(2026, 12, 31), cents(2550), cents(153),
                         cents(51), cents(2703)}}));
    frmStartup& menu = prog->frmStartup();
    menu.Show();
    ASSERT_TRUE(menu.optMainMenuSub()(frmStartup::InvoiceReport).isEnabled());
    menu.optMainMenuSub_DblClick(frmStartup::InvoiceReport);
    frmInvoiceReport& report = prog->frmInvoiceReport();
    ASSERT_TRUE(report.isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(report.DTStart().Value(), QDate(2026, 12, 1));
    EXPECT_EQ(report.DTEnd().Value(), QDate(2026, 12, 31));

    FlexGrid& grid = report.fgReport();
    // One heading row, the two December invoices and the totals row; Old Co, dated 30 November,
    // falls one day before the range.
    ASSERT_EQ(grid.Rows(), 1 + 2 + 1);
    const QStringList first = {"12/3/2026", "20260001", "A100", "Acme Supply", "$100.00", "$6.00", "$2.00", "$106.00"};
    for (int c = 0; c < frmInvoiceReport::ColumnCount; ++c)
        EXPECT_EQ(grid.TextMatrix(1, c), first[c]);
    EXPECT_EQ(grid.TextMatrix(2, frmInvoiceReport::InvoiceColumn), "20260002");
    EXPECT_EQ(grid.TextMatrix(3, frmInvoiceReport::DateColumn), "Totals");
    // The totals add the two listed invoices only, in cents: 10000 + 2550 = 12550, 600 + 153 =
    // 753, 200 + 51 = 251 and 10600 + 2703 = 13303.
    EXPECT_EQ(grid.TextMatrix(3, frmInvoiceReport::SubTotalColumn), "$125.50");
    EXPECT_EQ(grid.TextMatrix(3, frmInvoiceReport::TaxesColumn), "$7.53");
    EXPECT_EQ(grid.TextMatrix(3, frmInvoiceReport::DiscountColumn), "$2.51");
    EXPECT_EQ(grid.TextMatrix(3, frmInvoiceReport::GrandTotalColumn), "$133.03");

    // Moving a picker reloads the grid without a button: from 1 November the invoice of Old Co
    // joins the other two. The range is then set back, because the print below is checked for
    // December without Old Co.
    report.DTStart().setValue(QDate(2026, 11, 1));
    EXPECT_EQ(grid.Rows(), 1 + 3 + 1);
    report.DTStart().setValue(QDate(2026, 12, 1));

    prog->data().company().CompanyName = "Orvane Test Shop";
    // The answer to the print dialog is scripted before the click, since the click asks for it at
    // once.
    host.expectPrintDialog(true);
    report.cmdPrint_Click();
    EXPECT_TRUE(host.scriptDone());
    ASSERT_NE(printer, nullptr);
    const QStringList page = printer->textsOnPage(1);
    EXPECT_EQ(page.value(0), "Invoice Report 12/1/2026 to 12/31/2026");
    EXPECT_EQ(page.value(1), "Orvane Test Shop");
    for (const char* text : {"Date", "Customer", "Grand Total", "Acme Supply", "Bolt & Nut", "$106.00",
                             "Totals", "$133.03"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(page.contains("Old Co"));
    // Amounts stand right-aligned in their column: the totals end where the rows end.
    const PrintOp* row = printer->findText("$106.00");
    const PrintOp* total = printer->findText("$133.03");
    ASSERT_TRUE(row && total);
    // Both amounts have seven characters, so equal right ends show as equal left positions.
    EXPECT_DOUBLE_EQ(row->atTwips.x() + 7 * 100, total->atTwips.x() + 7 * 100);
    EXPECT_GT(total->atTwips.y(), row->atTwips.y());

    // The menu button unloads this form and does not merely hide it.
    report.cmdMenu_Click();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(report.isLoaded());
}

TEST_F(InvoiceReport, ALongReportBreaksPages_AndRepeatsTheColumnHeads)
{
    // One invoice for each row, with numbered customers so that every row can be recognised in the
    // print.
    std::vector<JournalRecord> records;
    for (int i = 0; i < 120; ++i)
        records.push_back({QStringLiteral("Customer %1").arg(i), "A1", QString::number(20260001 + i),
                           QDate(2026, 12, 5), cents(100), Currency(), Currency(), cents(100)});
    writeBytes("/InvoiceSalesJournal.txt", journal(records) + QByteArray(40, 'x'));
    frmInvoiceReport& report = prog->frmInvoiceReport();
    report.Show();
    EXPECT_EQ(report.fgReport().Rows(), 1 + 120 + 1);   // the partial record at the end is left out
    host.expectPrintDialog(true);
    report.cmdPrint_Click();
    ASSERT_NE(printer, nullptr);
    const QStringList second = printer->textsOnPage(2);
    ASSERT_FALSE(second.isEmpty());
    // The first text of page two is the first column head, so the report title is not repeated
    // above it.
    EXPECT_EQ(second.first(), "Date");
    // Eight cells a row make 960 texts for the rows alone; a smaller count shows that page one
    // does not hold them all.
    EXPECT_LT(printer->textsOnPage(1).size(), 120 * 8);
    // Customer cells are counted over four pages: a row lost or drawn twice at a page break would
    // move the sum off 120. The pattern asks for a number, so the column head "Customer" does not
    // count.
    int drawn = 0;
    for (int p = 1; p <= 4; ++p)
        drawn += int(printer->textsOnPage(p).filter(QRegularExpression("^Customer \\d+$")).size());
    EXPECT_EQ(drawn, 120);
    EXPECT_EQ(printer->documentsEnded(), 1);
}

TEST_F(InvoiceReport, TheMenuOffersTheRoutineOnlyWhenTheJournalExists)
{
    frmStartup& menu = prog->frmStartup();
    menu.Show();
    EXPECT_FALSE(menu.optMainMenuSub()(frmStartup::InvoiceReport).isEnabled());
    // The entry's state is worked out when the menu is shown, so the menu is hidden and shown
    // again once the file is there. An empty file is enough: its existence counts, not its
    // content.
    menu.Hide();
    writeBytes("/InvoiceSalesJournal.txt", QByteArray());
    menu.Show();
    EXPECT_TRUE(menu.optMainMenuSub()(frmStartup::InvoiceReport).isEnabled());
}

TEST_F(InvoiceReport, OneInvoiceIsCountedAsOne)
{
    writeBytes("/InvoiceSalesJournal.txt",
               journal({{"Acme Supply", "A100", "20260001", QDate(2026, 12, 3), cents(10000), cents(600),
                         cents(200), cents(10600)}}));
    frmInvoiceReport& report = prog->frmInvoiceReport();
    report.Show();
    // With one invoice the totals row is row 2, and its customer cell holds the count, here in the
    // singular.
    EXPECT_EQ(report.fgReport().TextMatrix(2, frmInvoiceReport::CustomerColumn), "1 invoice");
    const Label* count = report.client()->findChild<Label*>("lblCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Caption(), "1 invoice from 12/1/2026 to 12/31/2026");
    // From 5 December the invoice of the 3rd drops out, the totals row moves up to row 1, and zero
    // takes the plural.
    report.DTStart().setValue(QDate(2026, 12, 5));
    EXPECT_EQ(report.fgReport().TextMatrix(1, frmInvoiceReport::CustomerColumn), "0 invoices");
}

namespace {

// The report printed on paper, into a PDF read back as a reader sees it.
class InvoiceReportOnPaper : public test::PrintingFixture {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without the tool reports
        // a skip and not a failure.
        if (test::pdftotext().isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        PrintingFixture::SetUp();
        printOnPaper();
        writeBytes("/OIInventoriedItems.txt", QByteArray(104, ' '));
    }
};

} // namespace

TEST_F(InvoiceReportOnPaper, EveryColumnFitsThePage_EachCellStopsAtItsColumn_InTheSetupsFont)
{
    const QString longName = QStringLiteral("Amalgamated Hardware Company of Springfield");
    // The grand totals do not follow from the other amounts (31010 + 1861 is 32871, not 128380),
    // so an expected $1,283.80 shows that the stored value is printed. The totals row adds them
    // up: 128380 + 273750 = 402130 cents, or $4,021.30.
    QByteArray records = JournalRecord{longName, "A100", "20260001", QDate(2026, 12, 3), cents(31010),
                                       cents(1861), cents(0), cents(128380)}
                             .encode();
    records += JournalRecord{"Bolt & Nut", "B2", "20260002", QDate(2026, 12, 4), cents(250000), cents(15000),
                             cents(0), cents(273750)}
                   .encode();
    writeBytes("/InvoiceSalesJournal.txt", records);
    settings::CompanyInfo& company = prog->data().company();
    company.CompanyName = "Orvane Test Shop";
    company.CompanyAddress1 = "100 Lake Street";
    company.CompanyAddress3 = "Chicago";
    company.CompanyAddress4 = "IL";
    company.CompanyZip = "60601";
    setup().lblFont().setCaption("Times New Roman");

    frmInvoiceReport& report = prog->frmInvoiceReport();
    report.Show();
    const QString path = dir.filePath("report.pdf");
    // Starts as true, so that a dialog callback that never ran would fail the check below.
    bool pagesOffered = true;
    // The callback can still change the request before printing: it notes whether a page range is
    // offered and sends the output to the PDF. It captures by reference, so these locals must live
    // until the click has returned.
    host.expectPrintDialog(true, [&](PrintRequest& request) {
        pagesOffered = request.offerPageRange;
        request.outputFile = path;
    });
    report.cmdPrint_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_FALSE(pagesOffered) << "a page range that would be ignored is not offered";

    const QString text = test::pdfLayoutText(path);
    for (const char* whole : {"Grand Total", "$1,283.80", "$2,737.50", "$4,021.30", "2 invoices",
                              "Chicago, IL. 60601"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(whole))) << whole << "\n" << text.toStdString();
    const QStringList fonts = test::pdfFonts(path);
    // Each font name in the PDF has to contain "Serif", so a single text left in another font
    // fails. An empty list would satisfy the size comparison, hence the second condition.
    EXPECT_TRUE(fonts.filter("Serif").size() == fonts.size() && !fonts.isEmpty()) << fonts.join(' ').toStdString();

    // Nothing passes the printable width (a quarter inch in from the sheet's edge), and
    // no cell runs into the next on the line of the long name.
    const std::vector<test::PdfWord> words = test::pdfWords(path);
    ASSERT_FALSE(words.empty());
    // Stays negative when the name is not found, which the assertion after the loop catches.
    double nameTop = -1;
    for (const test::PdfWord& w : words) {
        // A sheet of 8.5 inches less the quarter inch leaves 8.25; the 0.01 allows for rounding.
        EXPECT_LE(w.right, 8.25 + 0.01) << w.text.toStdString();
        if (w.text == "Amalgamated")
            nameTop = w.top;
    }
    ASSERT_GE(nameTop, 0);
    // Words belong to one line when their tops differ by less than 0.02 inch.
    std::vector<test::PdfWord> line;
    for (const test::PdfWord& w : words)
        if (std::abs(w.top - nameTop) < 0.02)
            line.push_back(w);
    // Neighbours are compared pairwise below, so the words must stand from left to right.
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
    QStringList cells;
    for (std::size_t i = 0; i < line.size(); ++i) {
        cells << line[i].text;
        if (i + 1 < line.size()) {
            EXPECT_LT(line[i].right, line[i + 1].left) << line[i].text.toStdString();
        }
    }
    // The amounts are counted from the end, because the number of words left of the long name
    // depends on where it is cut.
    EXPECT_EQ(cells.mid(cells.size() - 4), (QStringList{"$310.10", "$18.61", "$0.00", "$1,283.80"}))
        << cells.join('|').toStdString();
}
