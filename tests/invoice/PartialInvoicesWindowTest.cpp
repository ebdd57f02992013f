/*
 * Drives the partial-invoice window against real files in the fixture's folder, with the user's
 * part played by a scripted host. savePartial puts numbered copies of one good file in the folder,
 * Load reads them into the grid, and Command1_Click or cmdReport_Click then resumes, purges or
 * prints. Messages and print dialogs are queued with their answers before the click that raises
 * them, and scriptDone is checked afterwards. Results are read back from the grid, the folder, the
 * invoice form and the recording printer.
 */
#include "invoice/InvoiceState.h"
#include "invoice/PartialInvoices.h"
#include "invoice/PostingFixture.h"
#include "invoice/frmIncomplete.h"
#include "invoice/frmInvoice.h"
#include "platform/forms/Label.h"
#include "platform/printer/RecordingPrinter.h"
#include "shell/DataContext.h"
#include "shell/frmStartup.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

const QString kFolder = QStringLiteral("/OrvaneInvoicer/IncompleteInvoices/");

class PartialInvoicesWindow : public PostingFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the options below use its folder and host. prog is
        // emptied before the new Program is made, since assignment alone would build the second
        // while the first was still alive.
        PostingFixture::SetUp();
        // A run whose print commands draw on the recording surface.
        prog.reset();
        RunOptions options;
        options.programFolder = dir.path();
        options.host = &host;
        options.printerBackend = RecordingPrinter::backend(printer);
        prog = std::make_unique<Program>(options);
        good = postingFixture("partial_20240007.txt");
    }

    void savePartial(const QString& number)
    {
        // Works on a copy, so good keeps its number for the next call. The number is replaced
        // wherever it occurs: savePartial("20240009") gives 20240009.txt with 20240009 inside it
        // too.
        QByteArray bytes = good;
        bytes.replace("20240007", number.toLatin1());
        writeBytes(kFolder + number + ".txt", bytes);
    }

    frmIncomplete& window() { return prog->frmIncomplete(); }

    // Null until the backend sets it, which a cancelled print need not do, so the report test
    // checks it before reading.
    RecordingPrinter* printer = nullptr;
    QByteArray good;
};

} // namespace

TEST_F(PartialInvoicesWindow, TheListSkipsADamagedFileWithOneMessage_AndTheMenuShowsTheCount)
{
    savePartial("20240007");
    savePartial("20240009");
    // Number and account with nothing after them: too short to load as an invoice.
    writeBytes(kFolder + "20240008.txt", "20240008\r\nA100\r\n");
    host.expectMessage("These partial invoices cannot be read and are left out of the list:\r\n20240008.txt",
                       "Partial Invoices");
    window().Load();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(window().IncompleteCount, 2);
    FlexGrid& grid = window().fgIncomplete();
    // One heading row and the two readable invoices. Row 2 holds 20240009, so the damaged 20240008
    // leaves no empty row between them.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 3), "Last Modified Date");
    EXPECT_EQ(grid.TextMatrix(2, 0), "20240009");
    EXPECT_EQ(grid.TextMatrix(2, 2), "Acme Supply");

    writeBytes("/OIInventoriedItems.txt", InventoryItemRecord().encode());
    prog->frmStartup().Show();
    EXPECT_EQ(prog->frmStartup().lblIncomplete().Caption(), "2");
    EXPECT_TRUE(prog->frmStartup().optMainMenuSub()(frmStartup::PartialInvoice).isEnabled());
}

