/*
 * Checks the item sales report on screen: the product list, the date range with its presets, the
 * loaded grids and the deletion of sold-item records. A test writes catalogue and sales files,
 * shows the form, ticks products and works the pickers and buttons, then compares grid rows, the
 * form's dates or the bytes left on disk. Messages are scripted on the host before the action that
 * raises them, and scriptDone confirms that they came. The test clock stands at 18 December 2026,
 * which fixes the default range and decides which dates count as future.
 */
#include "SalesReportFixture.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"

#include "platform/values/DateValue.h"
#include "shell/AppIdentity.h"
#include "shell/frmStartup.h"

#include <QDir>
#include <QHash>
#include <QLocale>

namespace orvane::test {
namespace {

const QString kInvalid = QStringLiteral("Your Calendar Selection is Invalid");
const QDate kToday(2026, 12, 18);   // the test clock

class SalesReport : public SalesReportFixture {};

TEST_F(SalesReport, TheMenuOpensIt_WithTheProductsOfBothCataloguesSorted_AndNoTicks)
{
    writeSales({sale("Widget", kToday, "1001", 1)});
    frmStartup& menu = prog->frmStartup();
    menu.Show();
    ASSERT_TRUE(menu.optMainMenuSub()(frmStartup::ItemSalesReport).isEnabled());
    menu.optMainMenuSub_DblClick(frmStartup::ItemSalesReport);
    ASSERT_TRUE(report().isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(host.prompts.empty());

    ListBox& list = report().lstSalesItems();
    // Two names from each catalogue. Widget is in both and keeps two entries of its own.
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ((QStringList{list.List(0), list.List(1), list.List(2), list.List(3)}),
              (QStringList{"Bolt", "Gizmo", "Widget", "Widget"}));
    // The default range is the last 30 days, here from 18 November to 18 December.
    EXPECT_EQ(report().DTPicker1()(0).Value(), kToday.addDays(-30));
    EXPECT_EQ(report().DTPicker1()(1).Value(), kToday);
    // An empty grid still has two rows, the heading and one empty row.
    EXPECT_EQ(report().fgSalesItems().Rows(), 2);   // nothing ticked: nothing loaded
    EXPECT_FALSE(report().cmdSales()(frmSalesReport::PrintReport).isEnabled());

    // "&Menu" only hides it: the ticks stay, and the next visit loads the last 30 days.
    tick("Widget");
    report().cmdSales_Click(frmSalesReport::MenuButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(report().isLoaded());
    menu.optMainMenuSub_DblClick(frmStartup::ItemSalesReport);
    // Coming back through the menu loads the grid with no click on "Load Grid", since Widget is
    // still ticked.
    EXPECT_EQ(report().fgSalesItems().Rows(), 1 + 2 + 1);   // one record, Widget ticked twice
}

TEST_F(SalesReport, AfterTheCatalogueIsSavedTheListShowsItsNames_KeepingTheTicks)
{
    writeSales({});
    report().Show();
    tick("Bolt");
    // Ticked by position, because ticking by name would mark both Widgets.
    report().lstSalesItems().setSelected(3, true);   // the second Widget
    report().cmdSales_Click(frmSalesReport::MenuButton);
    InventoryItemRecord anvil;
    anvil.Description = QStringLiteral("Anvil");
    // Anvil sorts to the front and moves each older entry down by one. Ticks kept by position (0
    // and 3) would now fall on Anvil and the first Widget, so the expected Bolt and Widget show
    // that they follow the entries.
    writeBytes(CatalogueFiles::Items, readBytes(CatalogueFiles::Items) + anvil.encode());
    prog->data().invoice().SalesItems.rebuild();   // as saving the catalogue does
    report().Show();
    ListBox& list = report().lstSalesItems();
    ASSERT_EQ(list.ListCount(), 5);
    QStringList shown, ticked;
    for (int i = 0; i < list.ListCount(); ++i) {
        shown << list.List(i);
        if (list.Selected(i))
            ticked << list.List(i);
    }
    EXPECT_EQ(shown, (QStringList{"Anvil", "Bolt", "Gizmo", "Widget", "Widget"}));
    EXPECT_EQ(ticked, (QStringList{"Bolt", "Widget"}));
}

TEST_F(SalesReport, ListsBothEndsOfTheRange_ANameTickedTwiceTwice_AndUnitsPast32767)
{
    const QDate start(2026, 11, 1), end(2026, 11, 30);
    // One Widget sale lies a day before the range and one a day after it, to show that both ends
    // are included and nothing beyond them. Bolt is sold inside the range but is not ticked.
    writeSales({sale("Widget", start.addDays(-1), "1000", 9),
                sale("Widget", start, "1001", 5),
                sale("Gizmo", start, "1001", 20000),
                sale("Bolt", end, "1002", 4),
                sale("Widget", end, "1002", 3),
                sale("Gizmo", end, "1002", 20000),
                sale("Widget", end.addDays(1), "1003", 7)});
    // Thirty bytes are less than a record of 90, so this unfinished tail must not produce a row.
    writeBytes(PostingFiles::SoldItems, readBytes(PostingFiles::SoldItems) + QByteArray(30, 'W'));
    report().Show();
    tick("Widget");
    tick("Gizmo");
    loadRange(start, end);

    // Rows keep the order of the file, the two lines of a name ticked twice stand together, and an
    // empty row closes the grid.
    const std::vector<QStringList> expected = {
        {"Widget", "11/1/2026", "1001", "5"},      {"Widget", "11/1/2026", "1001", "5"},
        {"Gizmo", "11/1/2026", "1001", "20000"},   {"Widget", "11/30/2026", "1002", "3"},
        {"Widget", "11/30/2026", "1002", "3"},     {"Gizmo", "11/30/2026", "1002", "20000"},
        {"", "", "", ""}};
    EXPECT_EQ(rowsOf(report().fgSalesItems()), expected);
    // The current row is the empty one at the end: the heading is row 0 and the sales are rows 1
    // to 6.
    EXPECT_EQ(report().fgSalesItems().Row(), 7);
    // Gizmo's 20000 + 20000 = 40000 is more than the 16-bit units of a record can hold, so the sum
    // needs a wider type. Widget's 5 + 3 = 8 counts twice and shows as 16 on both of its rows.
    const std::vector<QStringList> totals = {{"Gizmo", "40000"}, {"Widget", "16"}, {"Widget", "16"}};
    EXPECT_EQ(rowsOf(report().fgTotals()), totals);
    EXPECT_EQ(report().StartDate, start);
    EXPECT_EQ(report().EndDate, end);
    EXPECT_TRUE(report().cmdSales()(frmSalesReport::PrintReport).isEnabled());

    // "Reset All Products" empties both grids and leaves "Print Report" as it was; with
    // nothing ticked "Load Grid" does nothing.
    report().cmdSales_Click(frmSalesReport::ResetAll);
    EXPECT_EQ(report().fgSalesItems().Rows(), 2);
    EXPECT_EQ(report().fgSalesItems().TextMatrix(1, 0), "");
    EXPECT_EQ(report().fgTotals().Rows(), 2);
    EXPECT_TRUE(report().cmdSales()(frmSalesReport::PrintReport).isEnabled());
    report().cmdSales_Click(frmSalesReport::LoadGrid);
    EXPECT_EQ(report().fgSalesItems().Rows(), 2);

    // "Select All Products" ticks every entry without loading.
    report().cmdSales_Click(frmSalesReport::SelectAll);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(report().lstSalesItems().Selected(i));
    EXPECT_EQ(report().fgSalesItems().Rows(), 2);
}

// Names alike but for their last characters, short and long, among which only the ticked
// ones are listed, exactly (case counts, a longer name is another); the day and invoice
// texts, made when the grid first shows or reads them, take the date form of the load.
TEST_F(SalesReport, AmongManyNamesAlikeOnlyTheTickedAreListed_InTheDateFormOfTheLoad)
{
    // Odd numbers give the long form and even ones the short: "Long catalogue part 3", "Part 4".
    const auto nameOf = [](int i) {
        return (i % 2 ? QStringLiteral("Long catalogue part %1") : QStringLiteral("Part %1")).arg(i);
    };
    QByteArray items;
    for (int i = 0; i < 300; ++i) {
        InventoryItemRecord r;
        r.Description = nameOf(i);
        items += r.encode();
    }
    writeBytes(CatalogueFiles::Items, items);
    const QDate start(2026, 10, 1);
    std::vector<SoldItemRecord> sales;
    std::vector<QStringList> expected;
    QHash<QString, qint64> units;
    for (int i = 0; i < 300; ++i) {
        // The day offset stays below 25, so each sale lies within the loaded range. For i = 9 this
        // gives 10 October, invoice 73 and 9 % 7 + 1 = 3 units.
        const SoldItemRecord r{nameOf(i), start.addDays(i % 25), QStringLiteral("7%1").arg(i / 3), qint16(i % 7 + 1)};
        sales.push_back(r);
        // Two decoys for each sale, one in capitals and one with an added letter. They share its
        // day and invoice, so only an exact comparison of names keeps them out.
        sales.push_back({nameOf(i).toUpper(), r.SaleDate, r.InvoiceNo, 1});
        sales.push_back({nameOf(i) + "x", r.SaleDate, r.InvoiceNo, 1});
        // Every third name is ticked below, so only these sales are expected. Their date texts are
        // made here, before the locale changes.
        if (i % 3 == 0) {
            expected.push_back({r.Description, shortDateText(r.SaleDate), r.InvoiceNo, QString::number(r.Units)});
            units[r.Description] += r.Units;
        }
    }
    expected.push_back({"", "", "", ""});
    writeSales(sales);
    report().Show();
    for (int i = 0; i < 300; i += 3)
        tick(nameOf(i));
    loadRange(start, start.addDays(30));

    // Holds the default locale so that it can be put back before the checks.
    const QLocale before;
    // The locale changes after the load but before a cell is read. Date texts made late from the
    // current locale would come out in German form and differ from the expected rows.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::vector<QStringList> rows = rowsOf(report().fgSalesItems());
    const std::vector<QStringList> totals = rowsOf(report().fgTotals());
    QLocale::setDefault(before);
    EXPECT_EQ(rows, expected);
    ASSERT_EQ(totals.size(), 100u);
    // Units start at 1, so the fallback of -1 can match no real total and a name that was not
    // ticked fails here.
    for (const QStringList& total : totals)
        EXPECT_EQ(total[1], QString::number(units.value(total[0], -1))) << total[0].toStdString();
}

TEST_F(SalesReport, WithoutTheSoldItemsFile_LoadingSaysNoItemsFound_AndKeepsTheGrids)
{
    writeSales({sale("Bolt", kToday, "1001", 2)});
    report().Show();
    tick("Bolt");
    loadRange(kToday, kToday);
    ASSERT_EQ(report().fgSalesItems().Rows(), 3);
    // The file disappears after a successful load, so there are rows in the grids that the failed
    // load could wrongly clear.
    QFile::remove(path(PostingFiles::SoldItems));
    host.expectMessage("No Items Found", programTitle());
    report().cmdSales_Click(frmSalesReport::LoadGrid);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(report().fgSalesItems().Rows(), 3);
    EXPECT_EQ(rowsOf(report().fgTotals()), (std::vector<QStringList>{{"Bolt", "2"}}));
}

TEST_F(SalesReport, AReadThatFailsLeavesBothGridsRedrawn)
{
    writeSales({sale("Bolt", kToday, "1001", 2)});
    report().Show();
    tick("Bolt");
    loadRange(kToday, kToday);
    // A sold-items file whose read fails: a process's memory, read from its first byte,
    // answers an error.
    QFile::remove(path(PostingFiles::SoldItems));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), path(PostingFiles::SoldItems)));
    // The error leaves the click as an exception, so drawing has to be switched on again on that
    // path too, or the grids would stay unpainted.
    EXPECT_THROW(report().cmdSales_Click(frmSalesReport::LoadGrid), RuntimeError);
    EXPECT_TRUE(report().fgSalesItems().Redraw());
    EXPECT_TRUE(report().fgTotals().Redraw());
}

// One preset with the day it is used on and the range it must give, both ends included.
struct PresetCase {
    QDate today;
    int preset;
    QDate start, end;
};

TEST_F(SalesReport, PresetsSetTheRangeFromToday)
{
    // The three LastMonth cases cross a year's start, end in a leap February, and step back from
    // the 31st to a month of 30 days.
    const PresetCase cases[] = {
        {QDate(2024, 1, 15), frmSalesReport::LastMonth, QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {QDate(2024, 3, 10), frmSalesReport::LastMonth, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2026, 7, 31), frmSalesReport::LastMonth, QDate(2026, 6, 1), QDate(2026, 6, 30)},
        {QDate(2026, 12, 18), frmSalesReport::MonthToDate, QDate(2026, 12, 1), QDate(2026, 12, 18)},
        {QDate(2026, 12, 18), frmSalesReport::YearToDate, QDate(2026, 1, 1), QDate(2026, 12, 18)},
        {QDate(2026, 12, 18), frmSalesReport::Eternity, QDate(2000, 1, 1), QDate(2026, 12, 18)},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " preset " + std::to_string(c.preset));
        // Each case gets a new program, destroyed and rebuilt around the change of clock, so no
        // date from the previous case remains.
        prog.reset();
        host.clock = QDateTime(c.today, QTime(9, 0));
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        prog = std::make_unique<Program>(options);
        report().Show();
        report().cmdIncome_Click(c.preset);
        EXPECT_EQ(report().DTPicker1()(0).Value(), c.start);
        EXPECT_EQ(report().DTPicker1()(1).Value(), c.end);
        // The form's own dates must follow the pickers, not just the values on display.
        EXPECT_EQ(report().StartDate, c.start);
        EXPECT_EQ(report().EndDate, c.end);
    }
    EXPECT_TRUE(host.prompts.empty());
}

