// End to end: invoices printed through the paper backend into PDF files, read back with
// pdftotext.
#include "printing/InvoicePrinting.h"

#include "PrintingFixture.h"
#include "platform/printer/QtPrinter.h"
#include "printing/PrinterRoutines.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"
#include "invoice/InvoiceFile.h"
#include "reports/frmReprint.h"
#include "shell/frmStartup.h"
#include "printing/frmBlanks.h"

#include "support/PdfText.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvane::test {
namespace {

// The paper backend, telling how many pages its last document had when it was sent.
class CountingQtPrinter : public QtPrinter {
public:
    // The counter belongs to the caller and is held by reference, so it must still exist when a
    // document finishes.
    explicit CountingQtPrinter(const PrintRequest& request, int& pages)
        : QtPrinter(request), m_pages(pages)
    {
    }

protected:
    void finishDocument() override
    {
        // Taken before the base class finishes the document, so nothing done there can change the
        // number. A later document overwrites it.
        m_pages = page();
        QtPrinter::finishDocument();
    }

private:
    int& m_pages;
};

// Prints through the Qt backend into the fixture's folder and reads the PDF back as text or as
// placed words. A test installs the paper first, then answers a print dialog with a file name,
// then prints; the checks use the file alone, apart from the page count and the dialogs and
// messages seen by the host.
class PrintToPdfTest : public PrintingFixture {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before the fixture is prepared, and GoogleTest then leaves
        // out the test body.
        if (pdftotext().isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        PrintingFixture::SetUp();
    }

    // Paper that counts the pages it sent.
    void printOnCountingPaper()
    {
        printOnPaper([this](const PrintRequest& request) {
            return std::unique_ptr<Printer>(
                std::make_unique<CountingQtPrinter>(request, pagesSent));
        });
    }

    void chooseFile(const QString& path)
    {
        // The path is captured by value because the callback runs later, when the dialog is shown.
        host.expectPrintDialog(true, [path](PrintRequest& request) { request.outputFile = path; });
        PrinterRoutines::ShowPrinterDialog();
    }

    // Shows no dialog itself: the caller must already have sent the printer to a file.
    static void printInvoice(const InvoiceDocument& invoice)
    {
        PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"), 1);
        bool draft = false;
        InvoicePrinting::PrintInvoice(invoice, draft);
    }

    // Stays 0 until a CountingQtPrinter finishes a document.
    int pagesSent = 0;
};

TEST_F(PrintToPdfTest, AHundredLineInvoice_HasThePagesCounted_EachWithItsHeadingAndRowsInOrder)
{
    // The real font's lines are lower than the recording surface's (1.2 em), so the paper
    // holds more rows a page: the pages to find are those the paper surface counted.
    printOnCountingPaper();
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    chooseFile(path);
    printInvoice(invoiceOf(100));
    const QStringList pages = pdfPages(path);
    // Without this lower bound, a run that sent nothing and left no pages would pass the
    // comparison below, 0 against 0.
    EXPECT_GE(pagesSent, 5);
    ASSERT_EQ(pages.size(), pagesSent);

    // Carried across the pages, so each page has to go on with the row after the last one found.
    int nextRow = 1;
    for (int n = 1; n <= pages.size(); ++n) {
        const QString& page = pages[n - 1];
        EXPECT_TRUE(page.contains(QStringLiteral("INVOICE NO: 1001"))) << n;
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(n))) << n;
        EXPECT_TRUE(page.contains(QStringLiteral("Acme Hardware"))) << n;
        // The rows of this page, in order, continuing where the last page stopped.
        qsizetype from = 0;
        for (;;) {
            // The line end keeps "Item 1" from matching inside "Item 10".
            const QString row = QStringLiteral("Item %1\n").arg(nextRow);
            const qsizetype at = page.indexOf(row, from);
            if (at < 0)
                break;
            // Searching on from the end of the last match makes a row printed out of order count
            // as missing.
            from = at + row.size();
            ++nextRow;
        }
    }
    // 100 rows found leave the counter at 101. If row 37 were missing it would stop at 37, as no
    // later row is looked for.
    EXPECT_EQ(nextRow, 101) << "every row once, in order";
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Sub-Total")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("$10.40")));
}

