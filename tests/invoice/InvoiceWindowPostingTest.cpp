// "&Print Invoice" and "Complete Later - Print Draft" of the invoice window: what reaches
// the paper, the posting files and the invoice number, and what the screen shows after.
#include "invoice/PostingFixture.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"
#include "invoice/frmIncomplete.h"
#include "invoice/frmInvoice.h"
#include "platform/forms/Label.h"
#include "platform/printer/RecordingPrinter.h"
#include "shell/AppIdentity.h"
#include "shell/frmStartup.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

const QString kPrinted = QStringLiteral("Was the Invoice Printed Correctly");
const QString kPrintedTitle = QStringLiteral("Printing Confirmation");
const QString kRetry = QStringLiteral("Would you like to Retry Printing this Invoice");
const QString kSlipPrinted = QStringLiteral("Was the Packing Slip printed Correctly?");
const QString kSaveQuestion = QStringLiteral(
    "The account data, invoice items, quantites,\r\nprices, and extensions will be saved\r\n"
    "Recall the invoice from the Main Menu,\r\nPartial Invoices and add to the invoice");
const QString kPartial = QStringLiteral("/OrvaneInvoicer/IncompleteInvoices/20240007.txt");

class InvoiceWindowPosting : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        paper = dynamic_cast<RecordingPrinter*>(&prog->printer());
        ASSERT_NE(paper, nullptr);
    }

    frmInvoice& win() { return prog->frmInvoice(); }

    // A new invoice on screen as the print-ready panel leaves it once finalized.
    void onScreen(const InvoiceDocument& invoice)
    {
        win().AcctNo = invoice.AcctNo;
        win().Show();
        win().setDocument(invoice);
        win().mnuPrint_Click();
        win().cmdInvoiceContinue().setEnabled(true);
    }

    void expectYesNo(const QString& prompt, const QString& title, MsgAnswer answer)
    {
        host.expectMessage(prompt, title, MsgButtons::YesNo, answer);
    }

    // Back at the main menu with nothing of the invoice left on screen.
    void expectCleared()
    {
        EXPECT_FALSE(win().isVisible());
        EXPECT_TRUE(prog->frmStartup().isVisible());
        EXPECT_FALSE(prog->data().invoice().ResumingPartialInvoice);
        EXPECT_EQ(win().LineCount, 0);
        EXPECT_TRUE(win().fgInvoice().TextMatrix(1, 1).isEmpty());
        EXPECT_TRUE(win().txtInvoiceNo().Text().isEmpty());
        for (CheckBox* option : {&win().ckPackingList(), &win().ckPrepaid(), &win().ckShipto(),
                                 &win().ckExempt(), &win().ckAddMemo(), &win().ckApplyVolumeDiscount()})
            EXPECT_EQ(option->Value(), 0) << option->objectName().toStdString();
    }

    RecordingPrinter* paper = nullptr;
};

} // namespace

TEST_F(InvoiceWindowPosting, NotPrintedCorrectlyOrCancelled_PostsNothing_PrintsTheSlip_AndClears)
{
    const struct Case {
        const char* what;
        std::function<void()> script;
        int invoicesPrinted;
    } cases[] = {
        {"No, then No",
         [this] {
             host.expectPrintDialog(true);
             expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::No);
             expectYesNo(kRetry, QStringLiteral("Print Retry"), MsgAnswer::No);
         },
         1},
        {"No, retried, then Cancel",
         [this] {
             host.expectPrintDialog(true);
             expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::No);
             expectYesNo(kRetry, QStringLiteral("Print Retry"), MsgAnswer::Yes);
             host.expectPrintDialog(false);
         },
         1},
        {"Cancel", [this] { host.expectPrintDialog(false); }, 0},
    };
    Posting::SaveInvoiceCounter(20260001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paper->clear();
        const int ended = paper->documentsEnded();
        InvoiceDocument invoice = prepaidInvoice();
        invoice.PackingList = true;
        onScreen(invoice);
        const auto before = postingFiles();
        c.script();
        host.expectPrintDialog(true);   // the packing slip's own
        expectYesNo(kSlipPrinted, QStringLiteral("Print Confirmation"), MsgAnswer::Yes);
        win().cmdInvoiceContinue_Click();
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(postingFiles(), before);
        EXPECT_EQ(paper->documentsEnded(), ended + c.invoicesPrinted + 1);
        EXPECT_NE(paper->findText(QStringLiteral("Packing Slip")), nullptr);
        // The slip lists the lines still on screen, after any invoice printed.
        EXPECT_NE(paper->findText(QStringLiteral("Widget"), c.invoicesPrinted), nullptr);
        expectCleared();
        EXPECT_EQ(win().InvoiceCounter, 20260001);
    }
    // The number not used is offered again.
    win().Show();
    EXPECT_EQ(win().txtInvoiceNo().Text(), "20260001");
}

