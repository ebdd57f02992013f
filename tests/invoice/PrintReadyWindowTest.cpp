// The invoice window's print-ready panel: its controls driven by the totals engine.
#include "invoice/PrintReadyPanel.h"
#include "invoice/frmInvoice.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "support/ProgramFixture.h"

#include <functional>

namespace orvane::test {
namespace {

// The values follow the order of InvoiceLine's members, so moving or inserting a member there
// changes what they fill. price goes into two neighbouring members, and the last one is the tax
// flag as text.
InvoiceLine taxedLine(const QString& description, const QString& price)
{
    return {QStringLiteral("1"), description, {}, price, price, QStringLiteral("True")};
}

// Gives the tests a shown invoice window with two taxable lines, together $22.34, under a plain 6
// % tax. The helpers work the form's own buttons and handlers, so the tests cover the wiring
// between controls, panel logic and totals.
class PrintReadyWindow : public ProgramFixture {
protected:
    void SetUp() override
    {
        // Has to come first, because prog is used right after it.
        ProgramFixture::SetUp();
        frmSetup& setup = prog->frmSetup();
        setup.cboRate1().setText(QStringLiteral("6"));
        // With the graduated and the second tax off, the expected tax is a plain percentage of the
        // taxable lines.
        setup.ckApplyGraduated().setValue(0);
        setup.ckApply2ndTax().setValue(0);
        win().Customer = QStringLiteral("Acme");
        win().AcctNo = QStringLiteral("1001");
        win().Show();
        // d is a copy, so the new lines reach the window only through setDocument.
        InvoiceDocument d = win().document();
        d.Lines = {taxedLine(QStringLiteral("Gear"), QStringLiteral("$12.34")),
                   taxedLine(QStringLiteral("Belt"), QStringLiteral("$10.00"))};
        win().setDocument(d);
        win().cmdInvoice_Click(0);
    }

