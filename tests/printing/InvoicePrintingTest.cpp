// Whole documents on the recording surface: the invoice and its draft with their pages,
// the packing slip, blank invoices and the sample page.
#include "printing/InvoicePrinting.h"

#include "PrintingFixture.h"
#include "printing/PrinterRoutines.h"
#include "printing/frmBlanks.h"
#include "settings/SettingsFiles.h"
#include "shell/DataContext.h"
#include "shell/frmStartup.h"

namespace orvane::test {
namespace {

using InvoicePrinting::PrintInvoice;
// The packing slip and blank invoice routines show this message themselves, whereas PrintInvoice
// lets the error through to its caller.
const QString kPrintError = QStringLiteral("A Print Error has occurred");

class InvoicePrintingTest : public PrintingFixture {
protected:
    // Prints one document and checks that the draft flag is cleared. PrintInvoice takes the flag
    // by reference and resets it, so it needs a variable of its own here.
    void print(const InvoiceDocument& invoice, bool draft = false)
    {
        PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"), 1);
        bool printingDraft = draft;
        PrintInvoice(invoice, printingDraft);
        EXPECT_FALSE(printingDraft);
    }
    int pages() const
    {
        // Takes the highest page that anything was drawn on, or 0 when nothing was recorded.
        int last = 0;
        for (const PrintOp& op : paper->ops())
            last = std::max(last, op.page);
        return last;
    }
    bool onPage(const QString& drawn, int page) const
    {
        return paper->textsOnPage(page).contains(drawn);
    }
};

TEST_F(InvoicePrintingTest, Paging_FortyRows_ContinueOnPageTwo_TotalsAloneOnPageThree)
{
    writeBytes("/InvoiceMemo.txt", "Thank you\r\n");
    // Forty rows at twenty a page fill two pages exactly, which leaves no room for the totals and
    // forces a third page.
    InvoiceDocument invoice = invoiceOf(40);
    invoice.PrintShipTo = true;
    invoice.ShipTo = {QStringLiteral("Dock 4"), QStringLiteral("9 Pier Rd"), {}, {}, {}, {}};
    invoice.Carrier = QStringLiteral("UPS");
    print(invoice);

    ASSERT_EQ(pages(), 3);
    // The three pages belong to one document, so it ends once.
    EXPECT_EQ(paper->documentsEnded(), 1);
    // Twenty rows a page, each page's first row at 4.9 inches.
    expectAt(text(QStringLiteral("Item 1")), 3312, 7056);
    expectAt(text(QStringLiteral("Item 21")), 3312, 7056);
    EXPECT_TRUE(onPage(QStringLiteral("Item 20"), 1));
    EXPECT_TRUE(onPage(QStringLiteral("Item 21"), 2));
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(onPage(QStringLiteral("Page %1").arg(page), page));
        EXPECT_TRUE(onPage(QStringLiteral("Thank you"), page));
        EXPECT_TRUE(onPage(QStringLiteral("SOLD TO:"), page));
        EXPECT_TRUE(onPage(QStringLiteral("Acct: ACME01"), page));
        // The ship-to block is on the first page only and the totals on the last, while the rest
        // of the heading repeats on each page.
        EXPECT_EQ(onPage(QStringLiteral("SHIPPED TO:"), page), page == 1);
        EXPECT_EQ(onPage(QStringLiteral("Sub-Total"), page), page == 3);
    }
    for (const QString& row : paper->textsOnPage(3))
        EXPECT_FALSE(row.startsWith(QStringLiteral("Item "))) << row.toStdString();
    // A row: quantity right at 0.85 inch, date centred on 1.75, price and total right.
    const PrintOp& quantity = text(QStringLiteral("1"));
    // One character is 100 units wide, so a right edge of 1224 puts the quantity at 1124.
    expectAt(quantity, 1124, 7056);
    expectAt(text(QStringLiteral("12/18/2026")), 2520 - 500, 7056);
    // The right edge is at 8 inches, 11520, and six characters take 600. The height is that of the
    // twentieth row on a page.
    expectAt(text(QStringLiteral("$40.00")), 11520 - 600, 7056 + 19 * 240);
}

TEST_F(InvoicePrintingTest, Paging_AWrappedDescriptionPushesTheNextRowDown)
{
    InvoiceDocument invoice = invoiceOf(2);
    // At 42 characters a line this breaks after "eight" and after "fourteen", which leaves
    // "fifteen" on a third line.
    invoice.Lines[0].Description = QStringLiteral("one two three four five six seven eight nine "
                                                  "ten eleven twelve thirteen fourteen fifteen");
    print(invoice);
    // 42 characters fit in 2.95 inches less 20 units: three lines.
    expectAt(text(QStringLiteral("Item 2")), 3312, 7056 + 3 * 240);
}

TEST_F(InvoicePrintingTest, Narrative_RowsStartAnInchLower_ATooLongOneIsReportedOnce)
{
    QByteArray narrative;
    // Thirty lines are far more than the space above the rows holds, which is what brings up the
    // message.
    for (int i = 1; i <= 30; ++i)
        narrative += "Narrative line " + QByteArray::number(i) + "\r\n";
    writeBytes("/OrvaneInvoicer/Narratives/1001.txt", narrative);
    host.expectMessage(QStringLiteral("Your Narrative will not fit completely in the allotted "
                                      "area\r\nReview the Invoice after Printing\r\nAnswer NO "
                                      "if the invoice is unacceptable\r\nRe-enter your Narrative"),
                       QStringLiteral("Narrative is to Big"));
    print(invoiceOf(25));
    EXPECT_TRUE(host.scriptDone());
    // The invoice runs to two pages, but the question comes once for the document and not once a
    // page.
    EXPECT_EQ(host.prompts.size(), 1u);

    const PrintOp& details = text(QStringLiteral("Details"));
    expectAt(details, 360, 5328);
    EXPECT_TRUE(details.bold);
    EXPECT_TRUE(details.underline);
    expectAt(text(QStringLiteral("Narrative line 1")), 360, 5568);
    // Six lines fit, the sixth at 5568 + 5 * 240 = 6768. A seventh would start at 7008 and run
    // past the body top at 7200.
    EXPECT_NE(paper->findText(QStringLiteral("Narrative line 6")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("Narrative line 7")), nullptr);
    // Rows at 5.9 inches on every page; the narrative only on the first.
    expectAt(text(QStringLiteral("Item 1")), 3312, 8496);
    // An inch less body is six rows fewer: fourteen rows from 8496 end at 11856, just where twenty
    // rows from 7056 end.
    EXPECT_TRUE(onPage(QStringLiteral("Item 14"), 1));
    EXPECT_TRUE(onPage(QStringLiteral("Item 15"), 2));
    expectAt(text(QStringLiteral("Item 15")), 3312, 8496);
    // The second page keeps the lower row start even though it has no narrative, so the form looks
    // the same on both pages.
    EXPECT_FALSE(onPage(QStringLiteral("Details"), 2));
}

TEST_F(InvoicePrintingTest, Colour_GrandTotalRedAndTermsGreenOnlyInColour_MemoAlwaysBlue)
{
    writeBytes("/InvoiceMemo.txt", "Thank you\r\n");
    InvoiceDocument invoice = invoiceOf(3);
    invoice.Terms = QStringLiteral("Net 30 Days");
    for (const int colour : {1, 0}) {
        // Without this the lookups below could find the coloured texts of the first pass.
        paper->clear();
        setup().ckColor().setValue(colour);
        print(invoice);
        const PrintOp& grand = text(QStringLiteral("$10.40"));
        // At size 12 a character is 120 units wide, so six of them end at the same right edge as
        // the row totals.
        expectAt(grand, 11520 - 6 * 120, 14112);
        EXPECT_EQ(grand.fontSize, 12);
        // Red is in the low byte of a colour and green in the next: 255 is red and 65280, or 255 *
        // 256, is green. Without colour both fall back to black.
        EXPECT_EQ(grand.color, colour ? 255 : 0);
        const PrintOp& terms = text(QStringLiteral("Net 30 Days"));
        expectAt(terms, 1872, 13824);
        EXPECT_EQ(terms.color, colour ? 65280 : 0);
        // The memo does not follow the colour setting and stays blue in both passes.
        EXPECT_EQ(text(QStringLiteral("Thank you")).color, 16711680);
        EXPECT_EQ(text(QStringLiteral("Sub-Total")).color, 0);
    }
}

TEST_F(InvoicePrintingTest, Totals_LabelsFromTheSetup_EmptyAmountIsCurrencyZero)
{
    setup().cboTaxHeading1().setText(QStringLiteral("GST"));
    setup().cboTaxHeading2().setText(QStringLiteral("County Tax"));
    InvoiceDocument invoice = invoiceOf(1);
    // An amount without text prints as a zero in currency form, not as a blank.
    invoice.TotalsText.Tax2 = QString();
    // The amount text is read and written again as currency, so "7.5" becomes "$7.50". The total
    // stays at $10.40, which shows that printing does not add up the amounts itself.
    invoice.TotalsText.Ship = QStringLiteral("7.5");
    print(invoice);
    const QStringList labels{"Sub-Total", "GST", "County Tax", "Shipping", "Handling", "Total"};
    const QStringList values{"$10.00", "$0.40", "$0.00", "$7.50", "$0.00", "$10.40"};
    const QStringList page = paper->textsOnPage(1);
    const qsizetype first = page.indexOf(QStringLiteral("Sub-Total"));
    // indexOf gives -1 when the label is missing, and mid() would then compare the wrong texts.
    ASSERT_GE(first, 0);
    // The six labels are drawn before the six amounts, not in pairs.
    EXPECT_EQ(page.mid(first, 12), labels + values);
    // The bands are a quarter inch apart, 360 units, and both columns follow the same order.
    for (int band = 0; band < 6; ++band)
        expectAt(text(labels[band]), 8064, 12312 + 360 * band);
    // No terms file: an empty terms line.
    EXPECT_EQ(page.last(), QStringLiteral("$10.40"));
}

TEST_F(InvoicePrintingTest, Draft_TitledOnEveryPage_NoTotals_FlagCleared)
{
    // Twenty-five rows are twenty and five, so the title and the missing totals are checked on a
    // continued document too.
    print(invoiceOf(25), true);
    ASSERT_EQ(pages(), 2);
    for (int page = 1; page <= 2; ++page)
        EXPECT_TRUE(onPage(QStringLiteral("DRAFT INVOICE"), page));
    EXPECT_EQ(paper->findText(QStringLiteral("Sub-Total")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("$10.40")), nullptr);
    EXPECT_EQ(paper->documentsEnded(), 1);
}

TEST_F(InvoicePrintingTest, Account_TheShownAccountTrimmedOnEveryPage)
{
    // A resumed partial invoice: only the shown account is known.
    InvoiceDocument invoice = invoiceOf(25);
    // The blanks on both sides must be gone in the printed line on the first page and on the
    // continuation.
    invoice.AcctNo = QStringLiteral("  R-17  ");
    print(invoice);
    EXPECT_TRUE(onPage(QStringLiteral("Acct: R-17"), 1));
    EXPECT_TRUE(onPage(QStringLiteral("Acct: R-17"), 2));
}

TEST_F(InvoicePrintingTest, FailingPrinter_NothingSent_DraftFlagCleared_ErrorReachesTheCaller)
{
    // The failure comes after page one has been drawn in full, so a document that was partly sent
    // would show up here.
    paper->failOnPage(2);
    bool printingDraft = true;
    try {
        // Called directly and not through print(), because the flag has to be looked at after the
        // exception.
        PrintInvoice(invoiceOf(25), printingDraft);
        FAIL() << "the failure was swallowed";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), Printer::PrinterError);
    }
    // The flag is cleared on the error path as well; left set, it would turn the next invoice into
    // a draft.
    EXPECT_FALSE(printingDraft);
    EXPECT_EQ(paper->documentsEnded(), 0);
    // The document is killed and not ended, so the finished first page is dropped with it.
    EXPECT_EQ(paper->documentsKilled(), 1);

    // The next document starts afresh on page 1 at the top.
    paper->failOnPage(0);
    paper->clear();
    // Killing the document must also reset the page and position, or the next invoice would carry
    // on where this one broke off.
    EXPECT_EQ(paper->page(), 1);
    EXPECT_DOUBLE_EQ(paper->currentY(), 0);
    print(invoiceOf(2));
    EXPECT_EQ(pages(), 1);
}

