// One invoice from the main menu to its lines, through the real program.
#include "catalogue/CatalogueRecords.h"
#include "customers/CustomerRecord.h"
#include "customers/frmNewCustomer.h"
#include "invoice/PostingRecords.h"
#include "invoice/PrintReadyPanel.h"
#include "invoice/frmInvoice.h"
#include "settings/frmSetup.h"
#include "platform/printer/QtPrinter.h"
#include "platform/values/NumberText.h"
#include "platform/printer/RecordingPrinter.h"
#include "reports/frmReprint.h"
#include "reports/frmSalesReport.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/frmSplash.h"
#include "shell/frmStartup.h"
#include "support/ProgramFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace orvane::test {
namespace {

// The fixture for tests that walk the program as a user does, from the main menu to paper and
// books. SetUp() writes the files of a small business: settings, one labour rate, two stock items
// and one customer. toThreeLines() drives the windows up to a three-line invoice, and
// printingToPdf() swaps in a program with a real printer; a test that needs both must call
// printingToPdf() first.
class InvoiceRoad : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The fixed day shows up in the results: the invoice numbers begin with 2025 and the
        // reference reads "Prepared 6/2/2025".
        host.clock = QDateTime(QDate(2025, 6, 2), QTime(9, 0));
        // These files must be in place before OrvaneMasterModule::Main() runs, which each test
        // calls itself or through toThreeLines().
        writeBytes("/OrvaneInvoicerSettings.txt",
                   "1,0,0,0,0,\"0.0\",\"0\",#TRUE#,#FALSE#,\"$0.00\",\"$0.00\"\r\n");
        writeBytes("/MyBusinessData.txt", "\"Acme\",\"\",\"\",\"\",\"\",\"\",\"555\",\"\",\"\"\r\n");
        writeBytes("/Phone.txt", "#FALSE#\r\n1\r\n");
        // Of the three labour entries the first alone is filled; 1.5 hours of it at $40.00 give
        // the $60.00 line.
        writeBytes("/Labor.txt", "\"Repair\",\"$40.00\"\r\n\"\",\"$0.00\"\r\n\"\",\"$0.00\"\r\n");
        QByteArray items;
        // The prices are in cents. Currency counts ten-thousandths, hence the factor 100: 25 cents
        // become 2500, which is $0.25.
        for (const auto& [name, price] : {std::pair{"Bolt", 25}, std::pair{"Nut", 10}}) {
            InventoryItemRecord r;
            r.Description = QString::fromLatin1(name);
            r.Category = QStringLiteral("Hardware");
            r.Price = Currency::fromTenThousandths(price * 100);
            r.OnHand = 50;
            // The encoded records are joined end to end, with nothing added between them.
            items += r.encode();
        }
        writeBytes("/OIInventoriedItems.txt", items);
        CustomerRecord c;
        c.AccountNumber = QStringLiteral("1001");
        c.AccountName = QStringLiteral("Hill Farm");
        c.Address1 = QStringLiteral("4 Oak Lane");
        c.City = QStringLiteral("Ames");
        // The town and the postal code are each stored twice, in their own field and in an address
        // line, so a change to one needs the other changed as well.
        c.Address3 = QStringLiteral("Ames");
        c.State = QStringLiteral("IA");
        c.PostalCode = QStringLiteral("50010");
        c.Address4 = QStringLiteral("50010");
        c.AccountType = QStringLiteral("Business");
        writeBytes("/CustomerData.txt", c.encode());
    }

    frmInvoice& toThreeLines();
    // A fresh run whose printer is the real one, printing into the PDF the print dialog
    // names; nothing when pdftotext, which reads the PDF back, is not installed.
    std::optional<QString> printingToPdf();
};

std::optional<QString> InvoiceRoad::printingToPdf()
{
    // findExecutable() returns an empty path when the tool is not there; the callers turn the
    // empty result into a skipped test.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return std::nullopt;
    // The old program goes before the new one is made on the same folder and host. Any window
    // reference taken from it is dead after this line, so tests call this before they take one.
    prog.reset();
    RunOptions options;
    options.programFolder = dir.path();
    options.host = &host;
    // Called with each print request; it gives a real QtPrinter for the file named in the request,
    // so the tests that use it read the PDF instead of a recording.
    options.printerBackend = [](const PrintRequest& request) {
        return std::unique_ptr<Printer>(std::make_unique<QtPrinter>(request));
    };
    prog = std::make_unique<Program>(options);
    return pdftotext;
}

