/*
 * Checks the printed item sales report: its page layout, page breaks, totals section and the state
 * of the print button afterwards. The tests write sold-item records, tick products, load a date
 * range and then click "Print Report" with the answer to the print dialog already scripted. Most
 * of them print to a recorder and compare text positions in twips, 1440 to the inch. The others
 * print a PDF and read it back through the poppler tools, and are skipped where a tool they need
 * is not installed.
 */
#include "SalesReportFixture.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"

#include "platform/printer/QtPrinter.h"
#include "printing/InvoicePrinting.h"
#include "printing/PrinterRoutines.h"
#include "shell/frmStartup.h"
#include "support/PdfText.h"

#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include <QProcess>
#include <QStandardPaths>

namespace orvane::test {
namespace {

// Right end of the units column in twips: 9360 / 1440 = 6.5 inches.
constexpr double UnitsRight = 9360;

// Adds loading, printing and measuring helpers to the catalogue fixture; positions are read from
// the recorded print operations.
class SalesReportPrinting : public SalesReportFixture {
protected:
    // n sales of Widget on the first day of December, each its own invoice.
    void loadSales(int n)
    {
        std::vector<SoldItemRecord> records;
        // Invoice numbers count up from 5000, so a single sale can be found in the print by its
        // number.
        for (int i = 0; i < n; ++i)
            records.push_back(sale("Widget", QDate(2026, 12, 1), QByteArray::number(5000 + i).constData(), 2));
        writeSales(records);
        prog->data().company().CompanyName = QStringLiteral("Orvane Test Shop");
        report().Show();
        // Widget stands in both catalogues, so this ticks two entries and each sale is listed
        // twice.
        tick("Widget");
        loadRange(QDate(2026, 12, 1), QDate(2026, 12, 18));
    }

    // Prints with the dialog accepted. The expectation must be queued before the click, and
    // scriptDone confirms that the dialog was really asked for.
    void print()
    {
        host.expectPrintDialog(true);
        report().cmdSales_Click(frmSalesReport::PrintReport);
        EXPECT_TRUE(host.scriptDone());
    }

    // The highest page number among the recorded operations, or 0 when nothing was printed.
    int pages() const
    {
        int last = 0;
        for (const PrintOp& op : paper->ops())
            last = std::max(last, op.page);
        return last;
    }