TEST_F(InvoiceWindowPosting, ALedgerWriteThatFails_IsReported_AndTheNextInvoiceGetsTheNextNumber)
{
    Posting::SaveInvoiceCounter(20260001);
    makeFolder("/OIActiveAccounts/A100.txt");   // a folder stands where the ledger must go
    onScreen(prepaidInvoice());
    host.expectPrintDialog(true);
    expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::Yes);
    host.expectAnyMessage([](const MessageRequest& r) {
        EXPECT_EQ(r.title, programTitle());
        EXPECT_TRUE(r.prompt.contains("SoldItems.txt, InvoiceSalesJournal.txt")) << r.prompt.toStdString();
        EXPECT_TRUE(r.prompt.contains("20260002")) << r.prompt.toStdString();
        return MsgAnswer::OK;
    });
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(win().InvoiceCounter, 20260002);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260002\r\n");
    EXPECT_FALSE(exists("/CompletedInvoices/20260001.txt"));
    expectCleared();

    QDir(path("/OIActiveAccounts/A100.txt")).removeRecursively();
    InvoiceDocument next = prepaidInvoice();
    win().Show();
    next.InvoiceNo = win().txtInvoiceNo().Text();
    EXPECT_EQ(next.InvoiceNo, "20260002");
    onScreen(next);
    host.expectPrintDialog(true);
    expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::Yes);
    host.expectMessage("Item Widget may be low in Inventory", programTitle());
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(exists("/CompletedInvoices/20260002.txt"));
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260003\r\n");
}

TEST_F(InvoiceWindowPosting, APartialInvoiceIsSavedWithADraft_ResumedSavedAgain_AndPosted)
{
    Posting::SaveInvoiceCounter(20240007);
    onScreen(partialInvoice());
    expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
    expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                MsgAnswer::Yes);
    win().cmdSave().click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.printDialogs, 0) << "the draft goes to the current printer";
    EXPECT_EQ(paper->documentsEnded(), 1);
    EXPECT_NE(paper->findText(QStringLiteral("DRAFT INVOICE")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("Sub-Total")), nullptr);
    EXPECT_FALSE(win().PrintingDraft);
    EXPECT_EQ(readBytes(kPartial), postingFixture("partial_20240007.txt"));
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    EXPECT_EQ(win().InvoiceCounter, 20240008);
    expectCleared();
    EXPECT_EQ(prog->frmStartup().lblIncomplete().Caption(), "1");

    const auto resume = [this] {
        frmIncomplete& list = prog->frmIncomplete();
        list.Show();
        list.fgIncomplete().setRow(1);
        host.expectAnyMessage([](const MessageRequest& r) {
            EXPECT_EQ(r.title, "Partial Invoice Loaded");
            return MsgAnswer::OK;
        });
        list.Command1_Click(1);
        ASSERT_TRUE(win().isVisible());
        ASSERT_TRUE(prog->data().invoice().ResumingPartialInvoice);
    };
    resume();
    InvoiceDocument expected = partialInvoice();
    expected.Lines[0].ServiceDate = QStringLiteral("12/18/2026");
    const InvoiceDocument shown = win().document();
    EXPECT_EQ(shown.Lines, expected.Lines);
    EXPECT_EQ(shown.Reference, expected.Reference);
    EXPECT_EQ(shown.Attention, expected.Attention);
    EXPECT_EQ(win().txtInvoiceNo().Text(), "20240007");
    for (TextBox* addOn : {&win().txtMisc(), &win().txtShip(), &win().txtDiscount()})
        EXPECT_EQ(addOn->Text(), "$0.00");

    // Saved again while resumed: its own file replaced, no new number.
    expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
    expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                MsgAnswer::No);
    win().cmdSave_Click();
    EXPECT_EQ(readBytes(kPartial), postingFixture("partial_20240007.txt"));
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    EXPECT_EQ(prog->frmIncomplete().IncompleteCount, 1);

    // Resumed, finalized and posted: the partial file goes, the number stays.
    resume();
    InvoiceDocument finalized = win().document();
    finalized.Total = finalized.GrandTotal = cents(7750);
    finalized.TotalsText = {"$77.50", "$0.00", "$0.00", "$77.50", "$0.00", "$0.00", "$0.00"};
    win().setDocument(finalized);
    win().cmdInvoiceContinue().setEnabled(true);
    host.expectPrintDialog(true);
    expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::Yes);
    host.expectMessage("Item Widget may be low in Inventory", programTitle());
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(exists(kPartial));
    EXPECT_TRUE(exists("/CompletedInvoices/20240007.txt"));
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    EXPECT_EQ(prog->frmIncomplete().IncompleteCount, 0);
    EXPECT_EQ(prog->frmStartup().lblIncomplete().Caption(), "0");
    expectCleared();

    // The same number again is refused before any print dialog, and stays on screen.
    onScreen(finalized);
    host.expectAnyMessage([](const MessageRequest& r) {
        EXPECT_TRUE(r.prompt.contains("already been posted")) << r.prompt.toStdString();
        return MsgAnswer::OK;
    });
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.printDialogs, 1);
    EXPECT_TRUE(win().isVisible());
    EXPECT_EQ(win().LineCount, 2);
}

