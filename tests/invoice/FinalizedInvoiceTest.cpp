// What is printed and posted is what was finalized: every change of the lines takes
// "&Print Invoice" away until the invoice is finalized again, the boxes that finalizing
// fills take no typing, and an invoice that could never be posted goes no further than
// the set-up panel.
#include "catalogue/frmServices.h"
#include "invoice/InvoiceState.h"
#include "invoice/InvoiceTemplates.h"
#include "invoice/PostingFixture.h"
#include "invoice/frmIncomplete.h"
#include "invoice/frmInvoice.h"
#include "platform/files/SafeName.h"
#include "platform/values/NumberText.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "support/ProgramFixture.h"

#include <QTest>
#include <functional>

namespace orvane::test {
namespace {

class FinalizedInvoice : public ProgramFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because all that follows works on its program, host and
        // folder.
        ProgramFixture::SetUp();
        host.clock = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
        // The catalogue files start empty; the entries the tests pick are put straight into the
        // window's lists further down.
        for (const char* file : {"/Services.txt", "/OIInventoriedItems.txt", "/CustomItems.txt"})
            writeBytes(QString::fromLatin1(file), {});
        frmSetup& setup = prog->frmSetup();
        for (CheckBox* tax : {&setup.ckServices(), &setup.ckSalesItems(), &setup.ckCustom(), &setup.ckLabor()})
            tax->setValue(0);
        frmServices& catalogue = prog->frmServices();
        catalogue.txtLabor()(0).setText(QStringLiteral("Repair"));
        catalogue.txtLaborRate()(0).setText(QStringLiteral("$40.00"));
        // The one template on disk, 4 posts at $7.00 making $28.00, is there for the case that
        // loads a template.
        InvoiceTemplates::Save(InvoiceTemplates::FileNameFor(QStringLiteral("Fence")),
                               {{"4", "Post", "", "$7.00", "$28.00", "False"}});
        // The one partial invoice on disk, which the resuming case picks from row 1 of the list of
        // incomplete invoices.
        writeBytes(QStringLiteral("/OrvaneInvoicer/IncompleteInvoices/20240007.txt"),
                   postingFixture(QStringLiteral("partial_20240007.txt")));
        // A description and its price stand at the same index of two parallel lists, so both must
        // be added in the same order. Choosing entry 0 of the descriptions goes with entry 0 of
        // the prices.
        win().cboDescription()(0).AddItems({QStringLiteral("Tune-up")});
        win().cboPrice()(0).AddItems({QStringLiteral("$45.00")});
        win().cboDescription()(1).AddItems({QStringLiteral("Bolt")});
        win().cboPrice()(1).AddItems({QStringLiteral("$0.25")});
        win().cboDescription()(2).AddItems({QStringLiteral("Zinc")}, {0});
        win().cboPrice()(2).AddItems({QStringLiteral("$3.00")});
    }

    frmInvoice& win() { return prog->frmInvoice(); }
    bool printEnabled() { return win().cmdInvoiceContinue().isEnabled(); }
    // Row 0 of the grid is the heading, so the first invoice line is row 1. The columns follow the
    // cells of a line: 0 quantity, 1 description, 2 date, 3 price, 4 extension, 5 tax flag.
    void selectCell(int row, int col)
    {
        win().fgInvoice().setRow(row);
        win().fgInvoice().setCol(col);
    }
    // Hands the key code straight to the handler, with no Qt key event and no need for focus.
    void press(int key) { win().fgInvoice_KeyPress(key); }

    // A new invoice of two lines, continued, opened in the print-ready panel and finalized.
    void finalizedInvoice(const QString& acctNo = QStringLiteral("1001"))
    {
        // This runs again after every case of the table test, one of which resumes a partial
        // invoice, so the flag is cleared and the window hidden before a new invoice is shown.
        prog->data().invoice().ResumingPartialInvoice = false;
        win().Hide();
        win().Customer = QStringLiteral("Acme");
        win().AcctNo = acctNo;
        win().Show();
        // The document is a copy: the two lines reach the window only when it is handed back
        // through setDocument().
        InvoiceDocument d = win().document();
        d.Lines = {{"1", "Gear", "", "$10.00", "$10.00", "False"},
                   {"2", "Belt", "3/1/2025", "$5.00", "$10.00", "False"}};
        win().setDocument(d);
        // The order matters: button 0 leaves the set-up panel, the print command opens the
        // print-ready panel, and button 9 there finalizes.
        win().cmdInvoice_Click(0);
        win().cmdPrint_Click();
        win().cmdInvoice_Click(9);
        ASSERT_TRUE(printEnabled());
        // Both lines are untaxed, so the total is the plain sum of the extensions, $10.00 +
        // $10.00.
        ASSERT_EQ(win().txtGrandTotal().Text(), QStringLiteral("$20.00"));
    }
};