    frmInvoice& win() { return prog->frmInvoice(); }
    // "Continue..........." of the creation surface.
    void toPanel() { win().cmdPrint().click(); }
    // Button 9 of the array finalizes; button 5, used further down, resets shipping.
    void finalize() { win().cmdInvoice()(9).click(); }
    bool printEnabled() { return win().cmdInvoiceContinue().Enabled(); }
    // Calls the focus handlers directly around the change of text, entering before and leaving
    // after, as the panel logic needs it. The box is recognised by its address, and one that is
    // not txtShip is treated as the additional charge, so pass only these two.
    void typeCharge(TextBox& box, const QString& text)
    {
        if (&box == &win().txtShip())
            win().txtShip_GotFocus();
        else
            win().txtMisc_GotFocus();
        box.setText(text);
        if (&box == &win().txtShip())
            win().txtShip_LostFocus();
        else
            win().txtMisc_LostFocus();
    }
    // Index of the selected option, 0 for no discount, 1 for flat and 2 for calculate, or -1 if
    // none is set.
    int choice()
    {
        for (int i = 0; i < 3; ++i)
            if (win().optDiscount()(i).Value())
                return i;
        return -1;
    }
};

TEST_F(PrintReadyWindow, FinalizeShowsTheTotalsAndThePanelIsOpenedWithTheSubTotal)
{
    toPanel();
    EXPECT_TRUE(win().fraPrintReady().Visible());
    EXPECT_EQ(win().txtTotal().Text(), QStringLiteral("$22.34")) << "Continue works the sub-total out";
    EXPECT_EQ(win().txtGrandTotal().Text(), QStringLiteral("$0.00")) << "but not the grand total";
    EXPECT_FALSE(printEnabled());
    // 6 % of 22.34 is 1.3404, which makes the total 23.6804. The boxes show two decimals while the
    // window's Tax and GrandTotal keep four, hence 13404 and 236804 ten-thousandths.
    finalize();
    EXPECT_EQ(win().txtTotal().Text(), QStringLiteral("$22.34"));
    EXPECT_EQ(win().txtTax().Text(), QStringLiteral("$1.34"));
    EXPECT_EQ(win().txtGrandTotal().Text(), QStringLiteral("$23.68"));
    EXPECT_EQ(win().Tax, Currency::fromTenThousandths(13404));
    EXPECT_EQ(win().GrandTotal, Currency::fromTenThousandths(236804));
    EXPECT_TRUE(printEnabled());

    // A tax rate changed in the setup window counts at the next finalize.
    prog->frmSetup().cboRate1().setText(QStringLiteral("7,5"));
    // The comma is read as a decimal sign: 7.5 % of 22.34 is 1.6755, where 7 % would give 1.5638.
    finalize();
    EXPECT_EQ(win().Tax, Currency::fromTenThousandths(16755));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PrintReadyWindow, TheTermsListDrivesTheDiscountControls)
{
    toPanel();
    struct Row {
        int terms;
        int option;
        int applied;
        const char* rate;
        const char* days;
    };
    // The rows run on one window, so the plain entries follow a discount entry and have something
    // to reset. option is the index of the selected button; rate and days are the shown texts, not
    // list indexes.
    const Row rows[] = {
        {5, 2, 1, "2.0", "10"},   // a discount entry: no message
        {8, 2, 1, "1.0", "10"},
        {3, 0, 0, "0.0", "0"},    // back to a plain entry: rate and days reset
        {9, 2, 1, "2.0", "10"},
        {0, 0, 0, "0.0", "0"},
    };
    for (const Row& r : rows) {
        win().cboTerms().setListIndex(r.terms);
        EXPECT_EQ(choice(), r.option) << r.terms;
        EXPECT_EQ(win().ckDiscount().Value(), r.applied) << r.terms;
        EXPECT_EQ(win().cboDiscount().Text(), QString::fromLatin1(r.rate)) << r.terms;
        EXPECT_EQ(win().cboDays().Text(), QString::fromLatin1(r.days)) << r.terms;
        EXPECT_EQ(win().fraDiscount().Visible(), r.option == 2) << r.terms;
    }
    EXPECT_TRUE(host.prompts.empty());

    // The options move the terms, with their messages.
    host.expectMessage(PrintReadyText::calculateOverPlainTerms(), programTitle());
    // The last row left the plain entry 0, so Calculate has to move the terms. The message is
    // announced to host beforehand because the click handler shows it while the value is being
    // set.
    win().optDiscount()(2).setValue(true);
    EXPECT_EQ(win().cboTerms().ListIndex(), 4);
    EXPECT_EQ(win().ckDiscount().Value(), 1);
    EXPECT_EQ(win().cboDiscount().Text(), QStringLiteral("1.0"));
    // 1 % of 22.34 is 0.2234, while the grand total remains 22.34 + 1.3404.
    finalize();
    EXPECT_EQ(win().txtDiscount().Text(), QStringLiteral("$0.22")) << "1 % of the sub-total, offered";
    EXPECT_EQ(win().txtGrandTotal().Text(), QStringLiteral("$23.68")) << "and not deducted";

    host.expectMessage(PrintReadyText::flatDiscountChosen(), programTitle());
    win().optDiscount()(1).setValue(true);
    EXPECT_EQ(win().cboTerms().ListIndex(), 10);
    EXPECT_TRUE(win().fraFlat().Visible());
    EXPECT_FALSE(win().fraDiscount().Visible());
    EXPECT_EQ(win().ckDiscount().Value(), 1) << "the flat-discount entry changes nothing";

    host.expectMessage(PrintReadyText::noDiscountOverDiscountTerms(), programTitle());
    // The flat-discount entry counts as discount terms as well, so "No Discount" brings its
    // message and goes back to entry 0. The tick left from Calculate goes too, and the rate with
    // it.
    win().optDiscount()(0).setValue(true);
    EXPECT_EQ(win().cboTerms().ListIndex(), 0);
    EXPECT_EQ(win().ckDiscount().Value(), 0);
    EXPECT_EQ(win().cboDiscount().Text(), QStringLiteral("0.0"));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PrintReadyWindow, TheStateMachineDecidesWhenPrintingIsAllowed)
{
    toPanel();
    finalize();
    ASSERT_TRUE(printEnabled());
    using Step = std::function<void()>;
    // Print state and shown grand total are those after the step. The total moves only at a
    // finalize: 23.6804, then 28.6804 with 5 shipping, 31.1804 with 2.5 more, 26.1804 once
    // shipping is reset. Between a change and the next finalize the old figure stays visible, and
    // printing is off.
    const struct {
        const char* what;
        Step step;
        bool print;
        const char* grandTotal;
    } steps[] = {
        {"entering and leaving the additional charge untyped",
         [&] { typeCharge(win().txtMisc(), win().txtMisc().Text()); }, true, "$23.68"},
        {"a shipping charge", [&] { typeCharge(win().txtShip(), QStringLiteral("5")); }, false, "$23.68"},
        {"finalize", [&] { finalize(); }, true, "$28.68"},
        {"an additional charge", [&] { typeCharge(win().txtMisc(), QStringLiteral("2.5")); }, false, "$28.68"},
        {"finalize", [&] { finalize(); }, true, "$31.18"},
        {"reset shipping", [&] { win().cmdInvoice()(5).click(); }, false, "$31.18"},
        {"finalize", [&] { finalize(); }, true, "$26.18"},
        {"flat discount chosen",
         [&] {
             host.expectMessage(PrintReadyText::flatDiscountChosen(), programTitle());
             win().optDiscount()(1).setValue(true);
         },
         false, "$26.18"},
        {"deduct 1.00",
         [&] {
             // Setting the text deducts nothing yet; the button does, and the following finalize
             // gives 26.1804 - 1 = 25.1804.
             win().txtFlatDiscount().setText(QStringLiteral("1"));
             win().cmdAddDiscount().click();
         },
         false, "$26.18"},
        {"finalize", [&] { finalize(); }, true, "$25.18"},
        {"a line's tax flag flipped in the grid",
         [&] {
             // Row 1 is the $12.34 line and column 5 its tax flag. Without its 0.7404 tax the
             // total falls from 25.1804 to 24.44, and 0.60 tax stays on the other line.
             win().fgInvoice().setRow(1);
             win().fgInvoice().setCol(5);
             win().fgInvoice_Click();
         },
         false, "$25.18"},
        {"finalize", [&] { finalize(); }, true, "$24.44"},
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(printEnabled(), s.print) << s.what;
        // The accept button of the prepaid panel follows the same permission, even on an invoice
        // that is not prepaid.
        EXPECT_EQ(win().cmdPrepaid()(0).Enabled(), s.print) << s.what;
        EXPECT_EQ(win().txtGrandTotal().Text(), QString::fromLatin1(s.grandTotal)) << s.what;
    }
    EXPECT_FALSE(win().cmdAddDiscount().Enabled()) << "a deducted discount is not deducted twice";
    EXPECT_EQ(win().txtDiscount().Text(), QStringLiteral("$1.00"));

    // Another option takes the deducted discount away with it.
    host.expectMessage(PrintReadyText::noDiscountOverDiscountTerms(), programTitle());
    win().optDiscount()(0).setValue(true);
    // The deduction is dropped from the invoice and not just from the box, so the next finalize
    // gives 24.44 + 1 = 25.44.
    EXPECT_EQ(win().FlatDiscount, Currency());
    EXPECT_EQ(win().txtDiscount().Text(), QStringLiteral("$0.00"));
    EXPECT_FALSE(printEnabled());
    finalize();
    EXPECT_EQ(win().txtGrandTotal().Text(), QStringLiteral("$25.44"));

    // A refused deduction, then redo: back to the creation panel with everything zero.
    host.expectMessage(PrintReadyText::flatDiscountChosen(), programTitle());
    win().optDiscount()(1).setValue(true);
    host.expectMessage(PrintReadyText::discountExceedsInvoice(), programTitle());
    // A lone point is no amount, so it is refused with the message for a discount that is too
    // high.
    win().txtFlatDiscount().setText(QStringLiteral("."));
    win().cmdAddDiscount().click();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(win().txtFlatDiscount().Text(), QStringLiteral("$0.00"));
    EXPECT_EQ(win().FlatDiscount, Currency());
    // The additional charge was still 2.50 at this point, so its zero below comes from this click.
    win().cmdCancelPrint().click();
    EXPECT_FALSE(printEnabled());
    EXPECT_FALSE(win().fraPrintReady().Visible());
    for (TextBox* box : {&win().txtTotal(), &win().txtGrandTotal(), &win().txtMisc(), &win().txtDiscount()})
        EXPECT_EQ(box->Text(), QStringLiteral("$0.00"));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PrintReadyWindow, APrepaidInvoiceOpensThePrepaidPanel_CancelYesUnticksIt)
{
    win().ckPrepaid().setValue(1);
    toPanel();
    // The tick alone does not open the prepaid panel; finalize does, as it has the grand total to
    // offer.
    EXPECT_FALSE(win().fraPrePaid().Visible());
    win().cboPrepaid().setText(QStringLiteral("Cash"));
    finalize();
    EXPECT_TRUE(win().fraPrePaid().Visible());
    EXPECT_EQ(win().txtPrepaid().Text(), QStringLiteral("$23.68"));
    EXPECT_EQ(win().cboPrepaid().Text(), QString());
    EXPECT_TRUE(win().cmdPrepaid()(0).Enabled());

    // Entry 1 is "Credit Card # "; entry 2 is "Cash", which takes no number.
    win().cboPrepaid().setListIndex(1);
    EXPECT_TRUE(win().Label2()(88).Visible()) << "a card number is typed behind the prefix";
    win().cboPrepaid().setListIndex(2);
    EXPECT_FALSE(win().Label2()(88).Visible());

    // A changed charge: no print from the prepaid panel until finalized again.
    typeCharge(win().txtShip(), QStringLiteral("1"));
    EXPECT_FALSE(win().cmdPrepaid()(0).Enabled());
    // The button is disabled, so its handler is called directly: it has to refuse without relying
    // on the control's state.
    win().cmdPrepaid_Click(0);
    EXPECT_TRUE(host.prompts.empty()) << "nothing printed";
    // 23.6804 plus 1 shipping is 24.6804, and the new finalize replaces the amount offered before.
    finalize();
    EXPECT_EQ(win().txtPrepaid().Text(), QStringLiteral("$24.68"));

    host.expectMessage(PrintReadyText::cancelPrepaidQuestion(), PrintReadyText::cancelPrepaidTitle(),
                       MsgButtons::YesNo, MsgAnswer::No);
    // Answering No closes the panel but keeps the tick, so the next finalize opens it again.
    win().cmdPrepaid()(1).click();
    EXPECT_FALSE(win().fraPrePaid().Visible());
    EXPECT_EQ(win().ckPrepaid().Value(), 1);
    finalize();
    EXPECT_TRUE(win().fraPrePaid().Visible()) << "still prepaid";

    host.expectMessage(PrintReadyText::cancelPrepaidQuestion(), PrintReadyText::cancelPrepaidTitle(),
                       MsgButtons::YesNo, MsgAnswer::Yes);
    // Answering Yes removes the tick as well; the invoice then finalizes like an unpaid one, with
    // printing allowed.
    win().cmdPrepaid()(1).click();
    EXPECT_EQ(win().ckPrepaid().Value(), 0);
    finalize();
    EXPECT_FALSE(win().fraPrePaid().Visible());
    EXPECT_TRUE(printEnabled());
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PrintReadyWindow, AcceptContinueOfThePrepaidPanelStartsThePrint)
{
    win().ckPrepaid().setValue(1);
    toPanel();
    // Accepting needs the permission that finalize gives, so this cannot be left out. The expected
    // print dialog is the sign that the click got as far as printing.
    finalize();
    ASSERT_TRUE(win().fraPrePaid().Visible());
    host.expectPrintDialog(false);
    win().cmdPrepaid()(0).click();
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PrintReadyWindow, TheSaveButtonsWriteTheDefaultTermsAndCarrierByteExact)
{
    toPanel();
    win().cboTerms().setListIndex(5);
    // Button 0 saves the terms and button 1 the carrier. A save replaces the former content and
    // ends it with CR LF, so comparing bytes would also catch appended text or a different line
    // end.
    win().cmdReadyPrint()(0).click();
    EXPECT_EQ(readBytes(QStringLiteral("/StatementTerms.txt")), QByteArray("Discount 2% in 10 days, Net 15 days\r\n"));
    // Leaves the list entry first, so that the text set next counts as typed.
    win().cboTerms().setListIndex(-1);
    win().cboTerms().setEditText(QStringLiteral("Net 45, thank you"));
    win().cmdReadyPrint()(0).click();
    EXPECT_EQ(readBytes(QStringLiteral("/StatementTerms.txt")), QByteArray("Net 45, thank you\r\n"));
    // Empty terms are accepted as a default and written as a bare line end, whereas an empty
    // carrier is not written and the earlier one stays.
    win().cboTerms().setEditText({});
    win().cmdReadyPrint()(0).click();
    EXPECT_EQ(readBytes(QStringLiteral("/StatementTerms.txt")), QByteArray("\r\n"));

    win().cboShipping().setText(QStringLiteral("UPS - Ground"));
    win().cmdReadyPrint()(1).click();
    EXPECT_EQ(readBytes(QStringLiteral("/ShipVia.txt")), QByteArray("UPS - Ground\r\n"));
    win().cboShipping().setText({});
    win().cmdReadyPrint()(1).click();
    EXPECT_EQ(readBytes(QStringLiteral("/ShipVia.txt")), QByteArray("UPS - Ground\r\n")) << "no empty carrier";

    // The next invoice starts from the saved terms, typed text and all.
    win().cboTerms().setEditText(QStringLiteral("Net 45, thank you"));
    win().cmdReadyPrint()(0).click();
    // Showing the window again begins the next invoice. The saved text matches no list entry, so
    // it has to come back as typed text with index -1.
    win().Hide();
    win().Show();
    EXPECT_EQ(win().cboTerms().ListIndex(), -1);
    EXPECT_EQ(win().cboTerms().Text(), QStringLiteral("Net 45, thank you"));
    EXPECT_TRUE(host.scriptDone());
}

} // namespace
} // namespace orvane::test