TEST_F(PrintToPdfTest, PrintSample_OnePageWithTheBusinessName)
{
    printOnPaper();
    prog->data().company().CompanyName = QStringLiteral("Harbor Supply Co");
    const QString path = dir.filePath(QStringLiteral("sample.pdf"));
    // The sample prints where the last print dialog sent the printer.
    chooseFile(path);
    // The click shows no dialog of its own here; the file chosen above is still the printer's
    // target.
    setup().cmdLogo()(5).click();
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Harbor Supply Co")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("INVOICE")));
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(PrintToPdfTest, ThreeBlankInvoices_EachProposedNameAccepted_LeaveThreeFiles)
{
    printOnPaper();
    // The folder printed to last.
    prog->frmStartup().dlgPrint().setOutputFile(dir.filePath(QStringLiteral("earlier.pdf")));
    QStringList proposed;
    for (int copy = 0; copy < 3; ++copy) {
        // Three answers are queued, one for each copy. Each notes the proposed name and accepts
        // it, so the next proposal has to differ from the names already used.
        host.expectPrintDialog(true, [&proposed](PrintRequest& request) {
            proposed << request.proposedFile;
            request.outputFile = request.proposedFile;
        });
    }
    frmBlanks& blanks = prog->frmBlanks();
    blanks.Show();
    blanks.txtInvoices().setText(QStringLiteral("3"));
    blanks.Command1_Click(0);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(host.prompts.empty());
    // The proposals stay in the folder of the earlier output file, and numbering starts with (2)
    // at the second copy.
    const QStringList expected = {dir.filePath(QStringLiteral("Blank Invoice.pdf")),
                                  dir.filePath(QStringLiteral("Blank Invoice (2).pdf")),
                                  dir.filePath(QStringLiteral("Blank Invoice (3).pdf"))};
    EXPECT_EQ(proposed, expected);
    // Three documents of one page each, not one document of three pages.
    for (const QString& path : expected) {
        const QStringList pages = pdfPages(path);
        ASSERT_EQ(pages.size(), 1) << path.toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("INVOICE"))) << path.toStdString();
    }
}

TEST_F(PrintToPdfTest, NoPrinterQueueAndNoneChosen_TheSampleSaysWhatToDo)
{
    // Reports an empty default printer name, so the test does not depend on the queues of the
    // machine it runs on.
    class NoQueue : public QtPrinter {
    public:
        using QtPrinter::QtPrinter;

    protected:
        QString systemDefaultPrinter() const override { return {}; }
    };
    // The backend is handed over in the options when a Program is built, so the fixture's program
    // is replaced by a new one on the same folder and host.
    prog.reset();
    RunOptions options;
    options.programFolder = dir.path();
    options.host = &host;
    options.printerBackend = [](const PrintRequest& request) {
        return std::unique_ptr<Printer>(std::make_unique<NoQueue>(request));
    };
    prog = std::make_unique<Program>(options);
    setup().Show();
    setup().Hide();
    // Queued before the click, which raises the message. The answer closes it, and scriptDone()
    // below proves that it was shown.
    host.expectAnyMessage([](const MessageRequest& shown) {
        EXPECT_EQ(shown.title, QStringLiteral("Print Error"));
        EXPECT_TRUE(shown.prompt.startsWith(QStringLiteral("No printer has been chosen yet")))
            << shown.prompt.toStdString();
        EXPECT_TRUE(shown.prompt.contains(QStringLiteral("\"Print to File (PDF)\"")));
        return MsgAnswer::OK;
    });
    setup().cmdLogo()(5).click();
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PrintToPdfTest, AStoredInvoiceReprintedFromTheMainMenu_HasItsNumberAndLines)
{
    printOnPaper();
    makeFolder(QStringLiteral("/CompletedInvoices"));
    InvoiceDocument invoice = invoiceOf(3);
    invoice.ShipTo = {QStringLiteral("Acme Warehouse"), QStringLiteral("400 Dock Road"), QString(),
                      QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62702")};
    // Saved before the window opens, so that the list has a stored invoice to show.
    InvoiceFile::save(invoice, InvoiceFile::Kind::Completed, QDate(2026, 12, 1));

    frmReprint& window = prog->frmReprint();
    ASSERT_TRUE(prog->frmStartup().ShowWorkWindow(window));
    // Row 0 holds the headings, so row 1 is the first invoice. Setting the row is followed by the
    // click handler, called by hand as a user's click would.
    window.fgReceivables().setRow(1);
    window.fgReceivables_Click();
    const QString path = dir.filePath(QStringLiteral("reprint.pdf"));
    host.expectPrintDialog(true, [path](PrintRequest& request) {
        // The proposed name carries the invoice number; the test then prints to a name of its own.
        EXPECT_EQ(QFileInfo(request.proposedFile).fileName(), QStringLiteral("Invoice 1001.pdf"));
        request.outputFile = path;
    });
    window.cmdPrint_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(host.prompts.empty());
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    // The date is the one given to save(), 12/1/2026, not the host clock's day.
    for (const char* shown : {"INVOICE NO: 1001", "Date 12/1/2026", "Acme Hardware", "Acme Warehouse",
                              "Item 1", "Item 2", "Item 3", "$10.40"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(shown))) << shown;
}

// On the sheet: the printable area starts a quarter inch in, and the form's 8.5 inches run
// across the 8 printable ones.
double sheetX(double formInches) { return 0.25 + formInches * 8.0 / 8.5; }
// Heights are not squeezed like widths: sheetX(1.3) is 0.25 + 1.3 * 8 / 8.5, about 1.47 inches,
// while sheetY(4.25) is simply 4.5.
double sheetY(double inches) { return 0.25 + inches; }

// Compares whole words and keeps their order, so "Longword1" does not also bring in "Longword10".
std::vector<PdfWord> wordsOf(const std::vector<PdfWord>& words, const QString& text)
{
    std::vector<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.text == text)
            found.push_back(w);
    return found;
}

