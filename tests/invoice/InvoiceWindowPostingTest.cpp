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
#include "shell/OrvaneMasterModule.h"
#include "shell/frmStartup.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// The prompts must match the window's wording to the letter, since the scripted answers are tied
// to them.
const QString kPrinted = QStringLiteral("Was the Invoice Printed Correctly");
const QString kPrintedTitle = QStringLiteral("Printing Confirmation");
const QString kRetry = QStringLiteral("Would you like to Retry Printing this Invoice");
const QString kSlipPrinted = QStringLiteral("Was the Packing Slip printed Correctly?");
const QString kSaveQuestion = QStringLiteral(
    "The account data, invoice items, quantites,\r\nprices, and extensions will be saved\r\n"
    "Recall the invoice from the Main Menu,\r\nPartial Invoices and add to the invoice");
// Named after the invoice number that partialInvoice() carries.
const QString kPartial = QStringLiteral("/OrvaneInvoicer/IncompleteInvoices/20240007.txt");
const QString kNarratives = QStringLiteral("/OrvaneInvoicer/Narratives/");

// Runs the window's print and save commands with a printer that records its pages. Dialog answers
// are queued in the order the command asks for them, then the command is started, and the files,
// the paper and the screen are checked.
class InvoiceWindowPosting : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        // The program only offers its printer by the general interface. If the fixture ever
        // installs another kind, the assertion stops the test before its body can use a null
        // pointer.
        paper = dynamic_cast<RecordingPrinter*>(&prog->printer());
        ASSERT_NE(paper, nullptr);
    }

    frmInvoice& win() { return prog->frmInvoice(); }

    // A new invoice on screen as the print-ready panel leaves it once finalized.
    void onScreen(const InvoiceDocument& invoice)
    {
        // The account is set before Show and the document after it, because Show begins a new
        // invoice and would replace the one put in.
        win().AcctNo = invoice.AcctNo;
        win().Show();
        win().setDocument(invoice);
        win().mnuPrint_Click();
        // Stands in for finalizing, which most of these tests skip.
        win().cmdInvoiceContinue().setEnabled(true);
    }

    void expectYesNo(const QString& prompt, const QString& title, MsgAnswer answer)
    {
        host.expectMessage(prompt, title, MsgButtons::YesNo, answer);
    }

    // Back at the main menu with nothing of the invoice left on screen.
    void expectCleared()
    {
        // Used after every way out that ends the invoice. Anything left over, such as a ticked
        // option or the resuming flag, would carry into the next invoice opened in the same
        // window.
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

    // "Save this Narrative for this Invoice and Return to Invoice Creation".
    void saveNarrative(const QString& text)
    {
        win().mnuNarrative_Click();
        win().txtNarrative().setText(text);
        win().cmdNarrative()(0).click();
    }

    // The print command answered so that nothing is posted: printed, then No and No.
    void printNotPosted()
    {
        // The order is the order of the dialogs: the print dialog is accepted, the print is called
        // bad, and the retry is declined.
        host.expectPrintDialog(true);
        expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::No);
        expectYesNo(kRetry, QStringLiteral("Print Retry"), MsgAnswer::No);
        win().cmdInvoiceContinue_Click();
    }

    // The invoice printed and posted (its Widget line takes the stock below zero).
    void printAndPost()
    {
        // The low stock message appears only because the invoice is posted, so this script also
        // fails if the posting does not happen.
        host.expectPrintDialog(true);
        expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::Yes);
        host.expectMessage("Item Widget may be low in Inventory", programTitle());
        win().cmdInvoiceContinue_Click();
    }

    // Points at the program's own printer, which the fixture's program owns; it is not deleted
    // here.
    RecordingPrinter* paper = nullptr;
};

} // namespace

