/*
 * Drives the window that lists completed invoices, shows their details, reprints them, reports on
 * them and deletes them. The tests write invoice files into a temporary program folder, open the
 * window, call its click handlers directly and then check the grid, the files left on disk and
 * what the recording printer drew. The message boxes and print dialogs a step will raise are
 * scripted on `host` before that step, and scriptDone() afterwards confirms that they came. A grid
 * row and its entry in listedInvoices() have to stay in step, since details and deletions go by
 * the entry and not by the text in the cell.
 */
#include "customers/frmNewCustomer.h"
#include "invoice/frmInvoice.h"
#include "platform/forms/Label.h"
#include "platform/forms/Twips.h"
#include "platform/printer/RecordingPrinter.h"
#include "reports/CompletedInvoices.h"
#include "reports/frmReprint.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/frmStartup.h"
#include "support/KillPoints.h"
#include "support/ProgramFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Both folders begin and end with a slash, so they can stand between the program folder, or
// "/Backup", and a bare file name.
const QString kFolder = QStringLiteral("/CompletedInvoices/");
const QString kNarratives = QStringLiteral("/OrvaneInvoicer/Narratives/");
const QString kNotFound = QStringLiteral(
    "An Image does not exist for this Transaction\r\nIt most likely is a result of\r\n"
    "a Service Attention Completion Posting\r\nor an E-Funds Received\r\nShown for Reference Only");

// Builds on ProgramFixture with a program that prints to a recording surface and with the text of
// one posted invoice, from which the tests make their variants.
class CompletedInvoicesWindow : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The first program is destroyed before its successor is made. Assignment alone would
        // construct the second while the first was still alive on the same folder and host.
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        options.printerBackend = RecordingPrinter::backend(printer);
        prog = std::make_unique<Program>(options);
        makeFolder(kFolder);
        QFile file(QStringLiteral(ORVANE_FIXTURES_DIR "/posting/completed_20260001.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        completed = file.readAll();
    }

    // The completed file of invoice 20260001 as posting wrote it, under another number and
    // written on another day.
    void saveCompleted(const QString& number, const QString& written)
    {
        // Splitting at the line feed leaves the carriage return on each line, so a replaced line
        // has to bring its own. The fourth line holds the date written. The number is then
        // replaced throughout the bytes, which keeps the file's name and contents in agreement.
        QList<QByteArray> lines = completed.split('\n');
        lines[3] = written.toLatin1() + '\r';
        QByteArray bytes = lines.join('\n');
        bytes.replace("20260001", number.toLatin1());
        writeBytes(kFolder + number + ".txt", bytes);
    }

    // The same file saved as <file>.txt with another first line (the invoice number).
    void saveCompletedAs(const QString& file, const QString& number)
    {
        // Only the first line changes, so the file's name and the number it holds may differ. The
        // date and amount stay those of the fixture.
        QList<QByteArray> lines = completed.split('\n');
        lines[0] = number.toLatin1() + '\r';
        writeBytes(kFolder + file + ".txt", lines.join('\n'));
    }

    // Writes the narrative twice, in the working folder and under /Backup, because a deletion has
    // to remove both.
    void saveNarrative(const QString& number)
    {
        makeFolder(kNarratives);
        makeFolder("/Backup" + kNarratives);
        writeBytes(kNarratives + number + ".txt", "Work done\r\n");
        writeBytes("/Backup" + kNarratives + number + ".txt", "Work done\r\n");
    }

    frmReprint& window() { return prog->frmReprint(); }

    // The texts of one column without the heading in row 0. Index r of the result is therefore
    // grid row r + 1, and the same index r in listedInvoices().
    QStringList column(int c)
    {
        QStringList texts;
        FlexGrid& grid = window().fgReceivables();
        for (int r = 1; r < grid.Rows(); ++r)
            texts << grid.TextMatrix(r, c);
        return texts;
    }

    // Sorts as a user does, through the menu, the option frame and its button. Column 0 is the
    // number, 1 the date and 2 the account name; order 0 is ascending and 1 descending. The
    // closing check expects each file to be named after the number shown, so it suits files
    // written by saveCompleted but not those of saveCompletedAs.
    void sortBy(int col, int order)
    {
        window().mnuSort_Click();
        // isVisibleTo asks whether the frame would show within its window, so the answer does not
        // depend on the window itself being on the screen.
        EXPECT_TRUE(window().fraSort().isVisibleTo(window().fraSort().window()));
        window().optCol()(col).setValue(true);
        window().optSort()(order).setValue(true);
        window().cmdMode_Click();
        EXPECT_FALSE(window().fraSort().isVisibleTo(window().fraSort().window()));
        // The listed files follow the rows.
        for (int r = 0; r < int(window().listedInvoices().size()); ++r)
            EXPECT_EQ(window().listedInvoices()[std::size_t(r)].file, column(0)[r] + ".txt");
    }

    // Rows count from 1 below the heading. The row is set first because the click handler takes no
    // argument and works on the current row.
    void clickRow(int row)
    {
        window().fgReceivables().setRow(row);
        window().fgReceivables_Click();
    }

    // Handed to the recording backend in SetUp, which makes it point at the surface the program
    // prints on.
    RecordingPrinter* printer = nullptr;
    // The fixture's bytes as read. The helpers change copies, so each variant starts from the same
    // text.
    QByteArray completed;
};

} // namespace