// From the main menu through the customer window to two item lines and a labour line.
frmInvoice& InvoiceRoad::toThreeLines()
{
    // The checks here are EXPECT and not ASSERT, because a fatal check can only stand in a
    // function that returns void. A failed step is reported and the walk goes on.
    EXPECT_TRUE(OrvaneMasterModule::Main());
    prog->frmSplash().cmdContinue_Click(0);
    EXPECT_TRUE(prog->frmStartup().isVisible());
    prog->frmStartup().optMainMenuSub_DblClick(frmStartup::CustomerInvoice);
    frmNewCustomer& customers = prog->frmNewCustomer();
    EXPECT_TRUE(customers.isVisible());
    CommandButton& select = customers.cmdCustomer()(1);
    // The caption is compared before the click, so that a button that moved in the array fails
    // here and not several windows later.
    EXPECT_EQ(select.text(), QStringLiteral("Select this &Account and Start  Routine"));
    QTest::mouseClick(&select, Qt::LeftButton);

    frmInvoice& invoice = prog->frmInvoice();
    EXPECT_TRUE(invoice.isVisible());
    EXPECT_EQ(invoice.Caption(), QStringLiteral("Invoice Creation"));
    // SetUp() writes no counter file, so this is the first number for the year of the clock.
    EXPECT_EQ(invoice.txtInvoiceNo().Text(), QStringLiteral("20250001"));
    EXPECT_EQ(invoice.lblCustomer()(6).Caption(), QStringLiteral("Hill Farm"));
    // Typed while the set-up panel is still open; the first test finds this text again as the
    // document's Attention.
    QTest::keyClicks(invoice.txtShipto()(6).editor(), QStringLiteral("Attn: Jo"));
    // Goes on to the creation panel; by then the reference holds the date of the test clock.
    QTest::mouseClick(&invoice.cmdInvoice()(0), Qt::LeftButton);
    EXPECT_EQ(invoice.txtReference().Text(), QStringLiteral("Prepared 6/2/2025"));

    invoice.mnuItems().action()->trigger();
    ComboBox& names = invoice.cboDescription()(1);
    EXPECT_EQ(names.ListCount(), 2) << "the pick list the catalogue window filled";
    const struct {
        const char* typed;
        const char* units;
    } lines[] = {{"Bolt", "4"}, {"Nut", "10"}};
    for (const auto& line : lines) {
        // The list box still shows the item of the round before, so it is emptied before the next
        // name is typed.
        names.setText({});
        QTest::keyClicks(&names, QString::fromLatin1(line.typed));
        // Lets the work that typing left in the event queue finish before the units are entered
        // and the line is posted.
        QCoreApplication::processEvents();
        QTest::keyClicks(invoice.txtUnits().editor(), QString::fromLatin1(line.units));
        QTest::mouseClick(&invoice.cmdPost()(1), Qt::LeftButton);
    }

    invoice.mnuLabor().action()->trigger();
    TextBox& hours = invoice.txtHours()(0);
    // The box is emptied first, so that 1.5 is all it holds.
    hours.setText({});
    QTest::keyClicks(hours.editor(), QStringLiteral("1.5"));
    QTest::mouseClick(&invoice.cmdLabor()(0), Qt::LeftButton);   // Tabulate: leaves the hours
    QTest::mouseClick(&invoice.cmdLabor()(1), Qt::LeftButton);
    // The reference belongs to prog and is good only as long as that program lives.
    return invoice;
}