TEST_F(InvoiceWindowPosting, NotPrintedCorrectlyOrCancelled_PostsNothing_PrintsTheSlip_AndClears)
{
    // The three ways to end the command without a good print. None may touch the posting files,
    // and each still prints the packing slip.
    const struct Case {
        const char* what;
        std::function<void()> script;
        // Counts the invoice documents that come before the slip, and is also used to look past
        // them when searching for the slip's own lines.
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
        // The count is compared as a difference, so earlier cases do not matter.
        const int ended = paper->documentsEnded();
        InvoiceDocument invoice = prepaidInvoice();
        // Asks for the packing slip, which is why a second print dialog and question are queued
        // below.
        invoice.PackingList = true;
        onScreen(invoice);
        // Taken after the invoice is on screen, so that only the print command's own effects could
        // make a difference.
        const auto before = postingFiles();
        c.script();
        host.expectPrintDialog(true);   // the packing slip's own
        expectYesNo(kSlipPrinted, QStringLiteral("Print Confirmation"), MsgAnswer::Yes);
        win().cmdInvoiceContinue_Click();
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(postingFiles(), before);
        // The printed invoices of the case and then the slip.
        EXPECT_EQ(paper->documentsEnded(), ended + c.invoicesPrinted + 1);
        EXPECT_NE(paper->findText(QStringLiteral("Packing Slip")), nullptr);
        // The slip lists the lines still on screen, after any invoice printed.
        EXPECT_NE(paper->findText(QStringLiteral("Widget"), c.invoicesPrinted), nullptr);
        expectCleared();
        // Nothing was posted, so the number is not used up, even if the invoice came out on paper.
        EXPECT_EQ(win().InvoiceCounter, 20260001);
    }
    // The number not used is offered again.
    win().Show();
    EXPECT_EQ(win().txtInvoiceNo().Text(), "20260001");
}

TEST_F(InvoiceWindowPosting, ALedgerWriteThatFails_IsReported_AndTheNextInvoiceGetsTheNextNumber)
{
    // The counter matches the number of the invoice put on screen, so the move to 20260002 can be
    // followed in the window and in the file.
    Posting::SaveInvoiceCounter(20260001);
    makeFolder("/OIActiveAccounts/A100.txt");   // a folder stands where the ledger must go
    onScreen(prepaidInvoice());
    host.expectPrintDialog(true);
    expectYesNo(kPrinted, kPrintedTitle, MsgAnswer::Yes);
    // The message has to name the files that were already written before the ledger failed, and
    // the number that comes next.
    host.expectAnyMessage([](const MessageRequest& r) {
        EXPECT_EQ(r.title, programTitle());
        EXPECT_TRUE(r.prompt.contains("SoldItems.txt, InvoiceSalesJournal.txt")) << r.prompt.toStdString();
        EXPECT_TRUE(r.prompt.contains("20260002")) << r.prompt.toStdString();
        return MsgAnswer::OK;
    });
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    // The number is used up although the posting stopped halfway: it already stands in the two
    // files written first, and using it again would put two invoices under one number there.
    EXPECT_EQ(win().InvoiceCounter, 20260002);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260002\r\n");
    EXPECT_FALSE(exists("/CompletedInvoices/20260001.txt"));
    expectCleared();

    // Clears the way for the ledger, so the second posting can succeed.
    QDir(path("/OIActiveAccounts/A100.txt")).removeRecursively();
    InvoiceDocument next = prepaidInvoice();
    // Shown first only to learn which number the window offers; onScreen() then shows it again
    // with that number in the document.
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
    // After the good posting the counter moves on by one as usual.
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20260003\r\n");
}