TEST_F(SalesReport, AFutureDateIsRefused_AndAnEndBeforeTheStartBecomesTheStart)
{
    report().Show();
    host.expectMessage(kInvalid, programTitle());
    // A start of 21 December is in the future: the picker falls back to today with a beep and a
    // message, while StartDate keeps its earlier value.
    report().DTPicker1()(0).setValue(kToday.addDays(3));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(report().DTPicker1()(0).Value(), kToday);
    EXPECT_EQ(report().StartDate, kToday.addDays(-30));   // nothing else happened

    // The end of 1 December is accepted, because StartDate is still 18 November even though the
    // start picker shows 18 December. The prompt count of 1 is the earlier message.
    report().DTPicker1()(1).setValue(QDate(2026, 12, 1));
    report().DTPicker1()(0).setValue(QDate(2026, 11, 20));
    EXPECT_TRUE(host.prompts.size() == 1);
    host.expectMessage(kInvalid, programTitle());
    // 10 November lies before the start of 20 November, so the end is set to the start. The
    // message is the same as for a future date, but the count of beeps stays at 1.
    report().DTPicker1()(1).setValue(QDate(2026, 11, 10));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(report().DTPicker1()(1).Value(), QDate(2026, 11, 20));
    EXPECT_EQ(report().EndDate, QDate(2026, 11, 20));
    EXPECT_EQ(host.beeps, 1);
}