// January 1 is day 1 and gives 101; December 31 is day 365 in 2023 and gives 465, but day 366 in
// the leap year 2024 and gives 466. Adding 100 keeps the day at three digits, so the keys fall in
// date order even when compared as text.
TEST_F(CompletedInvoicesWindow, TheDateKeyIsTheYearAndTheDayOfTheYearPlus100)
{
    EXPECT_EQ(CompletedInvoices::DateKey(QDate(2024, 1, 1)), "2024101");
    EXPECT_EQ(CompletedInvoices::DateKey(QDate(2023, 12, 31)), "2023465");
    EXPECT_EQ(CompletedInvoices::DateKey(QDate(2024, 12, 31)), "2024466");
}

TEST_F(CompletedInvoicesWindow, SortsByNumberAndByDate_BothWays_KeepingTheOrderOfEqualKeys)
{
    saveCompleted("10", "1/1/2024");
    saveCompleted("9", "12/31/2023");
    saveCompleted("8", "12/31/2023");
    window().Show();
    // By name the files would come as 10, 8, 9; the numbers are compared by value.
    EXPECT_EQ(column(0), (QStringList{"8", "9", "10"})) << "opens sorted by number";
    EXPECT_EQ(column(5), (QStringList{"2023465", "2023465", "2024101"}));
    EXPECT_EQ(column(4), (QStringList{"$164.75", "$164.75", "$164.75"}));

    sortBy(0, 1);
    EXPECT_EQ(column(0), (QStringList{"10", "9", "8"}));
    // The two invoices of 12/31/2023 were left as 9, 8 by the sort before, and keep that order
    // ahead of 10. The descending sort that follows puts 10 first but still leaves 9 before 8:
    // equal keys are not reversed with the rest.
    sortBy(1, 0);
    EXPECT_EQ(column(3), (QStringList{"12/31/2023", "12/31/2023", "1/1/2024"}));
    EXPECT_EQ(column(0), (QStringList{"10", "9", "8"}).mid(1) << "10") << "equal dates keep their order";
    sortBy(1, 1);
    EXPECT_EQ(column(0), (QStringList{"10", "9", "8"}));
    sortBy(2, 0);
    EXPECT_EQ(column(0), (QStringList{"10", "9", "8"})) << "one account name: nothing moves";
    EXPECT_TRUE(host.prompts.empty());
}