TEST_F(InvoiceWindowPosting, APartialInvoiceIsSavedWithADraft_ResumedSavedAgain_AndPosted)
{
    Posting::SaveInvoiceCounter(20240007);
    onScreen(partialInvoice());
    // Two questions in a row: whether to save, then whether to print a draft of what is saved.
    expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
    expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                MsgAnswer::Yes);
    win().cmdSave().click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.printDialogs, 0) << "the draft goes to the current printer";
    EXPECT_EQ(paper->documentsEnded(), 1);
    EXPECT_NE(paper->findText(QStringLiteral("DRAFT INVOICE")), nullptr);
    // A draft carries no totals, so the sub-total heading must be missing from the paper.
    EXPECT_EQ(paper->findText(QStringLiteral("Sub-Total")), nullptr);
    // A flag left set would turn the next real invoice into a draft.
    EXPECT_FALSE(win().PrintingDraft);
    EXPECT_EQ(readBytes(kPartial), postingFixture("partial_20240007.txt"));
    // Saving uses up the number, though nothing is posted yet: the partial file now owns it.
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    EXPECT_EQ(win().InvoiceCounter, 20240008);
    expectCleared();
    EXPECT_EQ(prog->frmStartup().lblIncomplete().Caption(), "1");

    // Picks the first partial invoice in the list and loads it. The assertions inside only leave
    // the lambda, not the test, but they do mark it as failed.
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
    // The one difference from partialInvoice() that is accepted when the lines come back from the
    // file.
    expected.Lines[0].ServiceDate = QStringLiteral("12/18/2026");
    const InvoiceDocument shown = win().document();
    EXPECT_EQ(shown.Lines, expected.Lines);
    EXPECT_EQ(shown.Reference, expected.Reference);
    EXPECT_EQ(shown.Attention, expected.Attention);
    EXPECT_EQ(win().txtInvoiceNo().Text(), "20240007");
    // The add-on boxes come back as zero amounts, not as empty boxes.
    for (TextBox* addOn : {&win().txtMisc(), &win().txtShip(), &win().txtDiscount()})
        EXPECT_EQ(addOn->Text(), "$0.00");

    // Saved again while resumed: its own file replaced, no new number.
    expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
    expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                MsgAnswer::No);
    win().cmdSave_Click();
    EXPECT_EQ(readBytes(kPartial), postingFixture("partial_20240007.txt"));
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    // Still a single entry: saving again did not add a second one to the list.
    EXPECT_EQ(prog->frmIncomplete().IncompleteCount, 1);

    // Resumed, finalized and posted: the partial file goes, the number stays.
    resume();
    InvoiceDocument finalized = win().document();
    // Amounts and texts are filled in together by hand, because the step that normally calculates
    // them is skipped. There is no tax, so sub-total and grand total are both 77.50.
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
    // The number was counted when the invoice was first saved, so posting it must not move the
    // counter a second time.
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), "20240008\r\n");
    EXPECT_EQ(prog->frmIncomplete().IncompleteCount, 0);
    EXPECT_EQ(prog->frmStartup().lblIncomplete().Caption(), "0");
    expectCleared();

    // The same number again is refused before any print dialog, and stays on screen.
    onScreen(finalized);
    // The completed file written above is what makes this number a posted one.
    host.expectAnyMessage([](const MessageRequest& r) {
        EXPECT_TRUE(r.prompt.contains("already been posted")) << r.prompt.toStdString();
        return MsgAnswer::OK;
    });
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    // Still the one dialog of the earlier posting: the refusal came before a second could open.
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
    // No print dialog is queued, since the check for items comes before any printing.
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.printDialogs, 0);
    EXPECT_TRUE(win().isVisible());
    EXPECT_TRUE(win().fraInstructions()(1).Visible());
    // The invoice has to be finalized again before it can be printed.
    EXPECT_FALSE(win().cmdInvoiceContinue().isEnabled());
}

TEST_F(InvoiceWindowPosting, APrinterThatFails_SaysSo_AndPostsNothing)
{
    Posting::SaveInvoiceCounter(20260001);
    onScreen(prepaidInvoice());
    const auto before = postingFiles();
    // The first page already fails, so no question about a correct print is queued: there is
    // nothing to judge.
    paper->failOnPage(1);
    host.expectPrintDialog(true);
    host.expectMessage("A Print Error has occurred", "Print Error");
    win().cmdInvoiceContinue_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(postingFiles(), before);
    // The failed document was never finished.
    EXPECT_EQ(paper->documentsEnded(), 0);
    EXPECT_FALSE(win().PrintingDraft);
    // A printer failure ends the invoice like a declined print; it does not stay on screen.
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
    // The failed draft is reported, and the save goes ahead regardless with the same bytes as
    // after a good draft.
    host.expectMessage("A Print Error has occurred", "Print Error");
    win().cmdSave_Click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(win().PrintingDraft);
    EXPECT_EQ(readBytes(kPartial), postingFixture("partial_20240007.txt"));
    expectCleared();

    // A folder stands where the partial file must go.
    paper->failOnPage(0);
    InvoiceDocument blocked = partialInvoice();
    // The number the counter now offers, as the first invoice used up 20240007.
    blocked.InvoiceNo = QStringLiteral("20240008");
    makeFolder("/OrvaneInvoicer/IncompleteInvoices/20240008.txt");
    onScreen(blocked);
    // Read before the attempt, to show that a failed save does not use up a number.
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
    // The screen holds the only copy of the invoice at this point, so it must not be cleared.
    EXPECT_TRUE(win().isVisible());
    EXPECT_EQ(win().LineCount, 2);
    EXPECT_EQ(readBytes("/OIInvoiceNo.txt"), number);
}