    // Takes each character as half the font size wide, which is 10 twips for each point. "Units
    // Sold" has ten characters at 10 pt and so is 1000 twips wide: it must start at 8360 to end at
    // 9360.
    static double rightEdge(const PrintOp& op) { return op.atTwips.x() + op.text.size() * op.fontSize * 10; }
};

TEST_F(SalesReportPrinting, EveryPageRepeatsTheHeader_AndTheUnitsEndAtSixAndAHalfInches)
{
    loadSales(50);   // listed twice: 100 sale lines
    ASSERT_EQ(report().fgSalesItems().Rows(), 1 + 100 + 1);
    print();
    EXPECT_EQ(paper->documentsEnded(), 1);
    EXPECT_FALSE(report().cmdSales()(frmSalesReport::PrintReport).isEnabled());
    // Between 2.5 inches and the sheet's end at 15840 twips there is room for at most 51 lines of
    // 240 twips, so the 100 sale lines fill nearly two pages and the totals go on to a third.
    ASSERT_GE(pages(), 3);
    // The last page is checked like the others, so the header and the sale column heads are also
    // repeated on the page that holds the totals.
    for (int page = 1; page <= pages(); ++page) {
        const QStringList texts = paper->textsOnPage(page);
        for (const char* head : {"Item Sales Report", "12/18/2026", "Orvane Test Shop",
                                 "Report Date Range: 12/1/2026 to 12/18/2026", "Item Sales by Invoice",
                                 "Inventoried Item Name", "Invoice Date", "Invoice No.", "Units Sold"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(head))) << head << " on page " << page;
    }
    const PrintOp& title = text("Item Sales Report");
    EXPECT_EQ(title.fontSize, 14);
    EXPECT_TRUE(title.bold);
    // Centred on a sheet 12240 twips wide: 17 characters at 140 twips make 2380, which leaves a
    // left edge of 4930.
    EXPECT_NEAR(title.atTwips.x(), (12240 - 17 * 140) / 2.0, 0.5);
    expectAt(text("12/18/2026"), 7 * 1440, 0.75 * 1440);
    expectAt(text("Item Sales by Invoice"), 1440, 2 * 1440);
    EXPECT_EQ(text("Units Sold").fontSize, 10);
    EXPECT_TRUE(text("Units Sold").bold);
    EXPECT_NEAR(rightEdge(text("Units Sold")), UnitsRight, 0.5);

    // The sale lines: the first at (1.0, 2.5) inches, in columns, 10 pt regular, every
    // units value ending at 9360; none passes the bottom of its page.
    const PrintOp& first = text("5000");
    expectAt(text("Widget"), 1440, 2.5 * 1440);
    expectAt(first, 4.5 * 1440, 2.5 * 1440);
    EXPECT_FALSE(first.bold);
    int units = 0;
    // Units cells are found by their exact text "2", so the total "200" is not counted among them;
    // 50 sales listed twice give 100 cells. Each line needs its full 240 twips above the sheet's
    // end, with half a twip for rounding.
    for (const PrintOp* op : paper->texts()) {
        if (op->text == "2") {
            ++units;
            EXPECT_NEAR(rightEdge(*op), UnitsRight, 0.5);
            EXPECT_LT(op->atTwips.y() + 240, 15840 + 0.5);
        }
    }
    EXPECT_EQ(units, 100);
    // 50 sales of 2 units, each listed twice, make 200.
    const PrintOp& total = text("200");
    EXPECT_NEAR(rightEdge(total), UnitsRight, 0.5);
    EXPECT_EQ(total.page, pages());
    EXPECT_EQ(text("Total Items Sold (This Date Range)").fontSize, 12);
}

TEST_F(SalesReportPrinting, TotalsHeadingsAtTheBottomOfAPageGoOnTheNext)
{
    // 49 sale lines and the trailing empty row fill the first page to its last line.
    std::vector<SoldItemRecord> records;
    // Bolt is in one catalogue only, so each record gives one line here.
    for (int i = 0; i < 49; ++i)
        records.push_back(sale("Bolt", QDate(2026, 12, 2), "7000", 1));
    writeSales(records);
    report().Show();
    tick("Bolt");
    loadRange(QDate(2026, 12, 1), QDate(2026, 12, 18));
    print();
    ASSERT_EQ(pages(), 2);
    const PrintOp& heading = text("Total Items Sold (This Date Range)");
    // The 50 rows end at 3600 + 50 * 240 = 15600 twips, and the empty line before the totals
    // brings that to 15840, the end of the sheet. The heading therefore has to move to page two,
    // below a repeated header.
    EXPECT_EQ(heading.page, 2);
    EXPECT_EQ(paper->textsOnPage(2).first(), "Item Sales Report");
    EXPECT_EQ(text("49").page, 2);
    EXPECT_GT(heading.atTwips.y(), 2.5 * 1440);
}

TEST_F(SalesReportPrinting, AnEmptyGridPrintsTheHeader_AnEmptyLine_AndTheTotalsHeadings)
{
    loadSales(1);
    // The load before the reset is what enabled the button; without it there would be no way to
    // print the emptied grids.
    report().cmdSales_Click(frmSalesReport::ResetAll);   // "Print Report" stays enabled
    print();
    EXPECT_EQ(pages(), 1);
    // The sales grid's one empty row, then the empty line before the totals.
    const PrintOp& heading = text("Total Items Sold (This Date Range)");
    // The sale lines start at 3600 twips, so after two lines of 240 the heading stands at 4080.
    expectAt(heading, 1440, 2.5 * 1440 + 240 + 240);
    // The heading is 12 pt, with lines of 288 twips against 240 for the 10 pt sale lines. "Item
    // Name" is two such lines lower, at 4080 + 576 = 4656, and being the last text it shows that
    // no totals row follows.
    expectAt(text("Item Name"), 1440, heading.at.y() + 2 * 288);
    EXPECT_EQ(paper->textsOnPage(1).last(), "Item Name");
    EXPECT_EQ(paper->findText("Widget"), nullptr);
}

TEST_F(SalesReportPrinting, CancelPrintsNothing_AndAFailingPrinterSaysSo_BothLeavingTheButtonEnabled)
{
    loadSales(1);
    // A dialog answered with false stands for Cancel: no text is printed, no message appears and
    // the button stays usable.
    host.expectPrintDialog(false);
    report().cmdSales_Click(frmSalesReport::PrintReport);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(paper->texts().empty());
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(report().cmdSales()(frmSalesReport::PrintReport).isEnabled());

    // The recorder now breaks off on page one. The failed job must not count as an ended document,
    // and the button stays enabled for another try, whereas a successful print disables it.
    paper->failOnPage(1);
    host.expectPrintDialog(true);
    host.expectMessage("A Print Error has occurred", "Print Error");
    report().cmdSales_Click(frmSalesReport::PrintReport);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(paper->documentsEnded(), 0);
    EXPECT_TRUE(report().cmdSales()(frmSalesReport::PrintReport).isEnabled());
}

// End to end: sold-item records as posting writes them, the report for all time from the
// main menu, and the print into a PDF read back with pdftotext.
TEST_F(SalesReportPrinting, AllTimeFromTheMenu_PrintedToAPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Replaces the recorder with the real Qt printer. The old program is destroyed before the new
    // one is built on the same folder.
    prog.reset();
    RunOptions options;
    options.programFolder = dir.path();
    options.host = &host;
    options.printerBackend = [](const PrintRequest& request) {
        return std::unique_ptr<Printer>(std::make_unique<QtPrinter>(request));
    };
    prog = std::make_unique<Program>(options);
    setup().Show();
    setup().Hide();
    writeSales({sale("Widget", QDate(2019, 5, 4), "20190001", 3), sale("Gizmo", QDate(2019, 5, 4), "20190001", 1),
                sale("Bolt", QDate(2026, 12, 18), "20260002", 12), sale("Widget", QDate(2026, 12, 18), "20260002", 2)});

    frmStartup& menu = prog->frmStartup();
    menu.Show();
    menu.optMainMenuSub_DblClick(frmStartup::ItemSalesReport);
    ASSERT_TRUE(report().isVisible());
    report().cmdSales_Click(frmSalesReport::SelectAll);
    // The preset loads the grid by itself, with no click on "Load Grid". Four records give six
    // lines, because both Widget sales are listed twice.
    report().cmdIncome_Click(frmSalesReport::Eternity);
    EXPECT_EQ(report().fgSalesItems().Rows(), 1 + 6 + 1);
    // Widget sold 3 + 2 = 5, counted twice for its two ticks, so both Widget rows show 10.
    const std::vector<QStringList> totals = {{"Bolt", "12"}, {"Gizmo", "1"}, {"Widget", "10"}, {"Widget", "10"}};
    EXPECT_EQ(rowsOf(report().fgTotals()), totals);

    const QString pdf = dir.filePath(QStringLiteral("sales.pdf"));
    host.expectPrintDialog(true, [pdf](PrintRequest& request) { request.outputFile = pdf; });
    report().cmdSales_Click(frmSalesReport::PrintReport);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(host.prompts.empty());
    QProcess run;
    // The -layout option keeps the cells of a row on one text line, and the final dash sends the
    // text to standard output, where it is read below.
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const char* expected : {"Item Sales Report", "Report Date Range: 1/1/2000 to 12/18/2026",
                                 "Total Items Sold (This Date Range)", "20190001", "20260002"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    for (const char* product : {"Bolt", "Gizmo", "Widget"}) {
        // Matches a line that holds nothing but the product and one number. That is a totals row;
        // a sale line also carries a date and an invoice number. The multiline option lets the
        // anchors work on each line.
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+(\\d+)\\s*$").arg(QString::fromLatin1(product)),
                                      QRegularExpression::MultilineOption);
        QStringList found;
        for (auto it = line.globalMatch(text); it.hasNext();)
            found << it.next().captured(1);
        EXPECT_FALSE(found.isEmpty()) << product;
    }
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Bolt\\s+12\\s*\\n"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Widget\\s+10\\s*\\n"))));
}