TEST_F(FinalizedInvoice, EveryWayOfChangingTheLinesTakesPrintAwayUntilFinalizedAgain)
{
    // Each case is a name for the failure text and an action that must change the lines by one
    // route. The actions only run in the loop below, each on a freshly finalized invoice, so they
    // do not build on each other.
    const struct {
        const char* change;
        std::function<void()> run;
    } cases[] = {
        {"a service posted", [&] { win().cboDescription()(0).setListIndex(0); win().cmdPost_Click(0); }},
        {"an inventoried item posted",
         [&] {
             win().cboDescription()(1).setListIndex(0);
             win().txtUnits().setText(QStringLiteral("8"));
             win().cmdPost_Click(1);
         }},
        {"a manual item posted",
         [&] {
             // Box 0 takes the description and box 1 the price.
             win().txtManual()(0).setText(QStringLiteral("Hinge"));
             win().txtManual()(1).setText(QStringLiteral("90"));
             win().cmdPost_Click(2);
         }},
        {"a custom item posted",
         [&] {
             win().cboDescription()(2).setListIndex(0);
             win().txtCUnits().setText(QStringLiteral("2"));
             win().cmdPost_Click(3);
         }},
        {"the labour post",
         [&] {
             win().mnuLabor_Click();
             win().txtHours()(0).setText(QStringLiteral("2"));
             // Setting the text from code does not move the focus, so the handler for leaving the
             // box is called by hand before the labour is tabulated (button 0) and posted (button
             // 1).
             win().txtHours_LostFocus(0);
             win().cmdLabor_Click(0);
             win().cmdLabor_Click(1);
         }},
        {"&ReDo", [&] { win().cmdRedo_Click(); }},
        {"a template loaded", [&] { win().cmdTemplate_Click(0); }},
        {"a partial invoice resumed",
         [&] {
             prog->frmIncomplete().fgIncomplete().setRow(1);
             // The answer has to be queued before the click that brings the message up.
             host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::OK; });
             prog->frmIncomplete().Command1_Click(1);
         }},
        {"the invoice cleared", [&] { win().ClearInvoice(); }},
        {"a price typed in the grid", [&] { selectCell(1, 3); press('5'); }},
        {"a quantity typed in the grid", [&] { selectCell(1, 0); press('2'); }},
        {"a tax flag flipped", [&] { selectCell(1, 5); win().fgInvoice_Click(); }},
        {"a line deleted",
         [&] {
             // Row 1 holds Gear, which is the name the question must show.
             selectCell(1, 1);
             host.expectMessage(QStringLiteral("Delete item Gear from Invoice?"), QStringLiteral("Item Deletion"),
                                MsgButtons::YesNo, MsgAnswer::Yes);
             win().mnuDeleteItem_Click();
         }},
        {"a line moved", [&] { selectCell(2, 0); win().UpDown1_UpClick(); }},
        {"a service date picked",
         [&] {
             // Row 1 is used because its date is empty, so a picked date is a change; the next
             // case uses row 2, the one line that has a date to take off.
             selectCell(1, 0);
             win().DTPicker1().setValue(QDate(2025, 3, 4));
             win().DTPicker1_CloseUp();
         }},
        {"a service date taken off", [&] { selectCell(2, 0); win().cmdResetDate_Click(); }},
    };
    for (const auto& c : cases) {
        finalizedInvoice();
        const InvoiceDocument before = win().document();
        c.run();
        // Guards the table itself: a case that left the lines alone would make the checks below
        // say nothing about changed lines.
        ASSERT_NE(win().document().Lines, before.Lines) << c.change << ": the case changes no line";
        // The same answer is looked for in three places: the print button, the readiness state
        // behind it, and the first prepaid control.
        EXPECT_FALSE(printEnabled()) << c.change;
        EXPECT_FALSE(win().printReadiness().PrintEnabled) << c.change;
        EXPECT_FALSE(win().cmdPrepaid()(0).isEnabled()) << c.change;

        win().cmdInvoice_Click(9);
        EXPECT_TRUE(printEnabled()) << c.change;
        // The sum starts at zero and is built from the lines as they now stand, so an invoice left
        // without lines must finalize to a total of zero.
        Currency lines;
        for (const InvoiceLine& line : win().document().Lines)
            lines += line.extension();
        EXPECT_EQ(win().Total, lines) << c.change;
        // No case sets shipping or a discount, so the grand total is just the lines and the two
        // taxes.
        EXPECT_EQ(win().GrandTotal, win().Total + win().Tax + win().Tax2) << c.change;
        EXPECT_EQ(win().txtGrandTotal().Text(), formatCurrency(win().GrandTotal)) << c.change;
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(FinalizedInvoice, TheBoxesThatFinalizeFillsTakeNoTyping)
{
    finalizedInvoice();
    for (TextBox* box : {&win().txtTotal(), &win().txtTax(), &win().txtTax2(), &win().txtDiscount(),
                         &win().txtGrandTotal()}) {
        const QString shown = box->Text();
        // Real key events go to the inner editor, since the question is what typing does and not
        // what code may set. Backspace is tried as well because it changes text without adding a
        // character.
        QTest::keyClicks(box->editor(), QStringLiteral("9.99"));
        QTest::keyClick(box->editor(), Qt::Key_Backspace);
        EXPECT_EQ(box->Text(), shown) << box->objectName().toStdString();
        EXPECT_TRUE(box->Locked()) << box->objectName().toStdString();
    }
    EXPECT_TRUE(printEnabled());
    // The document must still hold the finalized amount too, not just the box on the screen.
    EXPECT_EQ(win().document().TotalsText.GrandTotal, QStringLiteral("$20.00"));

    // The flat discount is still typed in its own box.
    host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::OK; });   // the terms follow
    win().optDiscount()(1).setValue(true);
    win().txtFlatDiscount().SetFocus();
    QTest::keyClicks(win().txtFlatDiscount().editor(), QStringLiteral("2.5"));
    EXPECT_EQ(win().txtFlatDiscount().Text(), QStringLiteral("2.5"));
}