TEST_F(InvoicePrintingTest, PackingSlip_QuantityLinesOnly_AskedAndReprintedWithoutANewDialog)
{
    InvoiceDocument invoice = invoiceOf(2);
    // A line without a quantity is placed between the two items, so that skipping it can be told
    // from stopping at it.
    invoice.Lines.insert(invoice.Lines.begin() + 1,
                         {QString(), QStringLiteral("Service call"), {}, {}, {}, {}});
    // One dialog is scripted for two printings: the answers are not correct, reprint, then
    // correct. The reprint goes to the printer already chosen.
    host.expectPrintDialog(true);
    host.expectMessage(QStringLiteral("Was the Packing Slip printed Correctly?"),
                       QStringLiteral("Print Confirmation"), MsgButtons::YesNo, MsgAnswer::No);
    host.expectMessage(QStringLiteral("Would you like to reprint it?"),
                       QStringLiteral("Reprint Confirmation"), MsgButtons::YesNo, MsgAnswer::Yes);
    host.expectMessage(QStringLiteral("Was the Packing Slip printed Correctly?"),
                       QStringLiteral("Print Confirmation"), MsgButtons::YesNo, MsgAnswer::Yes);
    InvoicePrinting::PrintPackingSlip(invoice);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.printDialogs, 1);
    // The reprint is a second complete document, not further pages of the first.
    EXPECT_EQ(paper->documentsEnded(), 2);

    expectAt(text(QStringLiteral("Packing Slip")), 7920, 720);
    expectAt(text(QStringLiteral("Qty")), 864, 5832);
    expectAt(text(QStringLiteral("Packed By")), 2016, 5832);
    expectAt(text(QStringLiteral("Description")), 3600, 5832);
    expectAt(text(QStringLiteral("1")), 1196, 6912);
    expectAt(text(QStringLiteral("Item 1")), 3456, 6912);
    // Item 2 comes directly under Item 1, 240 units lower, so the skipped line leaves no gap.
    expectAt(text(QStringLiteral("Item 2")), 3456, 7152);
    EXPECT_EQ(paper->findText(QStringLiteral("Service call")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("SOLD TO:")), nullptr);
    EXPECT_EQ(paper->findText(QStringLiteral("Sub-Total")), nullptr);
}