TEST_F(PrintToPdfTest, ShipToInfo_TheReferenceStandsOnce_CentredInItsCell)
{
    printOnPaper();
    InvoiceDocument invoice = invoiceOf(2);
    invoice.PrintShipTo = true;
    invoice.ShipTo = {QStringLiteral("Acme Warehouse"), QStringLiteral("400 Dock Road"), QString(),
                      QStringLiteral("Springfield"), QStringLiteral("IL"), QStringLiteral("62702")};
    invoice.Carrier = QStringLiteral("UPS");
    // Taken from the host's clock, which is why the ship line is expected to read 12/18/2026.
    invoice.ShipDate = host.clock.date();
    const QString path = expectPdf(QStringLiteral("shipped.pdf"));
    PrinterRoutines::ShowPrinterDialog();
    printInvoice(invoice);

    const std::vector<PdfWord> words = pdfWords(path);
    const std::vector<PdfWord> reference = wordsOf(words, QStringLiteral("PO-77"));
    ASSERT_EQ(reference.size(), 1u);
    // The middle of the word is compared, so the check holds whatever width the font gives it;
    // 0.02 inch is the tolerance.
    EXPECT_NEAR((reference[0].left + reference[0].right) / 2, sheetX(1.3), 0.02);
    EXPECT_GT(reference[0].top, sheetY(4.25));
    EXPECT_LT(reference[0].bottom, sheetY(4.5) + 0.02);
    // The carrier and the ship date keep their places on the ship line.
    ASSERT_EQ(wordsOf(words, QStringLiteral("UPS")).size(), 1u);
    EXPECT_NEAR(wordsOf(words, QStringLiteral("UPS"))[0].left, sheetX(2.8), 0.02);
    EXPECT_TRUE(pdfLayoutText(path).contains(QStringLiteral("Shipped On - 12/18/2026")));
}