// The folder lists its files by name; the list opens in the order of the numbers their first
// lines hold, as numbers, which the names' order often is already and here is not.
TEST_F(CompletedInvoicesWindow, OpensSortedByTheNumbersTheFilesHold_WhateverTheOrderOfTheirNames)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> files;   // name, first line, in the names' order
        QStringList opened;
    };
    // The number is shown as the file holds it, so "010" sorts as ten and keeps its zero, and " 7"
    // keeps its blank. In the last case a 2 with 400 zeros is the smaller value, having 401 digits
    // against 402, but both are beyond the range of a double; compared as texts, the one beginning
    // with 1 comes first.
    const Case cases[] = {
        {"one number length", {{"20260001", "20260001"}, {"20260002", "20260002"}}, {"20260001", "20260002"}},
        {"equal numbers keep their order", {{"1", "20260007"}, {"2", "20260007"}, {"3", "20260008"}},
         {"20260007", "20260007", "20260008"}},
        {"a number read from a first line", {{"20260002", "20260005"}, {"20260003", "20260004"}},
         {"20260004", "20260005"}},
        {"a leading zero", {{"1", "20"}, {"2", "010"}}, {"010", "20"}},
        {"blanks around a number", {{"1", "8"}, {"2", " 7"}}, {" 7", "8"}},
        {"a number and a text", {{"1", "A5"}, {"2", "9"}}, {"9", "A5"}},
        {"digits too many to read as a number, compared as texts",
         {{"1", "2" + QString(400, u'0')}, {"2", "1" + QString(401, u'0')}},
         {"1" + QString(401, u'0'), "2" + QString(400, u'0')}},
    };
    for (const Case& c : cases) {
        // Files of the case before would otherwise be listed with this one's.
        QDir(dir.path() + kFolder).removeRecursively();
        makeFolder(kFolder);
        for (const auto& [file, number] : c.files)
            saveCompletedAs(file, number);
        window().Show();
        EXPECT_EQ(column(0), c.opened) << c.what;
        // The entries must have been sorted along with the rows. Here the file names can't show
        // it, since they differ from the numbers, so the first line read from the file is
        // compared.
        for (int r = 0; r < int(window().listedInvoices().size()); ++r)
            EXPECT_EQ(window().listedInvoices()[std::size_t(r)].head[0], column(0)[r]) << c.what;
        window().cmdExit_Click(0);
    }
}

// The cut-off is 1/1/2024. Invoices 9 and 12 are older and go, 10 is dated on the day itself and
// stays, and the two files reported as unreadable are never listed and so are left alone, although
// "*" carries a date of 2020.
TEST_F(CompletedInvoicesWindow, DeletesByTheListedNamesBeforeTheCutOff_WithTheNarrativesAndTheirCopies)
{
    saveCompleted("9", "12/31/2023");
    saveCompleted("10", "1/1/2024");
    saveCompleted("12", "12/30/2023");
    for (const char* n : {"9", "10", "12"})
        saveNarrative(QString::fromLatin1(n));
    saveCompleted("*", "1/1/2020");                          // no number box gives this name
    writeBytes(kFolder + "13.txt", "13\r\nA100\r\n");         // cut short
    host.expectMessage(CompletedInvoices::UnreadableMessage({"*.txt", "13.txt"}), programTitle(),
                       MsgButtons::OK, MsgAnswer::OK);
    window().Show();
    ASSERT_EQ(column(0), (QStringList{"9", "10", "12"}));
    EXPECT_EQ(window().DTPicker1().Value(), QDate(2026, 12, 19)) << "tomorrow by default";

    // What a cell shows never names a file.
    window().fgReceivables().setTextMatrix(1, 0, "..");
    window().fgReceivables().setTextMatrix(2, 0, "*");
    // A completed file that has already gone must not stop the deletion: the narrative of 12 and
    // its copy are still expected to be removed.
    QFile::remove(path(kFolder + "12.txt"));   // gone since it was listed
    window().DTPicker1().setValue(QDate(2024, 1, 1));
    EXPECT_EQ(window().DTPicker1().Value(), QDate(2024, 1, 1));

    // Answering No leaves the files and the window as they are, so the same button can be pressed
    // again below.
    host.expectMessage("This will Delete All Invoices before 1/1/2024", "Delete Invoice Records",
                       MsgButtons::YesNo, MsgAnswer::No);
    window().cmdKill_Click();
    EXPECT_TRUE(exists(kFolder + "9.txt"));

    host.expectMessage("This will Delete All Invoices before 1/1/2024", "Delete Invoice Records",
                       MsgButtons::YesNo, MsgAnswer::Yes);
    window().cmdKill_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(exists(kFolder + "9.txt"));
    EXPECT_TRUE(exists(kFolder + "10.txt")) << "dated on the cut-off day: kept";
    EXPECT_TRUE(exists(kFolder + "*.txt"));
    EXPECT_TRUE(exists(kFolder + "13.txt"));
    for (const char* gone : {"9.txt", "12.txt"}) {
        EXPECT_FALSE(exists(kNarratives + gone)) << gone;
        EXPECT_FALSE(exists("/Backup" + kNarratives + gone)) << gone;
    }
    EXPECT_TRUE(exists(kNarratives + "10.txt"));
    EXPECT_TRUE(exists("/Backup" + kNarratives + "10.txt"));
    // A deletion that was carried out also closes the window and brings back the menu.
    EXPECT_FALSE(window().isLoaded());
    EXPECT_TRUE(prog->frmStartup().isVisible());
}