// Fixture for deleting records by date range, with the scripted questions and a set of six records
// in date order.
class SalesDeletion : public SalesReportFixture {
protected:
    // Queues the two questions of a deletion. Pass nullopt as the second answer when the first is
    // No, because the second question is then never asked and its expectation would stay open.
    void expectDeletePrompts(const QString& start, const QString& end, MsgAnswer first = MsgAnswer::Yes,
                             std::optional<MsgAnswer> second = MsgAnswer::Yes)
    {
        host.expectMessage(QStringLiteral("This will delete ALL Sales Item Records dated\r\n") + start
                               + QStringLiteral(" through ") + end + QStringLiteral("\r\nClick Yes to Delete"),
                           QStringLiteral("Delete Sales Records"), MsgButtons::YesNo, first);
        if (second)
            host.expectMessage(QStringLiteral("Are you Sure?"), QStringLiteral("Delete Verification"),
                               MsgButtons::YesNo, *second);
    }

    // The copy has the same file name inside the Backup folder.
    const QString backup = QStringLiteral("/Backup") + PostingFiles::SoldItems;
    // The tests refer to these records by index, so their order and dates must stay as they are.
    const std::vector<SoldItemRecord> records = {
        sale("Widget", QDate(2026, 11, 9), "1001", 1),  sale("Bolt", QDate(2026, 11, 10), "1002", 2),
        sale("Gizmo", QDate(2026, 11, 12), "1003", 3),  sale("Widget", QDate(2026, 11, 14), "1004", 4),
        sale("Bolt", QDate(2026, 11, 15), "1005", 5),   sale("Widget", QDate(2026, 11, 20), "1006", 6),
    };
};