TEST_F(FinalizedInvoice, EnterAfterAThreeDecimalPrice_WorksTheExtensionFromThePriceShown)
{
    finalizedInvoice();
    // A quantity of 3 makes the rounding visible: 3 x 1.67 is 5.01, while 3 x 1.665 is 4.995 and
    // would show as $5.00.
    win().fgInvoice().setTextMatrix(1, 0, QStringLiteral("3"));
    selectCell(1, 3);
    // Key 8 is Backspace, sent first so that the typed price replaces the $10.00 in the cell.
    press(8);
    for (char key : {'1', '.', '6', '6', '5'})
        press(key);
    // 13 is the Enter key, which ends the typing and has the price rounded and the extension
    // worked out.
    int enter = 13;
    win().fgInvoice_KeyUp(enter, 0);
    EXPECT_EQ(win().fgInvoice().TextMatrix(1, 3), QStringLiteral("$1.67"));
    EXPECT_EQ(win().fgInvoice().TextMatrix(1, 4), QStringLiteral("$5.01")) << "3 x $1.67, not 3 x 1.665";
}

TEST_F(FinalizedInvoice, AnInvoiceWithoutAUsableAccountNumberGoesNoFurtherThanTheSetUpPanel)
{
    const QString whatToDo = QStringLiteral("Click Menu, then start the invoice again from the customer window "
                                            "with a customer whose account number is set.");
    // Empty, blank, a parent folder, a path separator and a pipe: none can serve as the name of
    // the account's file.
    for (const char* account : {"", "   ", "..", "A/1", "1001|2"}) {
        prog->data().invoice().ResumingPartialInvoice = false;
        win().Hide();
        win().AcctNo = QString::fromLatin1(account);
        win().Show();
        // The expected text is queued before the click, and scriptDone() afterwards shows that the
        // message really came up.
        host.expectMessage(unsafeFileNameMessage(QStringLiteral("account number")) + QStringLiteral("\r\n\r\n")
                               + whatToDo,
                           programTitle());
        win().cmdInvoice_Click(0);
        EXPECT_TRUE(host.scriptDone()) << account;
        EXPECT_TRUE(win().fraSetup().Visible()) << account;
        EXPECT_EQ(host.prompts.back().icon, MsgIcon::Exclamation);
    }
    // A usable number goes on to the creation panel.
    win().Hide();
    // The same steps with a good number get past the panel, which shows that the account number
    // alone held the others back.
    win().AcctNo = QStringLiteral("1001");
    win().Show();
    win().cmdInvoice_Click(0);
    EXPECT_FALSE(win().fraSetup().Visible());
}

} // namespace
} // namespace orvane::test