TEST_F(InvoicePrintingTest, PackingSlip_ServicesOnly_FrameAndHeadings_ManyLinesContinue)
{
    InvoiceDocument services;
    // With no line to print, the slip still has its frame, and the three column heads are the last
    // texts drawn.
    services.Lines = {{QString(), QStringLiteral("Service call"), {}, {}, {}, {}}};
    host.expectPrintDialog(true);
    host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::Yes; });
    InvoicePrinting::PrintPackingSlip(services);
    EXPECT_EQ(paper->textsOnPage(1).mid(paper->textsOnPage(1).size() - 3),
              (QStringList{"Qty", "Packed By", "Description"}));
    EXPECT_EQ(opsOf(Kind::Box).size(), 1u);

    paper->clear();
    host.expectPrintDialog(true);
    host.expectAnyMessage([](const MessageRequest&) { return MsgAnswer::Yes; });
    InvoicePrinting::PrintPackingSlip(invoiceOf(40));
    // From 4.8 to 8.5 inches: 22 lines a page.
    EXPECT_TRUE(onPage(QStringLiteral("Item 22"), 1));
    // The space is 12240 - 6912 = 5328 units, which at 240 a line holds 22 whole lines, so the
    // next one starts page two.
    EXPECT_TRUE(onPage(QStringLiteral("Item 23"), 2));
    expectAt(text(QStringLiteral("Item 23")), 3456, 6912);
    // The column heads are drawn again on the continuation page.
    EXPECT_TRUE(onPage(QStringLiteral("Packed By"), 2));
}