// Each round restores the files, stops a deletion at its change number `change`, then runs a whole
// one. The rounds end with the first deletion that gets through without being stopped, so new
// steps added to the deletion are covered without touching the test.
TEST_F(CompletedInvoicesWindow, ADeletionKilledAtAnyChange_IsFinishedByTheNextDeletion)
{
    const QDate cutOff(2024, 1, 1);
    // The folder is listed again on every call, as it would be after a restart. An invoice whose
    // completed file went first would no longer be in that list and its narratives would stay
    // behind, which is what the messages below speak of.
    const auto deleteBefore = [cutOff] { CompletedInvoices::DeleteBefore(CompletedInvoices::List().entries, cutOff); };
    bool killed = true;
    for (int change = 1; killed; ++change) {
        saveCompleted("9", "12/31/2023");
        saveNarrative("9");
        killed = runKilledAt(change, deleteBefore);
        deleteBefore();
        EXPECT_FALSE(exists(kFolder + "9.txt")) << change;
        EXPECT_FALSE(exists(kNarratives + "9.txt")) << "a narrative left for ever, change " << change;
        EXPECT_FALSE(exists("/Backup" + kNarratives + "9.txt")) << "a copy left for ever, change " << change;
    }
}

TEST_F(CompletedInvoicesWindow, ACutOffAfterTodayIsSetBackToToday)
{
    saveCompleted("9", "12/31/2023");
    window().Show();
    // The clock stands at 12/18/2026. A date set later than that falls back to the 18th, although
    // the window itself proposes the 19th on opening so that today's invoices are included.
    window().DTPicker1().setValue(QDate(2027, 3, 1));
    EXPECT_EQ(window().DTPicker1().Value(), QDate(2026, 12, 18));
}

TEST_F(CompletedInvoicesWindow, EachVisitProposesTheDayAfterItsOwnDay)
{
    saveCompleted("9", "12/31/2023");
    window().Show();
    EXPECT_EQ(window().DTPicker1().Value(), QDate(2026, 12, 19));
    window().cmdExit_Click(0);
    window().Show();
    EXPECT_EQ(window().DTPicker1().Value(), QDate(2026, 12, 19));
    // The date chosen here must not survive the visit. Two days later the clock reads 12/20, and
    // the window proposes the 21st.
    window().DTPicker1().setValue(QDate(2026, 12, 1));
    window().cmdExit_Click(0);
    host.clock = host.clock.addDays(2);
    window().Show();
    EXPECT_EQ(window().DTPicker1().Value(), QDate(2026, 12, 21));
}

TEST_F(CompletedInvoicesWindow, AnEmptyFolderSaysSoAndReturnsToTheMenu)
{
    host.expectMessage("No Completed Invoices Exist", programTitle());
    // The refusal has to reach the caller: ShowWorkWindow returns false, the window does not stay
    // loaded, and the menu is visible again.
    EXPECT_FALSE(prog->frmStartup().ShowWorkWindow(window()));
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(window().isLoaded());
    EXPECT_TRUE(prog->frmStartup().isVisible());
}