// The sales report on paper, after another job of the same run.
class SalesReportOnPaper : public SalesReportPrinting {
protected:
    void SetUp() override
    {
        if (pdftotext().isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        SalesReportPrinting::SetUp();
    }

    // The sale of a product named `name`, in a catalogue that holds it, on paper.
    void loadSaleOf(const QString& name)
    {
        // The custom catalogue is replaced by this one item before the report is shown. The order
        // matters, since tick silently does nothing when the name is not in the list.
        CustomItemRecord item;
        item.Description = name;
        writeBytes(CatalogueFiles::Custom, item.encode());
        writeSales({{name, QDate(2026, 12, 1), QStringLiteral("5000"), 2}});
        printOnPaper();
        report().Show();
        tick(name);
        loadRange(QDate(2026, 12, 1), QDate(2026, 12, 18));
    }

    QString printReport()
    {
        // Queues the dialog answer that sends the output to a PDF, so it has to come before the
        // click.
        const QString path = expectPdf(QStringLiteral("sales.pdf"));
        report().cmdSales_Click(frmSalesReport::PrintReport);
        EXPECT_TRUE(host.scriptDone());
        return path;
    }
};

// Pixels of the rendered first page that are clearly red.
int reddishPixels(const QString& pdf)
{
    // Returns -1 when the page cannot be rendered or read. That value fails both a check for more
    // than zero and a check for exactly zero, so a broken rendering cannot pass as a page without
    // red.
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess render;
    render.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                 {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return -1;
    const QImage page(prefix + QStringLiteral("-1.ppm"));
    if (page.isNull())
        return -1;
    int red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Red must exceed both other channels by more than 80, so greys and black, whose
            // channels are equal, never count: (200, 60, 60) does, (120, 120, 120) does not.
            if (c.red() > c.green() + 80 && c.red() > c.blue() + 80)
                ++red;
        }
    return red;
}

TEST_F(SalesReportOnPaper, AfterAReprintInTheSameRun_ItPrintsInBlack)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    loadSaleOf(QStringLiteral("Widget"));
    // A copy of an invoice in colour: its grand total is the last thing it prints, in red.
    const QString copy = expectPdf(QStringLiteral("copy.pdf"));
    PrinterRoutines::ShowPrinterDialog();
    PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"), 1);
    InvoicePrinting::PrintInvoiceCopy(invoiceOf(2), QStringLiteral("12/1/2026"));
    // Proves that red was printed and can be detected; without it the zero for the sales report
    // would show nothing.
    ASSERT_GT(reddishPixels(copy), 0);