TEST_F(PartialInvoicesWindow, ResumingOpensTheListedFile_NotTheNameInTheCell)
{
    savePartial("20240007");
    window().Load();
    window().Show();
    FlexGrid& grid = window().fgIncomplete();
    grid.setRow(1);
    grid.setTextMatrix(1, 0, "../../Backup/evil");   // only what is shown changes
    host.expectMessage("Partial Invoice Number ../../Backup/evil\r\nhas been loaded into the Invoice Screen."
                       "\r\n\r\nClick OK\r\n\r\nThe Invoice Screen will display.\r\n\r\n"
                       "Click the [Add To......] Button",
                       "Partial Invoice Loaded");
    window().Command1_Click(1);
    EXPECT_TRUE(host.scriptDone());
    const InvoiceDocument shown = prog->frmInvoice().document();
    // The message quotes the altered cell, yet the invoice opened is 20240007, so the file comes
    // from the window's own list.
    EXPECT_EQ(shown.InvoiceNo, "20240007");
    EXPECT_EQ(shown.Lines.size(), 2u);
    EXPECT_TRUE(prog->frmInvoice().isVisible());
    EXPECT_TRUE(prog->data().invoice().ResumingPartialInvoice);
    EXPECT_EQ(prog->data().invoice().ResumedPartialFile, kFolder + "20240007.txt");
    EXPECT_FALSE(window().isVisible());

    // Posting it removes that file, and the list counts one fewer.
    savePartial("20240011");
    InvoiceDocument invoice = shown;
    invoice.GrandTotal = cents(3750);
    PostingContext c = context();
    // The context carries the path kept at resuming; through it the posting knows which partial
    // file to remove.
    c.ResumedPartialFile = prog->data().invoice().ResumedPartialFile;
    ASSERT_TRUE(Posting::PostInvoice(invoice, c).Posted);
    window().LoadIncomplete();
    // 20240007 went with its posting and 20240011 was added since, which leaves one.
    EXPECT_EQ(window().IncompleteCount, 1);
    EXPECT_EQ(window().listedFiles(), QStringList{"20240011.txt"});
}

TEST_F(PartialInvoicesWindow, PurgesAskTwice_AndDeleteOnlyWhatTheyName)
{
    savePartial("20240007");
    savePartial("20240009");
    window().Load();
    window().Show();
    // Row 0 is the heading, so row 2 is the second file, 20240009.
    window().fgIncomplete().setRow(2);
    host.expectMessage("This will Purge Incomplete Invoice# 20240009", "Purge Incomplete Invoice", MsgAnswer::Yes);
    host.expectMessage("Are You Sure?", "Purge Confirmation", MsgAnswer::No);
    window().Command1_Click(3);
    // A No to the second question deletes nothing but still leaves the button disabled. The next
    // click calls the handler directly, and its message names 20240009 again without the row being
    // set anew.
    EXPECT_FALSE(window().Command1()(3).isEnabled());
    EXPECT_EQ(window().IncompleteCount, 2);

    host.expectMessage("This will Purge Incomplete Invoice# 20240009", "Purge Incomplete Invoice", MsgAnswer::Yes);
    host.expectMessage("Are You Sure?", "Purge Confirmation", MsgAnswer::Yes);
    window().Command1_Click(3);
    EXPECT_FALSE(exists(kFolder + "20240009.txt"));
    EXPECT_TRUE(exists(kFolder + "20240007.txt"));
    EXPECT_EQ(window().IncompleteCount, 1);

    // Shown again first, so that finding it hidden below proves the purge of the whole list closes
    // it.
    window().Show();
    host.expectMessage("This will Purge ALL Incomplete Invoices", "Purge Incomplete Invoices", MsgAnswer::Yes);
    host.expectMessage("Are You Sure?", "Purge Confirmation", MsgAnswer::Yes);
    window().Command1_Click(2);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(window().IncompleteCount, 0);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(QDir(path(kFolder)).entryList(QDir::Files).isEmpty());
}

TEST_F(PartialInvoicesWindow, TheReportPrintsTheList_AndCancelPrintsNothing)
{
    savePartial("20240007");
    window().Load();
    host.expectPrintDialog(false);
    window().cmdReport_Click();
    // A cancelled dialog may leave no printer at all, or one that has ended no document.
    EXPECT_TRUE(printer == nullptr || printer->documentsEnded() == 0);
    host.expectPrintDialog(true);
    window().cmdReport_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(host.prompts.empty());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->documentsEnded(), 1);
    const QStringList page = printer->textsOnPage(1);
    EXPECT_EQ(page.first(), "Incomplete Invoices Report");
    EXPECT_FALSE(page.contains("Amount"));
    for (const char* text : {"Invoice No.", "Account", "20240007", "A100", "Acme Supply", "12/18/2026"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text;
}