TEST_F(CompletedInvoicesWindow, TheDetailsComeFromTheListedFile_AGoneFileIsNotFound)
{
    saveCompleted("20260001", "12/1/2026");
    saveCompleted("20260002", "12/2/2026");
    window().Show();
    // The heading of the details repeats the cell and so reads 20260002, while the fields below it
    // come from the file listed for row 1, which is 20260001.
    window().fgReceivables().setTextMatrix(1, 0, "20260002");   // only what is shown changes
    clickRow(1);
    ASSERT_TRUE(window().fraInvoice().isVisibleTo(window().fraInvoice().window()));
    EXPECT_FALSE(window().fgReceivables().isVisibleTo(window().fgReceivables().window()));
    EXPECT_EQ(window().fraInvoice().Caption(), "Details for Invoice 20260002");
    EXPECT_EQ(window().Label1()(27).Caption(), "20260001");
    EXPECT_EQ(window().Label1()(19).Caption(), "12/1/2026");
    EXPECT_EQ(window().Label1()(9).Caption(), "PO 12, rev B");
    EXPECT_EQ(window().Label1()(32).Caption(), "UPS Ground");
    EXPECT_EQ(window().Label1()(33).Caption(), "12/20/2026");
    EXPECT_EQ(window().lblShipTo()(2).Caption(), "Dock 4");
    EXPECT_EQ(window().txtAttn().Text(), "Attn, Smith");
    EXPECT_EQ(window().lblInvoice()(0).Caption(), "$162.50");
    EXPECT_EQ(window().lblInvoice()(9).Caption(), "$0.00");
    EXPECT_EQ(window().lblInvoice()(2).Caption(), "$164.75");
    EXPECT_EQ(window().lblInvoice()(6).Caption(), "$3.30");
    FlexGrid& items = window().fgItems();
    ASSERT_EQ(items.Rows(), 4);
    EXPECT_EQ(items.TextMatrix(2, 0), "2 Hrs");
    EXPECT_EQ(items.TextMatrix(2, 4), "$80.00");
    EXPECT_EQ(items.Col(), 1);
    // Sorting is shut off while the details cover the list, and comes back when they are hidden.
    EXPECT_FALSE(window().mnuSort().Enabled());

    window().cmdHide_Click();
    EXPECT_TRUE(window().fgReceivables().isVisibleTo(window().fgReceivables().window()));
    EXPECT_TRUE(window().mnuSort().Enabled());

    // The list was read when the window opened, but the invoice is read again at the click, so a
    // file removed in between is noticed only then.
    QFile::remove(path(kFolder + "20260002.txt"));
    host.expectMessage(kNotFound, "Invoice Image Not Found");
    clickRow(2);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(window().shownInvoice()->InvoiceNo, "20260001") << "the panels stay as they were";

    // A file whose head is whole but whose body is damaged is named, not shown.
    QByteArray damaged = completed;
    // Puts a word where the body has a number. The lines the list reads are untouched, so only
    // reading the whole file can find the damage.
    damaged.replace("\r\n3\r\n3\r\n", "\r\nthree\r\n3\r\n");
    writeBytes(kFolder + "20260001.txt", damaged);
    host.expectMessage(CompletedInvoices::UnreadableMessage({"20260001.txt"}), programTitle(),
                       MsgButtons::OK, MsgAnswer::OK);
    clickRow(1);
    EXPECT_TRUE(host.scriptDone());
}

