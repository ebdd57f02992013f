// The printed list of invoices, on the recording surface: 100 twips a character and 240 a
// line at 10 points.
#include "printing/InvoicesReport.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"

#include "PrintingFixture.h"
#include "platform/forms/FlexGrid.h"

namespace orvane::test {
namespace {

// Fills a five-column grid with known rows, prints it through PrintInvoicesReport and checks what
// reaches the recording surface: text, position in twips, font and page. Tests find operations by
// their text, so a string that prints more than once has to be picked by its occurrence or by its
// position.
class InvoicesReportTest : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        prog->data().company().CompanyName = QStringLiteral("Harbor Supply Co");
        grid.setCols(5);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
    }

    // Row r gets number 1000 + r and amount $r.00, so a row can be found by its text. Row 0 stays
    // unset: the column headings the tests expect do not come from here.
    void fill(int rows)
    {
        grid.setRows(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            const QStringList cells = {QString::number(1000 + r), QStringLiteral("A100"),
                                       QStringLiteral("Acme Supply"), QStringLiteral("12/18/2026"),
                                       QStringLiteral("$%1.00").arg(r)};
            for (int c = 0; c < 5; ++c)
                grid.setTextMatrix(r, c, cells[c]);
        }
    }

    void print(const QString& title)
    {
        // The dialog's answer has to be queued before the report asks for it; scriptDone() then
        // shows that it was used.
        host.expectPrintDialog(true);
        OIPrint::PrintInvoicesReport(title, grid);
        EXPECT_TRUE(host.scriptDone());
    }

    FlexGrid grid;
};

TEST_F(InvoicesReportTest, OnlyTheInvoicesReportHasAmounts_RightAlignedAtSevenAndAHalfInches)
{
    fill(2);
    grid.setTextMatrix(2, 2, QString());   // an empty cell leaves the others in place
    print(QStringLiteral("Invoices Report"));
    const PrintOp& title = text(QStringLiteral("Invoices Report"));
    // 15 characters at 14 points take 15 * 140 = 2100 twips, so the centred title starts at 5070.
    expectAt(title, (12240 - 15 * 140) / 2.0, 336);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fontSize, 14);
    expectAt(text(QStringLiteral("Invoice No.")), 1440, 3168);
    expectAt(text(QStringLiteral("Account No")), 3240, 3168);
    expectAt(text(QStringLiteral("Account")), 5040, 3168);
    expectAt(text(QStringLiteral("Date")), 7920, 3168);
    // Right-aligned text starts at 10800 (7.5 inches) less its own width: 600 for the six
    // characters of the heading, 500 for "$1.00" below.
    expectAt(text(QStringLiteral("Amount")), 10800 - 600, 3168);
    expectAt(text(QStringLiteral("12/18/2026")), 9360, 1080);
    expectAt(text(QStringLiteral("Harbor Supply Co")), 1080, 576);
    expectAt(text(QStringLiteral("1001")), 1440, 3600);
    expectAt(text(QStringLiteral("$1.00")), 10800 - 500, 3600);
    expectAt(text(QStringLiteral("1002")), 1440, 3840);
    // Occurrence 2 skips the date in the header and the one in the first row.
    expectAt(text(QStringLiteral("12/18/2026"), 2), 7920, 3840);
    EXPECT_FALSE(text(QStringLiteral("1002")).bold);
    EXPECT_EQ(paper->textsOnPage(1).count(QStringLiteral("Acme Supply")), 1);
    EXPECT_EQ(paper->documentsEnded(), 1);

    // The title is compared whole and with its case: a longer title or a lower-case one prints the
    // rows without amounts.
    for (const char* other : {"Incomplete Invoices Report", "invoices report"}) {
        paper->clear();
        print(QString::fromLatin1(other));
        EXPECT_EQ(paper->findText(QStringLiteral("Amount")), nullptr) << other;
        EXPECT_EQ(paper->findText(QStringLiteral("$1.00")), nullptr) << other;
        EXPECT_NE(paper->findText(QStringLiteral("1002")), nullptr) << other;
    }
}

TEST_F(InvoicesReportTest, EightyRowsGoOnASecondPage_UnderTheRepeatedHeader)
{
    fill(80);
    print(QStringLiteral("Invoices Report"));
    ASSERT_EQ(opsOf(Kind::NewPage).size(), 1u);
    // 50 rows from 2.5 inches fill the 11-inch page.
    EXPECT_EQ(text(QStringLiteral("1050")).page, 1);
    const PrintOp& first = text(QStringLiteral("1051"));
    EXPECT_EQ(first.page, 2);
    expectAt(first, 1440, 3600);
    const QStringList page2 = paper->textsOnPage(2);
    for (const char* repeated : {"Invoices Report", "Harbor Supply Co", "Invoice No.",
                                 "Account No", "Account", "Date", "Amount"})
        EXPECT_TRUE(page2.contains(QString::fromLatin1(repeated))) << repeated;
    int datesInTheHeader = 0;
    // The 30 rows on this page carry the same date in their own column, so the header's copy is
    // told apart by position.
    for (const PrintOp* op : opsOf(Kind::Text, 2))
        datesInTheHeader += op->text == QLatin1String("12/18/2026") && op->at == QPointF(9360, 1080);
    EXPECT_EQ(datesInTheHeader, 1);
    EXPECT_EQ(page2.count(QStringLiteral("Acme Supply")), 30);
}

TEST_F(InvoicesReportTest, AGridOfHeadsOnlyPrintsTheHeader_CancelPrintsNothing)
{
    grid.setRows(1);
    print(QStringLiteral("Invoices Report"));
    EXPECT_NE(paper->findText(QStringLiteral("Amount")), nullptr);
    EXPECT_EQ(paper->documentsEnded(), 1);

    paper->clear();
    host.expectPrintDialog(false);
    try {
        // A cancelled dialog leaves as a RuntimeError; a normal return reaches ADD_FAILURE.
        OIPrint::PrintInvoicesReport(QStringLiteral("Invoices Report"), grid);
        ADD_FAILURE() << "Cancel goes on to the caller";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), RuntimeError::CancelError);
    }
    EXPECT_TRUE(paper->ops().empty());
}

} // namespace
} // namespace orvane::test