// ---- The narrative goes wherever its invoice goes ------------------------------------------

TEST_F(InvoiceWindowPosting, AnInvoiceLeavingUnposted_TakesItsNarrative_APostedOrSavedOneKeepsIt)
{
    const QString narrative = kNarratives + "20260001.txt";
    const struct Case {
        // Each case is one way to leave the invoice, with whether its narrative must still exist
        // afterwards. It stays when the invoice lives on in a completed or partial file, and goes
        // otherwise.
        const char* how;
        std::function<void()> leave;
        bool kept;
    } cases[] = {
        {"Return to Menu", [this] { win().cmdExit().click(); }, false},
        {"Menu of the set-up panel",
         [this] {
             // Goes back from the print panel to the set-up panel, whose button 1 leads to the
             // menu.
             win().mnuSetup_Click();
             win().cmdInvoice()(1).click();
         },
         false},
        {"Cancel in the print dialog",
         [this] {
             host.expectPrintDialog(false);
             win().cmdInvoiceContinue_Click();
         },
         false},
        {"printed, No, No", [this] { printNotPosted(); }, false},
        {"printed and posted", [this] { printAndPost(); }, true},
        {"saved as a partial invoice",
         [this] {
             expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
             expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"),
                         QStringLiteral("Print Draft Copy"), MsgAnswer::No);
             win().cmdSave_Click();
         },
         true},
        {"Return to Menu from a resumed invoice",
         [this] {
             // The flag alone makes the window treat this invoice as a resumed one. Its narrative
             // belongs to the partial file and must survive leaving the window.
             prog->data().invoice().ResumingPartialInvoice = true;
             win().cmdExit().click();
         },
         true},
        // Last: the run is over after it.
        {"the program ends", [] { OrvaneMasterModule::ExitProgram(); }, false},
    };
    makeFolder("/Backup/OrvaneInvoicer/Narratives");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Posting and saving both move the counter on, so every case sets it back to the number of
        // prepaidInvoice().
        Posting::SaveInvoiceCounter(20260001);
        // Each case starts where nothing holds the number yet.
        for (const QString& name : {QStringLiteral("/CompletedInvoices/20260001.txt"),
                                    QStringLiteral("/OrvaneInvoicer/IncompleteInvoices/20260001.txt"),
                                    QStringLiteral("/InvoiceSalesJournal.txt"), QStringLiteral("/SoldItems.txt"),
                                    narrative, "/Backup" + narrative})
            QFile::remove(path(name));
        onScreen(prepaidInvoice());
        saveNarrative(QStringLiteral("Fixed the boiler"));
        // A copy in the backup folder as well: when the narrative is dropped, this one has to go
        // with it.
        writeBytes("/Backup" + narrative, "Fixed the boiler\r\n");
        c.leave();
        EXPECT_TRUE(host.scriptDone());
        EXPECT_FALSE(win().isVisible());
        EXPECT_EQ(exists(narrative), c.kept);
        if (c.kept)
            EXPECT_EQ(readBytes(narrative), "Fixed the boiler\r\n");
        else
            EXPECT_FALSE(exists("/Backup" + narrative));
        // Set by hand in one case, so it is reset here before the next one begins.
        prog->data().invoice().ResumingPartialInvoice = false;
    }
}