// The remittance slip is switched on to show that a reprint leaves out the detach line even so.
// The discount of $3.30 and the attention line are kept off the paper too.
TEST_F(CompletedInvoicesWindow, TheReprintIsTheCustomersCopy_NoDetachLine_ShippedTo_NoDiscount)
{
    saveCompleted("20260001", "12/1/2026");
    prog->frmSetup().optReturn().setValue(true);   // the remittance slip is on
    window().Show();
    clickRow(1);
    window().txtAttn().setText("Edited attention");
    window().txtMemo().setText("Happy Holidays");

    // The memo is saved before the dialog opens, so cancelling the print does not lose it.
    host.expectPrintDialog(false);
    window().cmdPrint_Click();
    EXPECT_TRUE(printer == nullptr || printer->documentsEnded() == 0);
    EXPECT_TRUE(host.prompts.empty()) << "Cancel says nothing";
    EXPECT_EQ(readBytes("/InvoiceMemo.txt"), QByteArray("Happy Holidays\r\n")) << "the memo stays saved";

    printer->clear();
    host.expectPrintDialog(true);
    window().cmdPrint_Click();
    EXPECT_TRUE(host.scriptDone());
    ASSERT_EQ(printer->documentsEnded(), 1);
    // The texts are compared whole, so the labels below must match to the last blank, and an
    // unwanted text drawn as part of a longer one would not be found.
    const QStringList texts = printer->textsOnPage(1);
    for (const char* drawn : {"INVOICE", "INVOICE NO: 20260001", "Date 12/1/2026", "SHIPPED TO:",
                              "Dock 4", "Widget", "Labor - Standard", "Amount Enclosed              _______________",
                              "Happy Holidays", "$164.75"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(drawn))) << drawn;
    for (const char* absent : {"Detach Here and Return Top Section", "$3.30", "Attn, Smith", "Edited attention"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(absent))) << absent;

    // Clearing the memo also removes its file, so it cannot come back on a later visit.
    window().cmdMemo_Click();
    EXPECT_TRUE(window().txtMemo().Text().isEmpty());
    EXPECT_FALSE(exists("/InvoiceMemo.txt"));
}

TEST_F(CompletedInvoicesWindow, TheReprintHandsTheAttentionToTheInvoiceWindow_OnceTheDialogIsAccepted)
{
    saveCompleted("20260001", "12/1/2026");
    window().Show();
    clickRow(1);
    EXPECT_EQ(window().txtAttn().Text(), "Attn, Smith");
    window().txtAttn().setText("Edited attention");
    // The invoice window's own attention box. It is looked at after the cancelled dialog and again
    // after the accepted one, since only the second may fill it.
    TextBox& attention = prog->frmInvoice().txtShipto()(6);

    host.expectPrintDialog(false);
    window().cmdPrint_Click();
    EXPECT_EQ(attention.Text(), "") << "Cancel ends the reprint before it";

    host.expectPrintDialog(true);
    window().cmdPrint_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(printer->documentsEnded(), 1);
    EXPECT_EQ(attention.Text(), "Edited attention");
}

TEST_F(CompletedInvoicesWindow, TheAmountColumnIsWideEnoughForTheLargestAmount)
{
    saveCompleted("20260001", "12/1/2026");
    QList<QByteArray> lines = completed.split('\n');
    // The fifth line of the file is the amount the list shows.
    lines[4] = "$101,400.00\r";
    QByteArray large = lines.join('\n');
    large.replace("20260001", "20260002");
    writeBytes(kFolder + "20260002.txt", large);
    window().Show();
    FlexGrid& grid = window().fgReceivables();
    ASSERT_EQ(column(4), (QStringList{"$164.75", "$101,400.00"}));
    EXPECT_GT(grid.ColWidth(4), grid.TextWidth("$101,400.00"));
    EXPECT_GE(grid.ColWidth(4), grid.TextWidth("Amount")) << "the heading still fits";
}

// The width must follow the amounts in both directions: wider when a large one appears, unchanged
// when nothing did, and back to the first width once the large one is gone.
TEST_F(CompletedInvoicesWindow, TheAmountColumnFitsTheAmountsOfEachVisitOnly)
{
    saveCompleted("20260001", "12/1/2026");
    window().Show();
    FlexGrid& grid = window().fgReceivables();
    const int asNew = grid.ColWidth(4);
    window().cmdExit_Click(0);
    QList<QByteArray> lines = completed.split('\n');
    lines[4] = "$101,400.00\r";
    // The number is replaced in the joined bytes only, so `lines` still holds invoice 20260001 for
    // its use further down.
    writeBytes(kFolder + "20260002.txt", lines.join('\n').replace("20260001", "20260002"));
    window().Show();
    EXPECT_GT(grid.ColWidth(4), grid.TextWidth("$101,400.00"));
    const int fitted = grid.ColWidth(4);
    window().cmdExit_Click(0);
    window().Show();
    EXPECT_EQ(grid.ColWidth(4), fitted) << "the same amounts";
    window().cmdExit_Click(0);
    QFile::remove(dir.path() + kFolder + "20260002.txt");
    window().Show();
    EXPECT_EQ(grid.ColWidth(4), asNew);
    window().cmdExit_Click(0);
    lines[0] = "20260001\r";
    // There is one file, as in the visit before, but with a longer amount. A width kept because
    // the number of rows had not changed would be too narrow.
    lines[4] = "$2,101,400.00\r";
    writeBytes(kFolder + "20260001.txt", lines.join('\n'));
    window().Show();
    EXPECT_GT(grid.ColWidth(4), grid.TextWidth("$2,101,400.00")) << "as many amounts, one changed";
}