TEST_F(SalesDeletion, AMiddleRangeLeavesTheOtherRecordsInOrder_WithTheBackupCopyMatching)
{
    writeSales(records);
    // An unfinished record of 17 bytes at the end, to see what becomes of it when the file is
    // rewritten.
    writeBytes(PostingFiles::SoldItems, readBytes(PostingFiles::SoldItems) + QByteArray(17, 'P'));
    makeFolder("/Backup");
    report().Show();
    report().DTPicker1()(0).setValue(QDate(2026, 11, 10));
    report().DTPicker1()(1).setValue(QDate(2026, 11, 14));

    // A No to either question must leave the file alone: the size stays at 6 * 90 + 17 = 557
    // bytes, unfinished tail included.
    expectDeletePrompts("11/10/2026", "11/14/2026", MsgAnswer::No, std::nullopt);
    report().mnuDelete_Click();
    expectDeletePrompts("11/10/2026", "11/14/2026", MsgAnswer::Yes, MsgAnswer::No);
    report().mnuDelete_Click();
    EXPECT_EQ(readBytes(PostingFiles::SoldItems).size(), 6 * 90 + 17);

    expectDeletePrompts("11/10/2026", "11/14/2026");
    report().mnuDelete_Click();
    EXPECT_TRUE(host.scriptDone());
    // Records 1 to 3, dated the 10th, 12th and 14th, are gone, so both ends of the range are
    // deleted too. The rewritten file holds whole records only, without the 17 extra bytes, and
    // the backup matches it byte for byte.
    const QByteArray kept = bytesOf({records[0], records[4], records[5]});
    EXPECT_EQ(readBytes(PostingFiles::SoldItems), kept);
    EXPECT_EQ(readBytes(backup), kept);
    EXPECT_FALSE(exists("/TemporaryFile.txt"));
    // The window starts again from the last 30 days.
    EXPECT_TRUE(report().isVisible());
    EXPECT_EQ(report().DTPicker1()(0).Value(), kToday.addDays(-30));
}