TEST_F(InvoiceWindowPosting, ANarrativeNeverPrintsOnTheNextCustomersInvoice)
{
    Posting::SaveInvoiceCounter(20260001);
    onScreen(prepaidInvoice());
    saveNarrative(QStringLiteral("Fixed the boiler"));
    // Leaves without posting, so the same number is free for the next customer.
    printNotPosted();
    // Shows that the narrative does reach the paper of its own invoice; without this, its absence
    // further down would prove little.
    EXPECT_NE(paper->findText(QStringLiteral("Fixed the boiler")), nullptr) << "customer A's own invoice";

    // Customer B is offered the same number; nothing of A's narrative reaches B's paper.
    paper->clear();
    win().Customer = QStringLiteral("Baker & Sons");
    win().AcctNo = QStringLiteral("B200");
    win().Show();
    InvoiceDocument b = win().document();
    // The test depends on both customers getting the same number, because the narrative's file is
    // named after it.
    ASSERT_EQ(b.InvoiceNo, "20260001");
    b.Lines = {{"1", "Sprocket", "12/18/2026", "$4.00", "$4.00", "False"}};
    b.Total = b.GrandTotal = cents(400);
    b.TotalsText = {"$4.00", "$0.00", "$0.00", "$4.00", "$0.00", "$0.00", "$0.00"};
    onScreen(b);
    printNotPosted();
    EXPECT_TRUE(host.scriptDone());
    // Makes sure that B's invoice was printed at all before its paper is searched for what must be
    // missing.
    ASSERT_NE(paper->findText(QStringLiteral("Sprocket")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("Fixed the boiler")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("Details")), nullptr);
}

TEST_F(InvoiceWindowPosting, APostedInvoicesNarrative_OutlivesANewInvoiceThatTypedItsNumber)
{
    const QString posted = kNarratives + "20260001.txt";
    // The completed file is what marks 20260001 as posted, and the counter below is set past it,
    // so the number can only come back by being typed.
    writeBytes("/CompletedInvoices/20260001.txt", postingFixture("completed_20260001.txt"));
    makeFolder("/OrvaneInvoicer/Narratives");
    writeBytes(posted, "Fixed the boiler\r\n");
    Posting::SaveInvoiceCounter(20260002);
    // Show offers 20260002; the posted number is typed over it and button 0 continues from the
    // set-up panel.
    const auto typePostedNumber = [this] {
        win().AcctNo = QStringLiteral("A100");
        win().Show();
        win().txtInvoiceNo().setText(QStringLiteral("20260001"));
        win().cmdInvoice_Click(0);
    };

    typePostedNumber();
    win().cmdExit().click();
    // The new invoice saved no narrative, so leaving it must not remove the one that belongs to
    // the posted invoice.
    EXPECT_EQ(readBytes(posted), "Fixed the boiler\r\n");

    // A narrative saved over it by the new invoice is undone when that invoice is left.
    typePostedNumber();
    saveNarrative(QStringLiteral("Someone else's work"));
    // Confirms that the posted invoice's text really was overwritten, so that the check after
    // leaving proves it was put back.
    ASSERT_EQ(readBytes(posted), "Someone else's work\r\n");
    win().cmdExit().click();
    EXPECT_EQ(readBytes(posted), "Fixed the boiler\r\n");

    // One saved under the offered number, which the invoice then left for another, goes
    // when the invoice is posted under the other.
    onScreen([] {
        // Built in place under the offered number, so that the narrative is first saved as
        // 20260002.txt.
        InvoiceDocument d = prepaidInvoice();
        d.InvoiceNo = QStringLiteral("20260002");
        return d;
    }());
    saveNarrative(QStringLiteral("Fixed the boiler again"));
    ASSERT_TRUE(exists(kNarratives + "20260002.txt"));
    // Typed after the narrative was saved, so the file and the invoice now carry different
    // numbers.
    win().txtInvoiceNo().setText(QStringLiteral("20260005"));
    printAndPost();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_TRUE(exists("/CompletedInvoices/20260005.txt"));
    // Nothing was posted as 20260002. A narrative left there would be taken up by the next invoice
    // given that number.
    EXPECT_FALSE(exists(kNarratives + "20260002.txt"));
    EXPECT_EQ(readBytes(posted), "Fixed the boiler\r\n");

    // A narrative that cannot be put back (a folder now stands in its place) is told, and
    // the invoice leaves the screen all the same.
    typePostedNumber();
    saveNarrative(QStringLiteral("Someone else's work"));
    // The file has to go before a folder can take its name. The inner folder x keeps that folder
    // from being empty.
    QFile::remove(path(posted));
    makeFolder(posted + "/x");
    host.expectAnyMessage([](const MessageRequest& r) {
        EXPECT_TRUE(r.prompt.startsWith("A Narrative saved for an Invoice that was not kept")) << r.prompt.toStdString();
        return MsgAnswer::OK;
    });
    win().cmdExit().click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_FALSE(win().isVisible());
}