TEST_F(InvoicePrintingTest, PackingSlip_CancelIsSilent_AFailureIsReported)
{
    // The dialog answers that it was cancelled, so neither a question nor an error may follow.
    host.expectPrintDialog(false);
    InvoicePrinting::PrintPackingSlip(invoiceOf(2));
    EXPECT_TRUE(host.prompts.empty());
    EXPECT_TRUE(paper->texts().empty());
    EXPECT_EQ(paper->documentsEnded(), 0);
    // Taken after the cancel, so that the check below counts only what the failure kills.
    const int killed = paper->documentsKilled();

    // Forty lines need a second page, so the error comes in the middle of the slip.
    paper->failOnPage(2);
    host.expectPrintDialog(true);
    host.expectMessage(kPrintError, QStringLiteral("Print Error"));
    InvoicePrinting::PrintPackingSlip(invoiceOf(40));
    // The error message is the one message expected: a slip that failed is not followed by the
    // question whether it printed correctly.
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(paper->documentsEnded(), 0);
    EXPECT_EQ(paper->documentsKilled(), killed + 1);
}

class BlankInvoicesTest : public PrintingFixture {
protected:
    frmBlanks& blanks() { return prog->frmBlanks(); }
};

TEST_F(BlankInvoicesTest, MainMenuRoutineSix_OpensTheWindowWithAnEmptyCount)
{
    writeBytes("/OIInventoriedItems.txt", "item");
    prog->frmStartup().Show();
    // Goes through the menu's own double-click handler, so the link from the menu entry to the
    // window is tested too.
    prog->frmStartup().optMainMenuSub_DblClick(frmStartup::BlankInvoices);
    EXPECT_TRUE(blanks().isVisible());
    EXPECT_EQ(blanks().Caption(), QStringLiteral("Print Blank Invoices"));
    EXPECT_EQ(blanks().txtInvoices().Text(), QString());
    EXPECT_EQ(blanks().Command1()(0).Caption(), QStringLiteral("Print"));
    EXPECT_TRUE(host.prompts.empty());

    // Button 0 prints and button 1 closes; closing leaves the start-up window showing.
    blanks().Command1()(1).click();
    EXPECT_FALSE(blanks().isVisible());
    EXPECT_TRUE(prog->frmStartup().isVisible());
}