TEST_F(SalesDeletion, TheWholeRangeRemovesTheFileAndItsCopy_AndReturnsToTheMenu)
{
    writeSales(records);
    makeFolder("/Backup");
    writeBytes(backup, bytesOf(records));
    // Opened through the menu, so that the return to it can be checked.
    prog->frmStartup().Show();
    prog->frmStartup().optMainMenuSub_DblClick(frmStartup::ItemSalesReport);
    report().DTPicker1()(0).setValue(QDate(2026, 11, 9));
    report().DTPicker1()(1).setValue(QDate(2026, 11, 20));
    expectDeletePrompts("11/9/2026", "11/20/2026");
    report().mnuDelete_Click();
    EXPECT_TRUE(host.scriptDone());
    // With no record left the files are removed and not kept as empty ones, and the menu entry is
    // disabled.
    EXPECT_FALSE(exists(PostingFiles::SoldItems));
    EXPECT_FALSE(exists(backup));
    EXPECT_FALSE(exists("/TemporaryFile.txt"));
    EXPECT_FALSE(report().isVisible());
    ASSERT_TRUE(prog->frmStartup().isVisible());
    EXPECT_FALSE(prog->frmStartup().optMainMenuSub()(frmStartup::ItemSalesReport).isEnabled());
}

TEST_F(SalesDeletion, AFailedWriteLeavesTheFileAndItsCopyAsTheyWere)
{
    writeSales(records);
    makeFolder("/Backup");
    writeBytes(backup, bytesOf(records));
    // A folder standing at the temporary file's path makes opening it for writing fail.
    makeFolder("/TemporaryFile.txt");   // no temporary file can be written
    report().Show();
    report().DTPicker1()(0).setValue(QDate(2026, 11, 12));
    report().DTPicker1()(1).setValue(QDate(2026, 11, 12));
    expectDeletePrompts("11/12/2026", "11/12/2026");
    // The failure comes after both questions were answered Yes, yet neither file has changed: the
    // remaining records must be written out in full before the sales file or its copy is touched.
    EXPECT_THROW(report().mnuDelete_Click(), RuntimeError);
    EXPECT_EQ(readBytes(PostingFiles::SoldItems), bytesOf(records));
    EXPECT_EQ(readBytes(backup), bytesOf(records));
}

TEST_F(SalesDeletion, MoreThan32767RecordsAreAllKept)
{
    // 40000 records pass the 16-bit limit of 32767, so a count or position kept in 16 bits would
    // lose some of them. Only the last record lies in the deleted range, which leaves 40000 * 90 =
    // 3600000 bytes.
    std::vector<SoldItemRecord> many(40000, sale("Bolt", QDate(2026, 10, 1), "900", 1));
    many.push_back(sale("Bolt", QDate(2026, 11, 1), "901", 1));
    writeSales(many);
    makeFolder("/Backup");
    report().Show();
    report().DTPicker1()(0).setValue(QDate(2026, 11, 1));
    report().DTPicker1()(1).setValue(QDate(2026, 11, 1));
    expectDeletePrompts("11/1/2026", "11/1/2026");
    report().mnuDelete_Click();
    EXPECT_EQ(readBytes(PostingFiles::SoldItems).size(), qsizetype(40000) * 90);
}

} // namespace
} // namespace orvane::test