TEST_F(CompletedInvoicesWindow, TheReportListsTheRowsInTheirOrderWithAmounts)
{
    saveCompleted("9", "12/31/2023");
    saveCompleted("10", "1/1/2024");
    window().Show();
    sortBy(0, 1);
    host.expectPrintDialog(true);
    window().cmdReport_Click();
    EXPECT_TRUE(host.scriptDone());
    ASSERT_NE(printer, nullptr);
    ASSERT_EQ(printer->documentsEnded(), 1);
    const PrintOp* ten = printer->findText("10");
    const PrintOp* nine = printer->findText("9");
    ASSERT_TRUE(ten && nine);
    // A smaller y is higher on the page, so 10 is printed above 9, as the descending sort left
    // them.
    EXPECT_LT(ten->at.y(), nine->at.y());
    EXPECT_TRUE(printer->findText("Amount"));
    // Once for each row; a third would mean an amount repeated elsewhere on the page.
    EXPECT_EQ(printer->textsOnPage(1).count("$164.75"), 2);
}

TEST_F(CompletedInvoicesWindow, TheInternationalLayoutHidesTheZipAndWidensTheFourthLine)
{
    saveCompleted("9", "12/31/2023");
    // Loading the setup window later would set the layout flag again and undo the next line.
    prog->frmSetup().Load();   // start-up loads the settings, and with them the layout
    prog->frmNewCustomer().USAStyle = false;
    window().Show();
    for (ControlArray<Label>* block : {&window().lblBillTo(), &window().lblShipTo()}) {
        // The details frame is not open here, so the label's own hidden flag is asked and not
        // whether it can be seen.
        EXPECT_TRUE((*block)(5).isHidden());
        EXPECT_EQ((*block)(4).maximumWidth(), twipsToPixelsX(2235));
    }
    // The layout is applied as the window opens, so it is closed before the flag changes back. The
    // fourth line then returns from 2235 twips to 435.
    window().Unload();
    prog->frmNewCustomer().USAStyle = true;
    window().Show();
    EXPECT_EQ(window().lblBillTo()(4).maximumWidth(), twipsToPixelsX(435));
    EXPECT_FALSE(window().lblBillTo()(5).isHidden());
}

namespace {

// What a window shows: every widget's state that a user could see or a handler read,
// the grids cell by cell (its place and size are the kept layout's).
QStringList stateOf(QWidget* top)
{
    // Lets events still waiting be handled first, so that the state is not taken halfway through a
    // change.
    QCoreApplication::processEvents();
    QStringList state;
    state << top->windowTitle();
    const char* properties[] = {"text", "title", "plainText", "checked", "date", "toolTip", "enabled"};
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // Qt's own parts of a scrolling view keep sizes of their own.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Class and object name come first, so after sorting, the lines of two states pair up by
        // widget. Visibility is taken relative to `top`, which lets a window that is only loaded
        // be compared as well.
        QString line = QString::fromLatin1(w->metaObject()->className()) + ' ' + w->objectName() + ' '
                       + QString::number(w->isVisibleTo(top)) + ' ' + QString::number(w->hasFocus()) + ' '
                       + QString::number(w->minimumWidth()) + ' ' + QString::number(w->maximumWidth());
        for (const char* name : properties) {
            // A widget without the property returns an invalid value and adds nothing to its line,
            // so one list of names serves all classes.
            const QVariant value = w->property(name);
            if (value.isValid())
                line += ' ' + QString::fromLatin1(name) + '=' + value.toString();
        }
        if (auto* grid = qobject_cast<FlexGrid*>(w)) {
            line += QStringLiteral(" grid %1x%2 fixed %3/%4 at %5,%6 top %7 redraw %8")
                        .arg(grid->Rows()).arg(grid->Cols()).arg(grid->FixedRows()).arg(grid->FixedCols())
                        .arg(grid->Row()).arg(grid->Col()).arg(grid->TopRow()).arg(grid->Redraw());
            for (int c = 0; c < grid->Cols(); ++c) {
                line += QStringLiteral(" col %1 w%2 a%3").arg(c).arg(grid->ColWidth(c)).arg(grid->ColAlignment(c));
                for (int r = 0; r < grid->Rows(); ++r)
                    line += '|' + grid->TextMatrix(r, c);
            }
        }
        state << line;
    }
    // Qt restacks the scroll bars of a scrolling view as they come and go.
    state.sort();
    return state;
}

