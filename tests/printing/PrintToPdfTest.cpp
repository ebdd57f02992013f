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

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace orvane::test {
namespace {

QString pdftotext()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// The text of every page of a PDF, in reading order.
QStringList pdfPages(const QString& path)
{
    QProcess run;
    run.start(pdftotext(), {path, QStringLiteral("-")});
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The paper backend, telling how many pages its last document had when it was sent.
class CountingQtPrinter : public QtPrinter {
public:
    explicit CountingQtPrinter(const PrintRequest& request, int& pages)
        : QtPrinter(request), m_pages(pages)
    {
    }

protected:
    void finishDocument() override
    {
        m_pages = page();
        QtPrinter::finishDocument();
    }

private:
    int& m_pages;
};

class PrintToPdfTest : public PrintingFixture {
protected:
    void SetUp() override
    {
        if (pdftotext().isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        PrintingFixture::SetUp();
    }

    // The run again, now printing on paper: the Qt backend.
    void printOnPaper()
    {
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        options.printerBackend = [this](const PrintRequest& request) {
            return std::unique_ptr<Printer>(
                std::make_unique<CountingQtPrinter>(request, pagesSent));
        };
        prog = std::make_unique<Program>(options);
        paper = nullptr;
        setup().Show();
        setup().Hide();
    }

    void chooseFile(const QString& path)
    {
        host.expectPrintDialog(true, [path](PrintRequest& request) { request.outputFile = path; });
        PrinterRoutines::ShowPrinterDialog();
    }

    static void printInvoice(const InvoiceDocument& invoice)
    {
        PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"), 1);
        bool draft = false;
        InvoicePrinting::PrintInvoice(invoice, draft);
    }

    int pagesSent = 0;
};

TEST_F(PrintToPdfTest, AHundredLineInvoice_HasThePagesCounted_EachWithItsHeadingAndRowsInOrder)
{
    // The real font's lines are lower than the recording surface's (1.2 em), so the paper
    // holds more rows a page: the pages to find are those the paper surface counted.
    printOnPaper();
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    chooseFile(path);
    printInvoice(invoiceOf(100));
    const QStringList pages = pdfPages(path);
    EXPECT_GE(pagesSent, 5);
    ASSERT_EQ(pages.size(), pagesSent);

    int nextRow = 1;
    for (int n = 1; n <= pages.size(); ++n) {
        const QString& page = pages[n - 1];
        EXPECT_TRUE(page.contains(QStringLiteral("INVOICE NO: 1001"))) << n;
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(n))) << n;
        EXPECT_TRUE(page.contains(QStringLiteral("Acme Hardware"))) << n;
        // The rows of this page, in order, continuing where the last page stopped.
        qsizetype from = 0;
        for (;;) {
            const QString row = QStringLiteral("Item %1\n").arg(nextRow);
            const qsizetype at = page.indexOf(row, from);
            if (at < 0)
                break;
            from = at + row.size();
            ++nextRow;
        }
    }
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
    const QStringList expected = {dir.filePath(QStringLiteral("Blank Invoice.pdf")),
                                  dir.filePath(QStringLiteral("Blank Invoice (2).pdf")),
                                  dir.filePath(QStringLiteral("Blank Invoice (3).pdf"))};
    EXPECT_EQ(proposed, expected);
    for (const QString& path : expected) {
        const QStringList pages = pdfPages(path);
        ASSERT_EQ(pages.size(), 1) << path.toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("INVOICE"))) << path.toStdString();
    }
}

TEST_F(PrintToPdfTest, NoPrinterQueueAndNoneChosen_TheSampleSaysWhatToDo)
{
    class NoQueue : public QtPrinter {
    public:
        using QtPrinter::QtPrinter;

    protected:
        QString systemDefaultPrinter() const override { return {}; }
    };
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
    InvoiceFile::save(invoice, InvoiceFile::Kind::Completed, QDate(2026, 12, 1));

    frmReprint& window = prog->frmReprint();
    ASSERT_TRUE(prog->frmStartup().ShowWorkWindow(window));
    window.fgReceivables().setRow(1);
    window.fgReceivables_Click();
    const QString path = dir.filePath(QStringLiteral("reprint.pdf"));
    host.expectPrintDialog(true, [path](PrintRequest& request) {
        EXPECT_EQ(QFileInfo(request.proposedFile).fileName(), QStringLiteral("Invoice 1001.pdf"));
        request.outputFile = path;
    });
    window.cmdPrint_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(host.prompts.empty());
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    for (const char* shown : {"INVOICE NO: 1001", "Date 12/1/2026", "Acme Hardware", "Acme Warehouse",
                              "Item 1", "Item 2", "Item 3", "$10.40"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(shown))) << shown;
}

} // namespace
} // namespace orvane::test