TEST_F(InvoiceRoad, FromTheCustomerWindowToTwoItemLinesAndALabourLine)
{
    frmInvoice& invoice = toThreeLines();
    // The extensions are quantity times price: 4 x $0.25 = $1.00, 10 x $0.10 = $1.00 and 1.5 x
    // $40.00 = $60.00. Labour comes out untaxed.
    const QStringList expected[] = {
        {"4", "Bolt", "", "$0.25", "$1.00", "True"},   // the settings tax inventoried items
        {"10", "Nut", "", "$0.10", "$1.00", "True"},
        {"1.5 Hrs", "Repair", "", "$40.00", "$60.00", "False"},
    };
    EXPECT_EQ(invoice.LineCount, 3);
    const InvoiceDocument d = invoice.document();
    ASSERT_EQ(d.Lines.size(), 3u);
    // Grid row 0 is the heading, so document line r is compared with grid row r + 1.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(invoice.fgInvoice().TextMatrix(r + 1, c), expected[r][c]) << r + 1 << "," << c;
        EXPECT_EQ(d.Lines[std::size_t(r)].Description, expected[r][1]);
    }
    EXPECT_EQ(d.Attention, QStringLiteral("Attn: Jo"));
    EXPECT_TRUE(invoice.cmdPrint().isEnabled());
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(InvoiceRoad, TwoTaxedLinesAreFinalizedToTheCent_AndPrintingIsOffered)
{
    // This test walks the windows itself instead of using toThreeLines(), because it needs a tax
    // rate and two manual lines and no others.
    ASSERT_TRUE(OrvaneMasterModule::Main());
    prog->frmSplash().cmdContinue_Click(0);
    prog->frmStartup().optMainMenuSub_DblClick(frmStartup::CustomerInvoice);
    QTest::mouseClick(&prog->frmNewCustomer().cmdCustomer()(1), Qt::LeftButton);
    frmInvoice& invoice = prog->frmInvoice();
    ASSERT_TRUE(invoice.isVisible());
    // The 6 per cent rate is in place before any line is posted or finalized.
    prog->frmSetup().cboRate1().setText(QStringLiteral("6"));
    QTest::mouseClick(&invoice.cmdInvoice()(0), Qt::LeftButton);

    for (const char* price : {"12.34", "10"}) {
        // The manual panel is opened from the menu again for each line, as a user would do it.
        invoice.mnuManual().action()->trigger();
        QTest::keyClicks(invoice.txtManual()(0).editor(), QStringLiteral("Part"));
        invoice.txtManual()(1).setText({});
        QTest::keyClicks(invoice.txtManual()(1).editor(), QString::fromLatin1(price));
        // The tax box is set for each line, and the grid's last column shows it as "True".
        invoice.ckManualTax().setValue(1);
        QTest::mouseClick(&invoice.cmdPost()(2), Qt::LeftButton);
    }
    ASSERT_EQ(invoice.LineCount, 2);
    EXPECT_EQ(invoice.fgInvoice().TextMatrix(1, 5), QStringLiteral("True"));

    QTest::mouseClick(&invoice.cmdPrint(), Qt::LeftButton);
    ASSERT_TRUE(invoice.fraPrintReady().isVisible());
    CommandButton& print = invoice.cmdInvoiceContinue();
    // Opening the print-ready panel is not enough: the print button waits for Finalize.
    EXPECT_FALSE(print.isEnabled());
    QTest::mouseClick(&invoice.cmdInvoice()(9), Qt::LeftButton);
    // $12.34 + $10.00 = $22.34; 6 per cent of that is 1.3404, which rounds to $1.34; together
    // $23.68. The odd price is there so that the tax has to be rounded.
    EXPECT_EQ(invoice.txtTotal().Text(), QStringLiteral("$22.34"));
    EXPECT_EQ(invoice.txtTax().Text(), QStringLiteral("$1.34"));
    EXPECT_EQ(invoice.txtGrandTotal().Text(), QStringLiteral("$23.68"));
    EXPECT_TRUE(print.isEnabled());
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(InvoiceRoad, PrintedAndConfirmed_TheInvoiceIsPostedAndTheNextNumberOffered)
{
    frmInvoice& invoice = toThreeLines();
    QTest::mouseClick(&invoice.cmdPrint(), Qt::LeftButton);
    ASSERT_TRUE(invoice.fraPrintReady().Visible());
    // "&Finalize Invoice" as the print-ready panel works it out.
    PrintReadyPanel panel;
    // Finalizing works on a copy of the document, which is then given back to the window. The
    // window's own Finalize button is not pressed here, so the print button has to be set from the
    // panel's readiness by hand.
    InvoiceDocument finalized = invoice.document();
    // The rate is 5 per cent and applies to the two taxed item lines, $2.00 together, so the tax
    // is $0.10 and the grand total $62.10.
    panel.finalize(finalized, LiveTaxSettings{QStringLiteral("5"), QStringLiteral("0"), 0, {}, {}});
    invoice.setDocument(finalized);
    invoice.cmdInvoiceContinue().setEnabled(panel.Ready.PrintEnabled);
    ASSERT_TRUE(invoice.cmdInvoiceContinue().isEnabled());

    // Both answers are queued before the click, in the order the program asks: first the print
    // dialog, then whether the print came out well. The invoice is posted on that Yes.
    host.expectPrintDialog(true);
    host.expectMessage(QStringLiteral("Was the Invoice Printed Correctly"), QStringLiteral("Printing Confirmation"),
                       MsgButtons::YesNo, MsgAnswer::Yes);
    QTest::mouseClick(&invoice.cmdInvoiceContinue(), Qt::LeftButton);
    EXPECT_TRUE(host.scriptDone());

    // The program of the fixture prints into a RecordingPrinter. With any other printer this cast
    // throws and the test fails here.
    auto& paper = dynamic_cast<RecordingPrinter&>(prog->printer());
    EXPECT_EQ(paper.documentsEnded(), 1);
    EXPECT_NE(paper.findText(QStringLiteral("INVOICE")), nullptr);
    EXPECT_NE(paper.findText(QStringLiteral("Repair")), nullptr);

    // Posting writes the sold items, the journal, the tax records, the account's ledger and a
    // second copy of the ledger under Backup.
    for (const char* file : {"/SoldItems.txt", "/InvoiceSalesJournal.txt", "/TaxRecords.txt",
                             "/OIActiveAccounts/1001.txt", "/Backup/OIActiveAccounts/1001.txt"})
        EXPECT_TRUE(exists(QString::fromLatin1(file))) << file;
    // Each sold item takes 90 bytes. The labour line is no stock item and adds no record.
    EXPECT_EQ(readBytes("/SoldItems.txt").size(), 2 * 90) << "Bolt and Nut";
    // Splitting at the line feed leaves the carriage return on each piece, which is why one
    // character is chopped from the cells below and why the totals line ends in \r.
    const QList<QByteArray> completed = readBytes("/CompletedInvoices/20250001.txt").split('\n');
    ASSERT_EQ(completed.size(), 25 + 6 * 3 + 1);   // 43 lines; the last CR LF leaves an empty piece
    QStringList cells;
    // The first 24 pieces are the head. The cells of 3 lines with 6 cells each fill indexes 24 to
    // 41, and the totals line follows at 42.
    for (int line = 24; line < 24 + 18; ++line)
        cells << QString::fromLatin1(completed[line]).chopped(1);
    EXPECT_EQ(cells, (QStringList{"4", "Bolt", "", "$0.25", "$1.00", "True", "10", "Nut", "", "$0.10",
                                  "$1.00", "True", "1.5 Hrs", "Repair", "", "$40.00", "$60.00", "False"}));
    // The sum of the lines, the two taxes around the 5 per cent of $2.00, and the grand total:
    // $62.00 + $0.10 + $0.00 = $62.10. The add-ons after it are zero.
    EXPECT_EQ(completed[42], "\"$62.00\",\"$0.10\",\"$0.00\",\"$62.10\",\"$0.00\",\"$0.00\",\"$0.00\"\r");

    // The counter moves on once the invoice is posted, so the next one cannot take the same
    // number.
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20250002\r\n");
    EXPECT_FALSE(invoice.isVisible());
    EXPECT_TRUE(prog->frmStartup().isVisible());
    // Now that a completed invoice exists, the menu has to offer the completed invoices.
    EXPECT_TRUE(prog->frmStartup().optMainMenuSub()(frmStartup::CompletedInvoices).isEnabled());
}

// The text pdftotext finds in a printed file.
QString pdfText(const QString& pdftotext, const QString& path)
{
    QProcess run;
    // "-layout" keeps the columns of the page side by side, which the patterns for label and
    // amount rely on, and "-" sends the text to standard output instead of a file.
    run.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits at most 30 seconds. If the tool fails to start or to end in time, this check reports
    // it and the text may be empty or cut short.
    EXPECT_TRUE(run.waitForFinished(30000));
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Two invoices printed on paper (a PDF) and posted, then reprinted from the completed
// invoices and reported in the item sales report: what posting writes is what the two
// reports read.
TEST_F(InvoiceRoad, TwoPostedInvoices_AreReprintedAndReportedOnPaper)
{
    // Has to come first, since it replaces the program whose windows the rest of the test uses.
    const std::optional<QString> pdf = printingToPdf();
    if (!pdf)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString& pdftotext = *pdf;

    // Takes an invoice with its lines in place through the print panel, Finalize, the dialog and
    // the confirmation, and ends at the main menu, ready for the next one.
    const auto printAndPost = [&](frmInvoice& invoice, const QString& pdf) {
        QTest::mouseClick(&invoice.cmdPrint(), Qt::LeftButton);
        QTest::mouseClick(&invoice.cmdInvoice()(9), Qt::LeftButton);
        ASSERT_TRUE(invoice.cmdInvoiceContinue().isEnabled());
        // The callback does what a person does in the dialog, naming the output file. It keeps its
        // own copy of the path, as it runs later, during the click.
        host.expectPrintDialog(true, [pdf](PrintRequest& request) { request.outputFile = pdf; });
        host.expectMessage(QStringLiteral("Was the Invoice Printed Correctly"), QStringLiteral("Printing Confirmation"),
                           MsgButtons::YesNo, MsgAnswer::Yes);
        QTest::mouseClick(&invoice.cmdInvoiceContinue(), Qt::LeftButton);
        ASSERT_TRUE(host.scriptDone());
        EXPECT_TRUE(prog->frmStartup().isVisible());
    };
    printAndPost(toThreeLines(), dir.filePath(QStringLiteral("first.pdf")));

    // The second: four more bolts.
    prog->frmStartup().optMainMenuSub_DblClick(frmStartup::CustomerInvoice);
    QTest::mouseClick(&prog->frmNewCustomer().cmdCustomer()(1), Qt::LeftButton);
    frmInvoice& invoice = prog->frmInvoice();
    // The second number shows that posting the first invoice moved the counter within the same
    // run.
    ASSERT_EQ(invoice.txtInvoiceNo().Text(), QStringLiteral("20250002"));
    QTest::mouseClick(&invoice.cmdInvoice()(0), Qt::LeftButton);
    invoice.mnuItems().action()->trigger();
    invoice.cboDescription()(1).setText({});
    QTest::keyClicks(&invoice.cboDescription()(1), QStringLiteral("Bolt"));
    // As in toThreeLines(), queued work is let through between typing the name and entering the
    // units.
    QCoreApplication::processEvents();
    QTest::keyClicks(invoice.txtUnits().editor(), QStringLiteral("4"));
    QTest::mouseClick(&invoice.cmdPost()(1), Qt::LeftButton);
    ASSERT_EQ(invoice.LineCount, 1);
    printAndPost(invoice, dir.filePath(QStringLiteral("second.pdf")));
    // Only the second PDF is read here; the first invoice is checked through its reprint.
    const QString printed = pdfText(pdftotext, dir.filePath(QStringLiteral("second.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("20250002"))) << printed.toStdString();

    // The first invoice reprinted from the completed invoices.
    frmStartup& menu = prog->frmStartup();
    menu.optMainMenuSub_DblClick(frmStartup::CompletedInvoices);
    frmReprint& reprint = prog->frmReprint();
    ASSERT_TRUE(reprint.isVisible());
    ASSERT_EQ(reprint.fgReceivables().Rows(), 3) << "a heading and two invoices";
    int row = 1;
    // The search does not take the order of the list for granted. It ends at row 3, past the last
    // invoice, if the number is not there.
    while (row < 3 && !reprint.fgReceivables().TextMatrix(row, 0).contains(QStringLiteral("20250001")))
        ++row;
    // The row is selected before the click handler is called, because the handler is given no row
    // of its own.
    reprint.fgReceivables().setRow(row);
    reprint.fgReceivables_Click();
    const QString copy = dir.filePath(QStringLiteral("reprint.pdf"));
    host.expectPrintDialog(true, [copy](PrintRequest& request) { request.outputFile = copy; });
    reprint.cmdPrint_Click();
    ASSERT_TRUE(host.scriptDone());
    const QString reprinted = pdfText(pdftotext, copy);
    // One value from each part of the invoice: its number, the customer, all three lines and the
    // labour amount. They can only come from what posting saved.
    for (const char* shown : {"20250001", "Hill Farm", "Bolt", "Nut", "Repair", "$60.00"})
        EXPECT_TRUE(reprinted.contains(QString::fromLatin1(shown))) << shown << "\n" << reprinted.toStdString();
    // The reprint window is closed and the menu shown again before the next choice is made from
    // it.
    reprint.Unload();

    // The item sales report for all time: both invoices' items, and their totals.
    menu.Show();
    menu.optMainMenuSub_DblClick(frmStartup::ItemSalesReport);
    frmSalesReport& report = prog->frmSalesReport();
    ASSERT_TRUE(report.isVisible());
    // The items are selected first; the period chosen next then fills the list and the totals.
    report.cmdSales_Click(frmSalesReport::SelectAll);
    report.cmdIncome_Click(frmSalesReport::Eternity);
    EXPECT_EQ(report.fgSalesItems().Rows(), 1 + 3 + 1) << "Bolt twice and Nut once, and the empty last row";
    QStringList totals;
    // Starts at row 1 to pass over the heading, and joins each item with its amount so that one
    // comparison covers names, amounts and order.
    for (int r = 1; r < report.fgTotals().Rows(); ++r)
        totals << report.fgTotals().TextMatrix(r, 0) + QLatin1Char('=') + report.fgTotals().TextMatrix(r, 1);
    // The 8 bolts are 4 from each invoice; the 10 nuts all come from the first.
    EXPECT_EQ(totals, (QStringList{"Bolt=8", "Nut=10"}));
    const QString sales = dir.filePath(QStringLiteral("sales.pdf"));
    host.expectPrintDialog(true, [sales](PrintRequest& request) { request.outputFile = sales; });
    report.cmdSales_Click(frmSalesReport::PrintReport);
    ASSERT_TRUE(host.scriptDone());
    const QString listed = pdfText(pdftotext, sales);
    for (const char* shown : {"Item Sales Report", "20250001", "20250002", "Total Items Sold (This Date Range)"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(shown))) << shown << "\n" << listed.toStdString();
    // The amount must have white space before it and end its line, so neither 18 nor 80 would pass
    // for 8.
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("Bolt\\s+8\\s*\\n")))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QRegularExpression(QStringLiteral("Nut\\s+10\\s*\\n")))) << listed.toStdString();
}

// A finalized invoice that gets one more line cannot be printed until it is finalized
// again, and a total cannot be typed over: the TOTAL on paper, the completed file, the
// journal and the ledger all hold the grand total that the last finalize worked out.
TEST_F(InvoiceRoad, ALineAddedAfterFinalize_NeedsAnotherFinalize_AndPaperAndBooksAgree)
{
    // The program is replaced before any window reference is taken from it.
    const std::optional<QString> pdftotext = printingToPdf();
    if (!pdftotext)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    frmInvoice& invoice = toThreeLines();
    CommandButton& print = invoice.cmdInvoiceContinue();
    QTest::mouseClick(&invoice.cmdPrint(), Qt::LeftButton);
    QTest::mouseClick(&invoice.cmdInvoice()(9), Qt::LeftButton);
    ASSERT_TRUE(print.isEnabled());
    // The total of the three lines, kept to show that the box does not change before the next
    // Finalize.
    const QString first = invoice.txtGrandTotal().Text();

    // Back to the creation panel for a $90.00 line, and on to the print-ready panel again.
    invoice.mnuCreate().action()->trigger();
    invoice.mnuManual().action()->trigger();
    QTest::keyClicks(invoice.txtManual()(0).editor(), QStringLiteral("Gate"));
    invoice.txtManual()(1).setText({});
    QTest::keyClicks(invoice.txtManual()(1).editor(), QStringLiteral("90"));
    QTest::mouseClick(&invoice.cmdPost()(2), Qt::LeftButton);
    ASSERT_EQ(invoice.LineCount, 4);
    // Posting the line takes the button away at once, before the print-ready panel is opened
    // again.
    EXPECT_FALSE(print.isEnabled());
    QTest::mouseClick(&invoice.cmdPrint(), Qt::LeftButton);
    EXPECT_FALSE(print.isEnabled()) << "the TOTAL shown is still the one of three lines";
    EXPECT_EQ(invoice.txtGrandTotal().Text(), first);
    // Keys sent to a finalized total must leave it alone, both here, while it is out of date, and
    // after the second Finalize below.
    QTest::keyClicks(invoice.txtGrandTotal().editor(), QStringLiteral("9.99"));
    EXPECT_EQ(invoice.txtGrandTotal().Text(), first);

    QTest::mouseClick(&invoice.cmdInvoice()(9), Qt::LeftButton);
    ASSERT_TRUE(print.isEnabled());
    const QString total = invoice.txtGrandTotal().Text();
    // The amounts are taken from the window now, because paper, journal, ledger and completed file
    // are all compared with them after posting.
    const Currency grandTotal = invoice.GrandTotal;
    const Currency subTotal = invoice.Total;
    EXPECT_EQ(total, formatCurrency(grandTotal));
    // Currency counts ten-thousandths of a dollar, so $152.00 is 1520000.
    EXPECT_EQ(subTotal, Currency::fromTenThousandths(1520000)) << "$62.00 and $90.00";
    // 9.99 is typed once more just before printing; the paper is searched for it further down.
    QTest::keyClicks(invoice.txtGrandTotal().editor(), QStringLiteral("9.99"));

    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    host.expectPrintDialog(true, [pdf](PrintRequest& request) { request.outputFile = pdf; });
    host.expectMessage(QStringLiteral("Was the Invoice Printed Correctly"), QStringLiteral("Printing Confirmation"),
                       MsgButtons::YesNo, MsgAnswer::Yes);
    QTest::mouseClick(&print, Qt::LeftButton);
    ASSERT_TRUE(host.scriptDone());

    const QString printed = pdfText(*pdftotext, pdf);
    // The label must start its line or follow white space, so that a word merely ending in "Total"
    // does not match. The amount is escaped because "$" and "." have a meaning of their own in a
    // pattern.
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("(^|\\s)Total\\s+")
                                                    + QRegularExpression::escape(total))))
        << total.toStdString() << "\n" << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("9.99"))) << printed.toStdString();

    const std::vector<JournalRecord> journal = ReadSalesJournal();
    // The test stops if there is not exactly one record, since the next lines read the first.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].GrandTotal, grandTotal);
    EXPECT_EQ(journal[0].Total, subTotal);
    const QByteArray ledger = readBytes("/OIActiveAccounts/1001.txt");
    // Ledger entries have a fixed length, so the size tells how many there are, and the last
    // Length bytes are the charge that posting added.
    ASSERT_EQ(ledger.size(), 2 * AccountEntryRecord::Length) << "the opening entry and the charge";
    // The amount is kept as text in a fixed field, so the blanks around it are trimmed before it
    // is compared.
    EXPECT_EQ(AccountEntryRecord::decode(ledger.right(AccountEntryRecord::Length)).Amount.trimmed(),
              plainAmountText(grandTotal));
    const QList<QByteArray> completed = readBytes("/CompletedInvoices/20250001.txt").split('\n');
    // Makes sure that index 4 and the last but one piece exist before they are read.
    ASSERT_GT(completed.size(), 5);
    // The grand total stands on the fifth line of the head as well as in the totals at the end,
    // and both must agree.
    EXPECT_EQ(QString::fromLatin1(completed[4]).chopped(1), total);
    // The last piece is empty because the file ends in a line feed, so the totals are in the one
    // before it. Quotes and commas are part of the search, so a whole field has to match.
    EXPECT_TRUE(completed[completed.size() - 2].contains(",\"" + total.toLatin1() + "\","))
        << completed[completed.size() - 2].toStdString();
}