// The lines where two states differ, "" when none does.
std::string differences(const QStringList& now, const QStringList& expected)
{
    std::string out;
    // Lines are paired by position and the shorter list is filled up with blanks. One widget too
    // many therefore shifts what follows it, and the first difference reported is the one to look
    // at.
    for (qsizetype i = 0; i < std::max(now.size(), expected.size()); ++i) {
        const QString a = i < now.size() ? now[i] : QString(), b = i < expected.size() ? expected[i] : QString();
        if (a != b)
            out += "\n  now:  " + a.toStdString() + "\n  new:  " + b.toStdString();
    }
    return out;
}

} // namespace

// The window keeps its widgets from one visit to the next: each visit still opens it as
// new, and lists the folder as it is then.
TEST_F(CompletedInvoicesWindow, EachVisitOpensTheWindowAsNew_WithTheFolderAsItIsThen)
{
    saveCompleted("20260001", "1/5/2026");
    saveCompleted("20260002", "2/6/2026");
    window().Load();
    // Loaded only, as the invoice window's memo loads it, with every part of it built.
    const QStringList loaded = stateOf(window().client()->window());
    window().Show();
    const QStringList fresh = stateOf(window().window());
    EXPECT_TRUE(window().mnuSort().Enabled());

    // Everything the user and the invoice window can change.
    clickRow(2);
    ASSERT_TRUE(window().fraInvoice().isVisibleTo(window().window()));
    window().txtAttn().setText("Someone else");
    window().txtMemo().setText("A memo");
    window().fgItems().setCol(2);
    window().fgItems().setColWidth(3, 4000);
    window().cmdHide_Click();
    // The sort frame is left open with its choices not confirmed, so the next visit has to close
    // it and reset the options as well.
    window().mnuSort_Click();
    window().optCol()(2).setValue(true);
    window().optSort()(1).setValue(true);
    window().DTPicker1().setValue(QDate(2026, 1, 1));
    window().fgReceivables().setColWidth(0, 300);
    window().fgReceivables().setRow(2);
    window().fgReceivables().setFocus();
    window().cmdExit_Click(0);
    EXPECT_FALSE(window().isLoaded());
    // A visit in the international layout comes between, so the hidden zip and the wide fourth
    // line must also be undone.
    prog->frmNewCustomer().USAStyle = false;
    window().Show();
    window().cmdExit_Click(0);
    prog->frmNewCustomer().USAStyle = true;

    window().Load();
    EXPECT_EQ(differences(stateOf(window().window()), loaded), "");
    window().Show();
    EXPECT_TRUE(window().mnuSort().Enabled());
    EXPECT_EQ(differences(stateOf(window().window()), fresh), "");
    EXPECT_TRUE(window().txtMemo().Text().isEmpty());

    // Files added and removed since the last visit.
    window().cmdExit_Click(0);
    saveCompleted("20260003", "3/7/2026");
    window().Show();
    EXPECT_EQ(column(0), (QStringList{"20260001", "20260002", "20260003"}));
    window().cmdExit_Click(0);
    QFile::remove(dir.path() + kFolder + "20260001.txt");
    window().Show();
    EXPECT_EQ(column(0), (QStringList{"20260002", "20260003"}));
}