TEST_F(InvoiceWindowPosting, AnInvoiceWithoutLines_GoesBackToTheCreationPanel)
{
    InvoiceDocument empty = prepaidInvoice();
    empty.Lines.clear();
    onScreen(empty);
    host.expectMessage("The Invoice contains no Items", "No Items Entered");
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.printDialogs, 0);
    EXPECT_TRUE(win().isVisible());
    EXPECT_TRUE(win().fraInstructions()(1).Visible());
    EXPECT_FALSE(win().cmdInvoiceContinue().isEnabled());
}

TEST_F(InvoiceWindowPosting, APrinterThatFails_SaysSo_AndPostsNothing)
{
    Posting::SaveInvoiceCounter(20260001);
    onScreen(prepaidInvoice());
    const auto before = postingFiles();
    paper->failOnPage(1);
    host.expectPrintDialog(true);
    host.expectMessage("A Print Error has occurred", "Print Error");
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(postingFiles(), before);
    EXPECT_EQ(paper->documentsEnded(), 0);
    EXPECT_FALSE(win().PrintingDraft);
    expectCleared();
}

TEST_F(InvoiceWindowPosting, ADraftThatFailsIsReported_AndSaved_ASaveThatFailsKeepsTheInvoiceOnScreen)
{
    Posting::SaveInvoiceCounter(20240007);
    onScreen(partialInvoice());
    paper->failOnPage(1);
    expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
    expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                MsgAnswer::Yes);
    host.expectMessage("A Print Error has occurred", "Print Error");
    win().cmdSave_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(win().PrintingDraft);
    EXPECT_EQ(readBytes(kPartial), postingFixture("partial_20240007.txt"));
    expectCleared();

    // A folder stands where the partial file must go.
    paper->failOnPage(0);
    InvoiceDocument blocked = partialInvoice();
    blocked.InvoiceNo = QStringLiteral("20240008");
    makeFolder("/OrvaneInvoicer/IncompleteInvoices/20240008.txt");
    onScreen(blocked);
    const QByteArray number = readBytes("/OIInvoiceNo.txt");
    expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
    expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                MsgAnswer::No);
    host.expectAnyMessage([](const MessageRequest& r) {
        EXPECT_TRUE(r.prompt.startsWith("The Partial Invoice could not be saved")) << r.prompt.toStdString();
        return MsgAnswer::OK;
    });
    win().cmdSave_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(win().isVisible());
    EXPECT_EQ(win().LineCount, 2);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), number);
}