// A file is a document the user keeps: an invoice printed into a file through the dialog
// stays as it is when a draft and the setup window's sample follow without a dialog;
// each goes into a new file beside it, named after what it holds, and says so.
TEST_F(InvoiceRoad, ADraftAndTheSampleAfterAnInvoicePrintedToAFile_KeepThatFile)
{
    const std::optional<QString> found = printingToPdf();
    if (!found)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdftotext = *found;

    frmInvoice& invoice = toThreeLines();
    QTest::mouseClick(&invoice.cmdPrint(), Qt::LeftButton);
    QTest::mouseClick(&invoice.cmdInvoice()(9), Qt::LeftButton);
    const QString kept = dir.filePath(QStringLiteral("invoice-20250001.pdf"));
    host.expectPrintDialog(true, [kept](PrintRequest& request) {
        // The dialog proposes a name made from the invoice number. The test chooses a different
        // one, so the kept file is the user's own choice and not a name the program would arrive
        // at again.
        EXPECT_EQ(QFileInfo(request.proposedFile).fileName(), QStringLiteral("Invoice 20250001.pdf"));
        request.outputFile = kept;
    });
    host.expectMessage(QStringLiteral("Was the Invoice Printed Correctly"), QStringLiteral("Printing Confirmation"),
                       MsgButtons::YesNo, MsgAnswer::Yes);
    QTest::mouseClick(&invoice.cmdInvoiceContinue(), Qt::LeftButton);
    ASSERT_TRUE(host.scriptDone());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    // The bytes are kept as they are now, to be compared after the draft and the sample have been
    // printed. The file is closed so that nothing holds it open meanwhile.
    const QByteArray invoiceBytes = keptFile.readAll();
    keptFile.close();
    // Shows that the kept file really is the first invoice, so that finding it unchanged later
    // means something.
    ASSERT_TRUE(pdfText(pdftotext, kept).contains(QStringLiteral("20250001")));

    // The next invoice, saved for later with a draft: no dialog.
    prog->frmStartup().optMainMenuSub_DblClick(frmStartup::CustomerInvoice);
    QTest::mouseClick(&prog->frmNewCustomer().cmdCustomer()(1), Qt::LeftButton);
    // The same window object serves the second invoice, so the reference from toThreeLines() is
    // used again.
    ASSERT_EQ(invoice.txtInvoiceNo().Text(), QStringLiteral("20250002"));
    QTest::mouseClick(&invoice.cmdInvoice()(0), Qt::LeftButton);
    invoice.mnuItems().action()->trigger();
    invoice.cboDescription()(1).setText({});
    QTest::keyClicks(&invoice.cboDescription()(1), QStringLiteral("Nut"));
    QCoreApplication::processEvents();
    QTest::keyClicks(invoice.txtUnits().editor(), QStringLiteral("7"));
    QTest::mouseClick(&invoice.cmdPost()(1), Qt::LeftButton);
    ASSERT_EQ(invoice.LineCount, 1);
    // The draft is expected in the folder of the kept invoice, under a name with its own number.
    const QString draft = dir.filePath(QStringLiteral("Draft Invoice 20250002.pdf"));
    // Queues one notice that must carry the given title and end in a line with the full path. The
    // inner callback copies the path because it runs after this function has returned.
    const auto toldOf = [this](const QString& file) {
        host.expectAnyMessage([file](const MessageRequest& shown) {
            EXPECT_EQ(shown.title, QStringLiteral("Printed to File"));
            EXPECT_TRUE(shown.prompt.endsWith(QStringLiteral(":\r\n") + file)) << shown.prompt.toStdString();
            return MsgAnswer::OK;
        });
    };
    // Three messages follow one click, and they are queued in the order they appear: the question
    // about saving, the offer of a draft, and the notice of where the draft went. No print dialog
    // is queued, as none is expected.
    host.expectAnyMessage([](const MessageRequest& shown) {
        EXPECT_EQ(shown.title, QStringLiteral("Save Partial Invoice"));
        return MsgAnswer::Yes;
    });
    host.expectMessage(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                       MsgButtons::YesNo, MsgAnswer::Yes);
    toldOf(draft);
    QTest::mouseClick(&invoice.cmdSave(), Qt::LeftButton);
    ASSERT_TRUE(host.scriptDone());
    // Saving for later writes the partial invoice under its number, apart from the printed draft.
    EXPECT_TRUE(exists(QStringLiteral("/OrvaneInvoicer/IncompleteInvoices/20250002.txt")));

    // The sample from the setup window's Logo page: no dialog either.
    prog->data().company().CompanyName = QStringLiteral("Acme Supply");
    const QString sample = dir.filePath(QStringLiteral("Sample.pdf"));
    toldOf(sample);
    prog->frmSetup().cmdLogo()(5).click();
    ASSERT_TRUE(host.scriptDone());

    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    // Compared byte for byte: even the same invoice printed again, or pages added to the file,
    // would show as a difference.
    EXPECT_EQ(keptFile.readAll(), invoiceBytes) << "the invoice's file is as it was";
    const QString drafted = pdfText(pdftotext, draft);
    for (const char* shown : {"DRAFT INVOICE", "20250002", "Hill Farm", "Nut"})
        EXPECT_TRUE(drafted.contains(QString::fromLatin1(shown))) << shown << "\n" << drafted.toStdString();
    // The first invoice's number must not be on the draft, which shows that it is a new document
    // and not a continuation of the last one.
    EXPECT_FALSE(drafted.contains(QStringLiteral("20250001")));
    const QString sampled = pdfText(pdftotext, sample);
    for (const char* shown : {"INVOICE", "Acme Supply"})
        EXPECT_TRUE(sampled.contains(QString::fromLatin1(shown))) << shown << "\n" << sampled.toStdString();
    // The sample follows a draft in the same run, so this makes sure that the draft heading is not
    // carried over.
    EXPECT_FALSE(sampled.contains(QStringLiteral("DRAFT")));
}

} // namespace
} // namespace orvane::test