TEST_F(PrintToPdfTest, ARowThatDoesNotFitWhole_GoesWholeToTheNextPage)
{
    printOnPaper();
    const QString path = expectPdf(QStringLiteral("rows.pdf"));
    PrinterRoutines::ShowPrinterDialog();

    // The rows of one line that the first page holds, in the font the rows print in.
    Printer& surface = prog->printer();
    // Measuring needs the same page setup as printing, and a scale of 12240 units for the form's
    // 8.5 inches, so that heights and widths come out in twips.
    PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"), 1);
    surface.setScaleWidth(12240);
    PrinterRoutines::SetPrintFont(10, true, false);
    const double line = surface.textHeight(QString());
    int perPage = 0;
    // The rows run from 7056 twips (4.9 inches) to 11880 (8.25 inches). The loop stops one short
    // of the lines that fit, and the step after it makes up for that. With a line of 240, 20 lines
    // end at 11856 and 21 would pass the limit: the loop ends at 19 and perPage becomes 20.
    while (7056 + (perPage + 2) * line < 11880)
        ++perPage;
    ++perPage;
    QString description;
    // Adds words until the text wraps to four lines at the width of 4248, whatever the real font
    // measures.
    for (int word = 1; PrinterRoutines::WrappedLines(4248, description).size() < 4; ++word)
        description += QStringLiteral("Longword%1 ").arg(word);
    description = description.trimmed();
    // Checked again because trimming the last blank could have changed the wrapping.
    ASSERT_EQ(PrinterRoutines::WrappedLines(4248, description).size(), 4);

    // Its first line still fits after the other rows; the whole row does not.
    InvoiceDocument invoice = invoiceOf(perPage - 2);
    // With perPage at 20, 18 single-line rows leave room for two lines: enough to start this
    // four-line row, too little to finish it.
    invoice.Lines.push_back({QStringLiteral("9"), description, QStringLiteral("12/18/2026"),
                             QStringLiteral("$1.00"), QStringLiteral("$9.00"), QStringLiteral("True")});
    printInvoice(invoice);

    const std::vector<PdfWord> words = pdfWords(path);
    ASSERT_FALSE(words.empty());
    for (const PdfWord& w : words) {
        if (w.text.startsWith(QStringLiteral("Longword"))) {
            EXPECT_EQ(w.page, 2) << w.text.toStdString();
        }
        // Nothing on the first page runs past the bottom of the rows into the memo cell.
        if (w.page == 1 && w.top > sheetY(4.9) && w.top < sheetY(8.5)) {
            // The filter above takes words that start between the top of the rows and 8.5 inches,
            // so a row running over the 8.25 limit is caught here.
            EXPECT_LT(w.bottom, sheetY(8.25) + 0.02) << w.text.toStdString();
        }
    }
    // PDF words are split at blanks, so only the number of "Item 18" is looked for.
    EXPECT_EQ(wordsOf(words, QStringLiteral("Item %1").arg(perPage - 2).section(' ', 1)).size() > 0, true);
    // Exactly one copy: the row was moved, not begun on the first page and repeated on the second.
    EXPECT_EQ(wordsOf(words, QStringLiteral("Longword1")).size(), 1u);
}

TEST_F(PrintToPdfTest, TheTermsLine_ShowsTheTermsTheInvoiceWasFinalizedWith_AReprintTheSavedOnes)
{
    printOnPaper();
    struct Case {
        const char* saved;     // StatementTerms.txt; null: no file
        const char* finalized;
        const char* printed;
    };
    // The second case saves terms that differ from the finalized ones, so the printed line shows
    // which of the two was used.
    const Case cases[] = {
        {nullptr, "Payment due in Full upon Receipt", "Payment due in Full upon Receipt"},
        {"Payment due in Full within 30 Days", "Discount 2% in 10 days, Net 30 days",
         "Discount 2% in 10 days, Net 30 days"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The file written for the second case stays in the folder, and the reprint at the end
        // depends on it.
        if (c.saved)
            writeBytes("/StatementTerms.txt", QByteArray(c.saved) + "\r\n");
        InvoiceDocument invoice = invoiceOf(2);
        invoice.Terms = QString::fromLatin1(c.finalized);
        // A number in each name keeps the second case from printing over the first one's file.
        const QString path = expectPdf(QStringLiteral("terms%1.pdf").arg(++n));
        PrinterRoutines::ShowPrinterDialog();
        printInvoice(invoice);
        const QString text = pdfLayoutText(path);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.printed))) << c.printed << "\n" << text.toStdString();
        // Without saved terms the string would be empty, and every text contains an empty string,
        // so the check would fail.
        if (c.saved) {
            EXPECT_FALSE(text.contains(QString::fromLatin1(c.saved)));
        }
    }

    // A stored invoice's file holds no terms: its copy prints the saved ones.
    makeFolder(QStringLiteral("/CompletedInvoices"));
    InvoiceFile::save(invoiceOf(3), InvoiceFile::Kind::Completed, QDate(2026, 12, 1));
    frmReprint& window = prog->frmReprint();
    ASSERT_TRUE(prog->frmStartup().ShowWorkWindow(window));
    window.fgReceivables().setRow(1);
    window.fgReceivables_Click();
    // The dialog's answer is queued before the print button's handler, which opens the dialog.
    const QString copy = expectPdf(QStringLiteral("copy.pdf"));
    window.cmdPrint_Click();
    EXPECT_TRUE(host.scriptDone());
    // These are the terms from the file the second case left, not the finalized ones printed in
    // either case.
    EXPECT_TRUE(pdfLayoutText(copy).contains(QStringLiteral("Payment due in Full within 30 Days")));
}

} // namespace
} // namespace orvane::test