TEST_F(BlankInvoicesTest, EachCopyIsADocumentOfItsOwn_CancelStopsTheRestSilently)
{
    // This option brings the detach line that is looked for on the page below.
    setup().optReturn().setValue(true);
    // Three copies are asked for and two dialogs scripted. The second is cancelled, so a third
    // must not open.
    blanks().txtInvoices().setText(QStringLiteral("3"));
    host.expectPrintDialog(true);
    host.expectPrintDialog(false);
    blanks().Command1()(0).click();
    EXPECT_EQ(host.printDialogs, 2);
    EXPECT_EQ(paper->documentsEnded(), 1);
    EXPECT_TRUE(host.prompts.empty());
    // The count stays in the box after a cancel.
    EXPECT_EQ(blanks().txtInvoices().Text(), QStringLiteral("3"));
    const QStringList page = paper->textsOnPage(1);
    // The labels are printed with nothing after them where an invoice has its number and account.
    for (const char* expected : {"INVOICE", "Date 12/18/2026", "INVOICE NO: ", "Acct: ",
                                 "Page 1", "Reference", "QTY",
                                 "Detach Here and Return Top Section"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_FALSE(page.contains(QStringLiteral("SOLD TO:")));

    paper->clear();
    // Blanks around the count are ignored.
    blanks().txtInvoices().setText(QStringLiteral(" 2 "));
    host.expectPrintDialog(true);
    host.expectPrintDialog(true);
    blanks().Command1()(0).click();
    // The count of ended documents survives clear(), so the copy from the first run is still in
    // it.
    EXPECT_EQ(paper->documentsEnded(), 1 + 2);
    // A page break would mean that the copies were pages of one document.
    EXPECT_EQ(opsOf(Kind::NewPage).size(), 0u);
}

TEST_F(BlankInvoicesTest, ACountThatIsNotAWholeNumberFromOneTo32767_PrintsNothing)
{
    // The cases lie just outside the range at both ends, or are not whole numbers; "1.5" is
    // refused and not rounded.
    for (const char* count : {"0", "-2", "abc", "", "32768", "1.5"}) {
        blanks().txtInvoices().setText(QString::fromLatin1(count));
        host.expectAnyMessage([](const MessageRequest& request) {
            // This runs when the message is shown, and scriptDone() below proves that it was.
            EXPECT_TRUE(request.prompt.contains(QStringLiteral("1 to 32767")));
            return MsgAnswer::OK;
        });
        blanks().Command1()(0).click();
        EXPECT_TRUE(host.scriptDone()) << count;
    }
    // The count is checked before the dialog opens, so a bad one never reaches the printer.
    EXPECT_EQ(host.printDialogs, 0);
    EXPECT_TRUE(paper->ops().empty());
}

TEST_F(BlankInvoicesTest, APrinterFailureStopsTheCopiesWithAMessage)
{
    // Two copies are asked for but one dialog is scripted, because the failure of the first must
    // keep the second from starting.
    blanks().txtInvoices().setText(QStringLiteral("2"));
    paper->failOnPage(1);
    host.expectPrintDialog(true);
    host.expectMessage(kPrintError, QStringLiteral("Print Error"));
    blanks().Command1()(0).click();
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(paper->documentsEnded(), 0);
}

TEST_F(InvoicePrintingTest, PrintSample_OnePageWithTheFrameLogoAndBusinessHeader_NoDialog)
{
    prog->data().company().CompanyName = QStringLiteral("Harbor Supply Co");
    // The sample is printed from this button on the setup form and, unlike the slip and the blank
    // copies, goes out without a dialog.
    setup().cmdLogo()(5).click();
    EXPECT_EQ(host.printDialogs, 0);
    EXPECT_EQ(paper->documentsEnded(), 1);
    EXPECT_EQ(pages(), 1);
    expectAt(text(QStringLiteral("Harbor Supply Co")), 1080, 576);
    expectAt(text(QStringLiteral("INVOICE")), 7200, 720);
    EXPECT_EQ(opsOf(Kind::Box).size(), 1u);
    // The sample has the frame, title and business header but skips the invoice heading, whose
    // page line would be found here.
    EXPECT_EQ(paper->findText(QStringLiteral("Page 1")), nullptr);
}

TEST_F(InvoicePrintingTest, PrintSample_ALogoFileThatHoldsNoPicture_PrintsThePageWithoutALogo)
{
    writeBytes("/logo.bmp", "not a picture");
    // The settings file holds the quoted path of the logo, which here leads to a file that exists
    // but cannot be decoded as a picture.
    writeBytes("/CompanyLogo.txt", "\"" + path("/logo.bmp").toUtf8() + "\"\r\n");
    // The form is unloaded and shown again so that it loads with the new logo file in place.
    setup().Unload();
    setup().Show();
    setup().Hide();
    prog->data().company().CompanyName = QStringLiteral("Harbor Supply Co");
    setup().cmdLogo()(5).click();
    EXPECT_TRUE(opsOf(Kind::Picture).empty());
    EXPECT_NE(paper->findText(QStringLiteral("Harbor Supply Co")), nullptr);
    EXPECT_EQ(paper->documentsEnded(), 1);
    // A logo that cannot be read is left out quietly: the page still prints and no message
    // appears.
    EXPECT_TRUE(host.prompts.empty());
}

} // namespace
} // namespace orvane::test