// ---- A resumed invoice --------------------------------------------------------------------

TEST_F(InvoiceWindowPosting, AResumedInvoiceKeepsTheCarrierAndOptionsOfTheSetUpPanel_AndPostsTheCarrier)
{
    // Both defaults are written before Show, which reads the carrier into the shipping box.
    writeBytes("/ShipVia.txt", "UPS - Ground\r\n");
    writeBytes("/InvoiceMemo.txt", "Thank you\r\n");
    win().AcctNo = QStringLiteral("A100");
    win().Show();
    ASSERT_EQ(win().cboShipping().Text(), "UPS - Ground");
    // Starts from the window's own document and takes over only the number, the address and the
    // lines, so the carrier chosen on the set-up panel stays in it.
    InvoiceDocument d = win().document();
    const InvoiceDocument saved = partialInvoice();
    d.InvoiceNo = saved.InvoiceNo;
    d.SoldTo = saved.SoldTo;
    d.Lines = saved.Lines;
    win().setDocument(d);
    // The same six options that expectCleared() finds at 0 after a save. Any that is 1 after
    // resuming must therefore have come from the partial file.
    CheckBox* const options[] = {&win().ckAddMemo(),     &win().ckExempt(),  &win().ckApplyVolumeDiscount(),
                                 &win().ckPackingList(), &win().ckPrepaid(), &win().ckShipto()};
    for (CheckBox* option : options)
        option->setValue(1);
    expectYesNo(kSaveQuestion, QStringLiteral("Save Partial Invoice"), MsgAnswer::Yes);
    expectYesNo(QStringLiteral("Would you like to Print a Draft Copy?"), QStringLiteral("Print Draft Copy"),
                MsgAnswer::No);
    win().cmdSave_Click();
    ASSERT_TRUE(exists(kPartial));

    frmIncomplete& list = prog->frmIncomplete();
    list.Show();
    list.fgIncomplete().setRow(1);
    host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::OK; });
    list.Command1_Click(1);
    ASSERT_TRUE(host.scriptDone());
    ASSERT_TRUE(prog->data().invoice().ResumingPartialInvoice);
    EXPECT_EQ(win().document().Lines.size(), 2u);
    // The carrier, too, has to come from the file and into the box, ready to be posted.
    EXPECT_EQ(win().cboShipping().Text(), "UPS - Ground");
    for (CheckBox* option : options)
        EXPECT_EQ(option->Value(), 1) << option->objectName().toStdString();

    // Posted without the prepaid panel and the slip: the completed file names the carrier.
    win().ckPrepaid().setValue(0);
    // Without the slip, the only dialogs are those that printAndPost() queues.
    win().ckPackingList().setValue(0);
    // Takes the panels one after the other by their own buttons, from set-up through creation to
    // the finalized print panel.
    win().cmdInvoice_Click(0);
    win().cmdPrint_Click();
    win().cmdInvoice_Click(9);
    // Here the window itself must have enabled the button, unlike in onScreen(), which sets it by
    // hand.
    ASSERT_TRUE(win().cmdInvoiceContinue().isEnabled());
    printAndPost();
    EXPECT_TRUE(host.scriptDone());
    // Splitting at the line feed leaves the carriage return at the end of every piece, which is
    // why the expected text ends with one.
    const QList<QByteArray> completed = readBytes("/CompletedInvoices/20240007.txt").split('\n');
    ASSERT_GT(completed.size(), 18);
    // Index 17 is the eighteenth line of the completed file, where the carrier stands in quotes.
    EXPECT_EQ(completed[17], "\"UPS - Ground\"\r");
}