    const QString sales = printReport();
    EXPECT_TRUE(pdfLayoutText(sales).contains(QStringLiteral("Item Sales Report")));
    // The colour of the previous job must not carry over into this one.
    EXPECT_EQ(reddishPixels(sales), 0);
}

TEST_F(SalesReportOnPaper, ALongItemNameStopsBeforeTheDateColumn)
{
    const QString name = QStringLiteral("Heavy Duty Galvanized Steel Corner Bracket Set");
    loadSaleOf(name);
    const QString path = printReport();
    const std::vector<PdfWord> words = pdfWords(path);
    // The sale line: the one below the column heads that holds the sale date.
    const auto date = std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
        return w.text == QLatin1String("12/1/2026") && w.top > 0.25 + 2.4;
    });
    ASSERT_NE(date, words.end());
    EXPECT_NEAR(date->left, 0.25 + 3.0, 0.02);
    int before = 0;
    for (const PdfWord& w : words) {
        // Keeps the words on the date's own line and to its left, which are the remains of the
        // item name.
        if (w.page != date->page || std::abs(w.top - date->top) > 0.02 || w.left >= date->left)
            continue;
        ++before;
        EXPECT_LT(w.right, date->left) << w.text.toStdString();
    }
    // Guards against a name that vanished altogether, for which the loop above would have nothing
    // to fail on.
    EXPECT_GE(before, 2) << "the name's first words stand before the date";
    // The totals section keeps the whole name.
    EXPECT_TRUE(pdfLayoutText(path).contains(name));
}

} // namespace
} // namespace orvane::test
