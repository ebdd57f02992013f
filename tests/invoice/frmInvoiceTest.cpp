/*
 * Drives the invoice window through its public handlers and controls and checks what appears in
 * the grid, the boxes and the files it writes. The fixture fixes the date, creates the catalogue
 * files and switches the tax boxes off. A test then fills in what the window reads on showing,
 * calls start() or startWithLines(), and acts on the window. Messages go to the scripted host: an
 * expectation is queued before the action that raises it, and scriptDone() tells whether the queue
 * was used up. Tests that need a second showing hide the window first, because the number, the
 * lines and the layout are set up when it is shown.
 */
#include "invoice/frmInvoice.h"
#include "catalogue/CatalogueRecords.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"

#include "catalogue/frmServices.h"
#include "customers/frmNewCustomer.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "support/ProgramFixture.h"

#include <QTest>

namespace orvane::test {
namespace {

// The name is relative to the data folder: path() makes a full name of it for QFile, while
// readBytes and writeBytes take it as it stands.
const QString kInvoiceNoFile = QStringLiteral("/OIInvoiceNo.txt");
const QString kFull = QStringLiteral("The Invoice is full");

// The fields follow the grid columns 0 to 5: quantity, description, service date, price, amount,
// tax flag. The amount stays $1.00 whatever quantity is passed, so a test that needs a computed
// amount must make the window recompute the line.
InvoiceLine itemLine(const QString& description, const QString& quantity = QStringLiteral("1"))
{
    return {quantity, description, {}, QStringLiteral("$1.00"), QStringLiteral("$1.00"), QStringLiteral("False")};
}

// Shared set-up and shortcuts for the invoice tests. The helpers go through prog and host of the
// base fixture and keep no state of their own, so what one call leaves in the window is still
// there for the next.
class InvoiceWindowTest : public ProgramFixture {
protected:
    // The base set-up comes first because the steps after it already use host and prog.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // Many expected values hang on this date: numbers that begin with 2025, the reference
        // "Prepared 3/5/2025", and 3/6/2025 as the first date in the future.
        host.clock = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
        // The menu entries of the three catalogues stay enabled while their files exist.
        for (const char* file : {"/Services.txt", "/OIInventoriedItems.txt", "/CustomItems.txt"})
            writeBytes(QString::fromLatin1(file), {});
        // With the four tax boxes off, new lines carry "False" in column 5. A test that wants
        // "True" switches its box on before the line is posted.
        frmSetup& setup = prog->frmSetup();
        for (CheckBox* tax : {&setup.ckServices(), &setup.ckSalesItems(), &setup.ckCustom(), &setup.ckLabor()})
            tax->setValue(0);
    }

    frmInvoice& win() { return prog->frmInvoice(); }
    FlexGrid& grid() { return win().fgInvoice(); }

    // Fills the first of the three labour categories and empties the other two, so one charge at
    // most can arise. Call it before start(), since the headings and the labour menu are expected
    // to be right once the window is shown.
    void labour(const QString& heading, const QString& rate)
    {
        frmServices& catalogue = prog->frmServices();
        for (int i = 0; i < 3; ++i) {
            catalogue.txtLabor()(i).setText(i == 0 ? heading : QString());
            catalogue.txtLaborRate()(i).setText(i == 0 ? rate : QStringLiteral("$0.00"));
        }
    }
    // A new invoice for a customer, on the set-up panel.
    void start()
    {
        // The customer fields must be set before Show(), which copies them into the sold-to block.
        win().Customer = QStringLiteral("Acme");
        win().Street = QStringLiteral("1 Main St");
        win().Address3 = QStringLiteral("Springfield");
        win().State = QStringLiteral("IL");
        win().Address4 = QStringLiteral("62701");
        win().AcctNo = QStringLiteral("1001");
        // Showing a new invoice also takes a number and writes it to the number file, so the call
        // changes the disk as well as the window.
        win().Show();
    }
    void startWithLines(int count)
    {
        start();
        InvoiceDocument d = win().document();
        for (int i = 1; i <= count; ++i)
            d.Lines.push_back(itemLine(QStringLiteral("Line %1").arg(i)));
        win().setDocument(d);
    }
    // The grid handlers act on the current cell, so a test selects it before it sends a key, a
    // click or a menu command.
    void selectCell(int row, int col)
    {
        grid().setRow(row);
        grid().setCol(col);
    }
    // Sends one character code straight to the grid's handler: 8 is Backspace, and printable keys
    // are passed as their characters.
    void press(int key)
    {
        int k = key;
        win().fgInvoice_KeyPress(k);
    }
    // Names and prices are paired by position: choosing entry n of the description list brings up
    // entry n of the price list. Index 1 is the pair for inventoried items.
    void items(const QStringList& names, const QStringList& prices)
    {
        win().cboDescription()(1).AddItems(names);
        win().cboPrice()(1).AddItems(prices);
    }
    // Returns the six cells of a row for comparison in one go. A row without a line equals six
    // empty strings.
    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << grid().TextMatrix(r, c);
        return cells;
    }
};

// ---- Numbering ----------------------------------------------------------------------------

TEST_F(InvoiceWindowTest, TheNextNumberIsTakenFromTheFileAndWrittenBackAtOnce)
{
    // A missing file, last year's 20240057, 123 and -5 all lead to 20250001, the year's first
    // number. A stored 0 or an empty file gives 20250000, and a stored 5 is offered unchanged.
    const struct {
        const char* stored;   // nullptr: no file
        qint32 offered;
    } cases[] = {
        {nullptr, 20250001}, {"20240057\r\n", 20250001}, {"0\r\n", 20250000},
        {"123\r\n", 20250001}, {"5\r\n", 5}, {"", 20250000}, {"-5\r\n", 20250001},
    };
    for (const auto& c : cases) {
        QFile::remove(path(kInvoiceNoFile));
        if (c.stored)
            writeBytes(kInvoiceNoFile, c.stored);
        // Without hiding first, the next start() would find the window already shown and no new
        // number would be taken.
        win().Hide();
        start();
        EXPECT_EQ(win().InvoiceCounter, c.offered) << (c.stored ? c.stored : "no file");
        EXPECT_EQ(win().txtInvoiceNo().Text(), QString::number(c.offered));
        // The file holds the number on offer, not the one after it. The following number is
        // written by AdvanceInvoiceNumber().
        EXPECT_EQ(readBytes(kInvoiceNoFile), QByteArray::number(c.offered) + "\r\n");
    }
}

TEST_F(InvoiceWindowTest, AStoredNumberLargerThanAnyInvoiceNumber_IsReported_AndTheFileKept)
{
    // 2147483647 is the largest value of a 32-bit signed integer, so there is nothing left to
    // count up to. 99999999999 lies beyond that range, and 1e999 is beyond what a double can hold.
    for (const char* stored : {"99999999999\r\n", "2147483647\r\n", "1e999\r\n"}) {
        writeBytes(kInvoiceNoFile, stored);
        const QString text = QString::fromLatin1(stored).trimmed();
        // The expectation is queued before start() because the message comes up while the window
        // is being shown. The prompt quotes the file's text without its line end.
        host.expectAnyMessage([&](const MessageRequest& r) {
            EXPECT_EQ(r.prompt, "The file OIInvoiceNo.txt holds " + text + ", which is larger than any "
                                "invoice number (2147483646 at most), so no number can follow it.\r\n"
                                "Type the number of this invoice into the Invoice Number box: the number "
                                "after it is offered next.");
            EXPECT_EQ(r.title, programTitle());
            return MsgAnswer::OK;
        });
        win().Hide();
        start();
        EXPECT_TRUE(host.scriptDone()) << stored;
        EXPECT_EQ(win().txtInvoiceNo().Text(), QString()) << stored;
        // The box stays open for typing, since the message sends the user there for a number.
        EXPECT_FALSE(win().txtInvoiceNo().Locked());
        EXPECT_EQ(readBytes(kInvoiceNoFile), QByteArray(stored)) << "not rewritten";
    }
    // The number typed for the invoice puts the file right once the invoice is kept.
    win().txtInvoiceNo().setText(QStringLiteral("20250107"));
    // Continue accepts the typed 20250107, and advancing then replaces the unusable file content
    // with 20250108.
    win().cmdInvoice_Click(0);
    win().AdvanceInvoiceNumber();
    EXPECT_EQ(readBytes(kInvoiceNoFile), "20250108\r\n");
}

TEST_F(InvoiceWindowTest, ContinueTakesTheTypedNumber_AndFillsAnEmptyReference)
{
    start();
    // The typed number replaces the offered 20250001: Continue reads the box into InvoiceCounter,
    // and later steps work from that member.
    win().txtInvoiceNo().setText(QStringLiteral("20250100"));
    win().cmdInvoice_Click(0);
    EXPECT_EQ(win().InvoiceCounter, 20250100);
    // The reference was left empty, so it is filled with the date of the fixed clock.
    EXPECT_EQ(win().txtReference().Text(), QStringLiteral("Prepared 3/5/2025"));
    EXPECT_FALSE(win().fraSetup().Visible()) << "on to the creation surface";
    EXPECT_TRUE(win().fraInstructions()(1).Visible());
    // Button 2 writes the kept number back into the box, so emptying the box after Continue does
    // not lose it.
    win().txtInvoiceNo().setText({});
    win().cmdInvoice_Click(2);
    EXPECT_EQ(win().txtInvoiceNo().Text(), QStringLiteral("20250100"));

    // Advancing adds one to the accepted number, not to the one first offered: 20250100 gives
    // 20250101.
    win().AdvanceInvoiceNumber();
    EXPECT_EQ(readBytes(kInvoiceNoFile), "20250101\r\n");
}

TEST_F(InvoiceWindowTest, ANumberThatCannotNameAFileIsRefusedWithNothingChanged)
{
    start();
    // A fraction, a negative number, one too large, one with a slash and an empty box. The last
    // has a prompt of its own, which is why the check below looks at whether the first character
    // of text is the terminating zero.
    for (const char* text : {"2025.5", "-3", "99999999999", "12/34", ""}) {
        win().txtInvoiceNo().setText(QString::fromLatin1(text));
        host.expectAnyMessage([&](const MessageRequest& r) {
            EXPECT_EQ(r.title, programTitle());
            EXPECT_EQ(r.prompt, *text ? QStringLiteral("The Invoice Number must be a whole number from 1 to 2147483646")
                                      : QStringLiteral("You have not entered an Invoice Number"));
            return MsgAnswer::OK;
        });
        win().cmdInvoice_Click(0);
        // A refusal leaves the number from start() in place and the set-up panel open; the file is
        // checked once after the loop.
        EXPECT_EQ(win().InvoiceCounter, 20250001) << text;
        EXPECT_TRUE(win().fraSetup().Visible()) << text;
    }
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(readBytes(kInvoiceNoFile), "20250001\r\n");
}

TEST_F(InvoiceWindowTest, PastingIntoTheNumberBoxGoesThroughItsKeyFilters)
{
    start();
    win().txtInvoiceNo().setText(QStringLiteral("12"));
    // The cursor goes to the end, so an accepted paste would give "12/34". The digits after the
    // slash do not get in either: the box keeps "12".
    win().txtInvoiceNo().setSelStart(2);
    win().txtInvoiceNo().pasteText(QStringLiteral("/34"));
    EXPECT_EQ(win().txtInvoiceNo().Text(), QStringLiteral("12"));
}

TEST_F(InvoiceWindowTest, EmptyCarrierAndTermsFilesReadAsEmpty)
{
    // The files exist but have no content, which must give empty boxes and no chosen entry rather
    // than an error or a default.
    writeBytes(QStringLiteral("/ShipVia.txt"), {});
    writeBytes(QStringLiteral("/StatementTerms.txt"), {});
    win().Unload();   // the carrier is read when the window loads
    start();
    EXPECT_EQ(win().cboShipping().Text(), QString());
    EXPECT_EQ(win().cboTerms().Text(), QString());
    EXPECT_EQ(win().cboTerms().ListIndex(), -1);
}

TEST_F(InvoiceWindowTest, StoredCarrierAndTermsAreShown_AKnownTermChoosesItsEntry)
{
    writeBytes(QStringLiteral("/ShipVia.txt"), "Pony Express\r\n");
    writeBytes(QStringLiteral("/StatementTerms.txt"), "Discount 2% in 10 days, Net 15 days\r\n");
    win().Unload();
    start();
    EXPECT_EQ(win().cboShipping().Text(), QStringLiteral("Pony Express"));
    // Entries count from 0, so this is the sixth term. The stored text matches it in full and
    // therefore selects it instead of standing in the box as free text.
    EXPECT_EQ(win().cboTerms().ListIndex(), 5);
    EXPECT_EQ(win().cboShipping().ListCount(), 10);
}

TEST_F(InvoiceWindowTest, TheSoldToBlockAndShipToButtons)
{
    start();
    EXPECT_EQ(win().lblCustomer()(0).Caption(), QStringLiteral("Acme"));
    EXPECT_EQ(win().lblCustomer()(10).Caption(), QStringLiteral("IL"));
    EXPECT_EQ(win().lblAcctNo().Caption(), QStringLiteral("1001"));
    // Button 0 copies the sold-to block into the ship-to boxes and button 1 empties them. The
    // attention line at index 6 is filled beforehand to show that it survives both.
    win().txtShipto()(6).setText(QStringLiteral("Attn: Bob"));
    win().cmdShipToAddress_Click(0);
    EXPECT_EQ(win().txtShipto()(3).Text(), QStringLiteral("Springfield"));
    win().cmdShipToAddress_Click(1);
    EXPECT_EQ(win().txtShipto()(0).Text(), QString());
    EXPECT_EQ(win().txtShipto()(6).Text(), QStringLiteral("Attn: Bob")) << "the attention line stays";
}

// ---- The grid -----------------------------------------------------------------------------

TEST_F(InvoiceWindowTest, TypingAPriceThenEnterRecomputesTheLine_AndWithdrawsPrint)
{
    startWithLines(1);
    // Setting the cell directly recomputes nothing. The quantity of 3 takes effect when Enter is
    // handled.
    grid().setTextMatrix(1, 0, QStringLiteral("3"));
    // Print is switched on by hand so that its withdrawal can be seen.
    win().cmdInvoiceContinue().setEnabled(true);
    selectCell(1, 3);
    // Backspace in the price column resets the whole price and the amount with it, instead of
    // removing one character.
    press(8);
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("$0.00"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("$0.00"));
    // The first digit replaces the "$0.00" left by Backspace. The second point and the x are
    // dropped, which leaves "12.5" as unformatted text until Enter.
    for (char key : {'1', '2', '.', '5', '.', 'x'})
        press(key);
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("12.5"));
    int enter = 13;
    // Enter formats the price and multiplies it by the quantity: 3 × $12.50 = $37.50.
    win().fgInvoice_KeyUp(enter, 0);
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("$12.50"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("$37.50"));
    EXPECT_FALSE(win().cmdInvoiceContinue().Enabled()) << "printed lines must agree with the totals";

    // In the quantity column a digit is appended to what is there, so 3 becomes 34, and a letter
    // is ignored.
    selectCell(1, 0);
    press('4');
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("34"));
    press('a');
    EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("34"));
}

TEST_F(InvoiceWindowTest, KeysBelowTheLastLineAndOnLabourLinesChangeNothing)
{
    startWithLines(5);
    // Row 7 exists in the grid but lies below the five lines. Typing there must not create a line
    // that LineCount does not know of.
    selectCell(7, 0);
    press('7');
    selectCell(7, 3);
    press('7');
    EXPECT_EQ(row(7), QStringList(6, QString()));

    // The quantity text with "Hrs" is what marks a line as labour. Its price comes from hours and
    // rate, so Backspace brings a message and leaves the price alone.
    grid().setTextMatrix(2, 0, QStringLiteral("2.5 Hrs"));
    selectCell(2, 3);
    host.expectMessage(QStringLiteral("Labor cannot be changed inside the Invoice Body\r\n"
                                      "Delete the Labor Item and Re-enter from the labor Grid)"),
                       programTitle());
    press(8);
    EXPECT_EQ(grid().TextMatrix(2, 3), QStringLiteral("$1.00"));
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(InvoiceWindowTest, ClickingTheTaxCellFlipsItemLinesOnly)
{
    startWithLines(2);
    // An empty quantity marks a service line. Row 2 is clicked last, so the state of UpDown1
    // checked below belongs to it.
    grid().setTextMatrix(2, 0, QString());   // a service line
    for (int r : {1, 2}) {
        selectCell(r, 5);
        win().fgInvoice_Click();
    }
    EXPECT_EQ(grid().TextMatrix(1, 5), QStringLiteral("True"));
    EXPECT_EQ(grid().TextMatrix(2, 5), QStringLiteral("False"));
    EXPECT_FALSE(win().UpDown1().isEnabled()) << "a service line is not moved";
}

TEST_F(InvoiceWindowTest, DeletingLineThreeOfFiveMovesTheRestUp)
{
    startWithLines(5);
    // The row of the current cell is the line to delete; the column does not matter to the prompt.
    selectCell(3, 1);
    host.expectMessage(QStringLiteral("Delete item Line 3 from Invoice?"), QStringLiteral("Item Deletion"),
                       MsgButtons::YesNo, MsgAnswer::Yes);
    win().mnuDeleteItem_Click();
    EXPECT_EQ(win().LineCount, 4);
    // One heading row and 100 line rows. The grid keeps its size on a deletion: the rows below
    // move up and the last one used is emptied.
    EXPECT_EQ(grid().Rows(), 101);
    EXPECT_EQ(grid().TextMatrix(3, 1), QStringLiteral("Line 4"));
    EXPECT_EQ(grid().TextMatrix(4, 1), QStringLiteral("Line 5"));
    EXPECT_EQ(grid().TextMatrix(5, 1), QString());

    selectCell(2, 1);
    host.expectMessage(QStringLiteral("Delete item Line 2 from Invoice?"), QStringLiteral("Item Deletion"),
                       MsgButtons::YesNo, MsgAnswer::No);
    win().mnuDeleteItem_Click();
    EXPECT_EQ(win().LineCount, 4);
}

TEST_F(InvoiceWindowTest, MovingALineSwapsItWithItsNeighbour)
{
    startWithLines(3);
    selectCell(2, 1);
    win().cmdInvoiceContinue().setEnabled(true);
    // The line moved is the one in the selected row: 2 changes places with 1. The printout would
    // no longer match, so print is withdrawn.
    win().UpDown1_UpClick();
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("Line 2"));
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("Line 1"));
    EXPECT_FALSE(win().cmdInvoiceContinue().Enabled());
    // Row 3 is the last line although the grid goes on below it, so the limit is LineCount and not
    // the number of rows.
    selectCell(3, 1);
    win().UpDown1_DownClick();
    EXPECT_EQ(grid().TextMatrix(3, 1), QStringLiteral("Line 3")) << "nothing below the last line";
}

TEST_F(InvoiceWindowTest, ServiceDatesOnLinesOnly_AFutureDateIsTakenBackOut)
{
    startWithLines(2);
    selectCell(1, 1);
    win().DTPicker1().setValue(QDate(2025, 3, 1));
    win().DTPicker1_CloseUp();
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("3/1/2025"));

    // One day after the fixed clock. The date is refused with a beep, and both the picker and the
    // cell stay at 3/1/2025.
    win().DTPicker1().setValue(QDate(2025, 3, 6));
    win().DTPicker1_CloseUp();
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(win().DTPicker1().Value(), QDate(2025, 3, 1)) << "the next service does not inherit it";
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("3/1/2025"));

    // Row 4 lies below the two lines, so neither setting nor resetting a date may write to it.
    selectCell(4, 1);
    win().DTPicker1_CloseUp();
    win().cmdResetDate_Click();
    EXPECT_EQ(row(4), QStringList(6, QString()));
    selectCell(1, 1);
    win().cmdResetDate_Click();
    EXPECT_EQ(grid().TextMatrix(1, 2), QString());
}

TEST_F(InvoiceWindowTest, ClearInvoiceEmptiesEveryRowAndKeepsTheFlatDiscount)
{
    startWithLines(3);
    // Clearing resets the discount box to "$0.00" but leaves the FlatDiscount member at $5.00.
    // Code that needs the kept discount must not take it from the box.
    win().FlatDiscount = Currency::fromUnits(5);
    win().txtReference().setText(QStringLiteral("PO 7"));
    win().cmdRedo_Click();
    EXPECT_EQ(win().LineCount, 0);
    EXPECT_EQ(row(1), QStringList(6, QString()));
    EXPECT_EQ(win().FlatDiscount, Currency::fromUnits(5));
    EXPECT_EQ(win().txtFlatDiscount().Text(), QStringLiteral("$0.00"));
    EXPECT_EQ(win().txtReference().Text(), QString());
    EXPECT_EQ(win().DTPicker1().Value(), QDate(2025, 3, 5));
}

TEST_F(InvoiceWindowTest, LeavingAPriceBoxFormatsANumberAndKeepsTheChosenEntry)
{
    start();
    ComboBox& price = win().cboPrice()(1);
    price.AddItems({QStringLiteral("$12.50")});
    // Formatting turns the text into "$12.50", the same as the list entry, yet the entry must not
    // become chosen. ListIndex -1 is how posting tells a typed price from a picked one.
    price.setText(QStringLiteral("12.5"));
    win().cboPrice_LostFocus(1);
    EXPECT_EQ(price.Text(), QStringLiteral("$12.50"));
    EXPECT_EQ(price.ListIndex(), -1) << "a typed price stays typed for the volume rule";
    // Text that is no number is left as typed for the user to correct.
    price.setText(QStringLiteral("abc"));
    win().cboPrice_LostFocus(1);
    EXPECT_EQ(price.Text(), QStringLiteral("abc"));
}

// ---- Line entry ---------------------------------------------------------------------------

TEST_F(InvoiceWindowTest, TheVolumePriceFromItsThresholdOn_ForPickedPricesOnly)
{
    start();
    items({QStringLiteral("Bolt")}, {QStringLiteral("$10.00")});
    // The tables are counted from 1: slot 0 is a filler, and slot 1 gives Bolt, the first entry, a
    // price of $8.00 from 10 units on.
    prog->data().catalogue().ItemVolumePrice = {Currency(), Currency::fromUnits(8)};
    prog->data().catalogue().ItemVolumeUnits = {0, 10};
    win().ckApplyVolumeDiscount().setValue(1);
    win().mnuItems_Click();
    // 9 units stay below the threshold and 10 reach it. Zero units still post a line at the list
    // price, and a typed price is kept even at 10 units.
    const struct {
        const char* units;
        bool typedPrice;
        const char* price;
        bool note;
    } cases[] = {
        {"9", false, "$10.00", false}, {"10", false, "$8.00", true},
        {"0", false, "$10.00", false}, {"10", true, "$10.00", false},
    };
    int r = 0;
    for (const auto& c : cases) {
        // The description must be chosen before a price is typed, because choosing it puts the
        // list price into the price box.
        win().cboDescription()(1).setListIndex(0);
        if (c.typedPrice)
            win().cboPrice()(1).setText(QStringLiteral("10"));
        win().txtUnits().setText(QString::fromLatin1(c.units));
        win().cmdPost_Click(1);
        ++r;
        EXPECT_EQ(grid().TextMatrix(r, 3), QString::fromLatin1(c.price)) << c.units << c.typedPrice;
        EXPECT_EQ(grid().TextMatrix(r, 0), QString::fromLatin1(c.units));
        // The note must go away again on the next line at the normal price, so it is checked after
        // each post.
        EXPECT_EQ(win().Label4()(42).Visible(), c.note) << c.units;
    }
    // The second case in full: 10 × $8.00 = $80.00.
    EXPECT_EQ(row(2), (QStringList{"10", "Bolt", "", "$8.00", "$80.00", "False"}));
}

TEST_F(InvoiceWindowTest, TheCategoryFilterNumbersItsItemsFromOne)
{
    writeBytes(QStringLiteral("/OIInventoriedItems.txt"), {});
    start();
    FlexGrid& catalogue = prog->frmServices().fgItems();
    const struct {
        const char* name;
        const char* category;
        const char* price;
        const char* volumePrice;
        const char* volumeUnits;
    } rows[] = {{"A", "Tools", "$10.00", "$9.00", "5"},
                {"B", "Paint", "$3.00", "$0.00", "0"},
                {"C", "Tools", "$20.00", "$15.00", "2"}};
    // One heading row and three items. The columns filled are 0 for the name, 1 for the category,
    // 3 for the price, 5 for the volume price and 6 for the units it starts at.
    catalogue.setRows(4);
    for (int i = 0; i < 3; ++i) {
        catalogue.setTextMatrix(i + 1, 0, QString::fromLatin1(rows[i].name));
        catalogue.setTextMatrix(i + 1, 1, QString::fromLatin1(rows[i].category));
        catalogue.setTextMatrix(i + 1, 3, QString::fromLatin1(rows[i].price));
        catalogue.setTextMatrix(i + 1, 5, QString::fromLatin1(rows[i].volumePrice));
        catalogue.setTextMatrix(i + 1, 6, QString::fromLatin1(rows[i].volumeUnits));
    }
    // Tables sized for a smaller file than the grid shows: the filter still fits.
    prog->data().catalogue().ItemVolumePrice = {Currency()};
    prog->data().catalogue().ItemVolumeUnits = {0};
    win().lstCategories().Clear();
    for (const char* entry : {"All", "Tools", "Paint"})
        win().lstCategories().AddItem(QString::fromLatin1(entry));
    win().mnuItems_Click();
    // Tools leaves A and C. C is row 3 of the catalogue but item 2 of the filtered list, so its
    // volume data must be moved to slot 2, where ItemData points.
    win().lstCategories().setListIndex(1);
    ComboBox& names = win().cboDescription()(1);
    ASSERT_EQ(names.ListCount(), 2);
    EXPECT_EQ(names.List(1), QStringLiteral("C"));
    EXPECT_EQ(names.ItemData(1), 2);
    EXPECT_EQ(prog->data().catalogue().ItemVolumeUnits[2], 2);

    // Two units reach C's threshold of 2: 2 × $15.00 = $30.00. With the numbering of the full
    // catalogue the line would get B's data instead.
    win().ckApplyVolumeDiscount().setValue(1);
    names.setListIndex(1);
    win().txtUnits().setText(QStringLiteral("2"));
    win().cmdPost_Click(1);
    EXPECT_EQ(row(1), (QStringList{"2", "C", "", "$15.00", "$30.00", "False"}));
}

TEST_F(InvoiceWindowTest, TypeAheadCompletesIgnoringCase_BackspaceDoesNotCompleteAgain)
{
    start();
    items({QStringLiteral("hammer"), QStringLiteral("saw")}, {QStringLiteral("$9.00"), QStringLiteral("$5.00")});
    win().mnuItems_Click();
    ComboBox& list = win().cboDescription()(1);
    // After "ha" the box completes to "hammer" and selects the four added letters from position 2,
    // so the next key overwrites them.
    QTest::keyClicks(&list, QStringLiteral("ha"));
    EXPECT_EQ(list.Text(), QStringLiteral("hammer"));
    EXPECT_EQ(list.SelStart(), 2);
    EXPECT_EQ(list.SelLength(), 4);
    // A completion by itself chooses no entry, so no price appears yet.
    EXPECT_EQ(win().cboPrice()(1).Text(), QString());
    // Backspace removes the selected rest and leaves "ha". Completing again here would make it
    // impossible to shorten the text.
    QTest::keyClick(&list, Qt::Key_Backspace);
    EXPECT_EQ(list.Text(), QStringLiteral("ha"));

    list.setText({});
    QTest::keyClicks(&list, QStringLiteral("SAW"));
    // Lets queued events run before the choice and its price are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.ListIndex(), 1) << "the whole name chooses its entry";
    EXPECT_EQ(win().cboPrice()(1).Text(), QStringLiteral("$5.00"));
}

TEST_F(InvoiceWindowTest, ServicesManualAndCustomLines)
{
    // Set before start(), so the service line gets "True" while the manual and custom lines stay
    // at "False".
    prog->frmSetup().ckServices().setValue(1);
    start();
    win().cboDescription()(0).AddItems({QStringLiteral("Tune-up")});
    win().cboPrice()(0).AddItems({QStringLiteral("$45.00")});
    win().cboDescription()(2).AddItems({QStringLiteral("Zinc")}, {0});
    win().cboPrice()(2).AddItems({QStringLiteral("$3.00")});
    win().DTPicker1().setValue(QDate(2025, 2, 28));
    win().mnuServices_Click();
    win().cboDescription()(0).setListIndex(0);
    win().cmdPost_Click(0);
    // A service has no quantity, so its amount equals its price, and it takes the date from the
    // picker.
    EXPECT_EQ(row(1), (QStringList{"", "Tune-up", "2/28/2025", "$45.00", "$45.00", "True"}));

    win().mnuManual_Click();
    // A manual line has no units box: the quantity is always 1. Posting resets the price to
    // "$0.00", so the second post, which sets just a name, is refused with a beep.
    win().txtManual()(0).setText(QStringLiteral("Hinge"));
    win().txtManual()(1).setText(QStringLiteral("2.5"));
    win().cmdPost_Click(2);
    EXPECT_EQ(row(2), (QStringList{"1", "Hinge", "", "$2.50", "$2.50", "False"}));
    EXPECT_EQ(win().txtManual()(1).Text(), QStringLiteral("$0.00"));
    win().txtManual()(0).setText(QStringLiteral("Free"));
    win().cmdPost_Click(2);
    EXPECT_EQ(host.beeps, 1) << "a price of zero is refused";

    win().mnuCItems_Click();
    win().cboDescription()(2).setListIndex(0);
    win().txtCUnits().setText(QStringLiteral("abc"));
    win().cmdPost_Click(3);
    EXPECT_EQ(win().LineCount, 2) << "units that are no number are refused";
    win().txtCUnits().setText(QStringLiteral("4"));
    win().cmdPost_Click(3);
    EXPECT_EQ(row(3), (QStringList{"4", "Zinc", "", "$3.00", "$12.00", "False"}));
}

TEST_F(InvoiceWindowTest, LabourLines)
{
    // 2.5 × $40.00 = $100.00, and 0.5 × $40.25 = $20.125, which is rounded up to $20.13. Empty
    // hours, zero hours and a rate that is no number give no line.
    const struct {
        const char* rate;
        const char* hours;
        const char* charge;   // nullptr: no line
    } cases[] = {
        {"$40.00", "2.5", "$100.00"}, {"$40.25", "0.5", "$20.13"}, {"$40.00", "", nullptr},
        {"$40.00", "0", nullptr},     {"forty", "3", nullptr},
    };
    for (const auto& c : cases) {
        labour(QStringLiteral("Repair"), QString::fromLatin1(c.rate));
        // Hiding and showing starts an empty invoice. The third case relies on it: it expects no
        // lines right after the second has posted one.
        win().Hide();
        start();
        win().mnuLabor_Click();
        win().txtHours()(0).setText(QString::fromLatin1(c.hours));
        // Setting the text in code moves no focus, so the handler that works out the charge is
        // called by hand. Button 0 then has to come before button 1, which adds the lines.
        win().txtHours_LostFocus(0);
        win().cmdLabor_Click(0);
        win().cmdLabor_Click(1);
        if (!c.charge) {
            EXPECT_EQ(win().LineCount, 0) << c.rate << " " << c.hours;
            continue;
        }
        EXPECT_EQ(row(1), (QStringList{QString::fromLatin1(c.hours) + " Hrs", "Repair", "", c.rate,
                                       c.charge, "False"}));
        EXPECT_EQ(win().lblLaborHeading()(0).Caption(), QStringLiteral("Repair at ") + c.rate + " per Hour");
        EXPECT_TRUE(win().fraServices().Visible()) << "on to the services";
    }
}

TEST_F(InvoiceWindowTest, AnEmptiedHoursBoxTakesItsChargeAway)
{
    labour(QStringLiteral("Repair"), QStringLiteral("$40.00"));
    start();
    win().mnuLabor_Click();
    win().txtHours()(0).setText(QStringLiteral("2"));
    win().txtHours_LostFocus(0);
    // The first pass gave a charge of 2 × $40.00 = $80.00. Emptying the box must clear that as
    // well, or button 1 would still post it.
    win().txtHours()(0).setText({});
    win().txtHours_LostFocus(0);
    win().cmdLabor_Click(0);
    win().cmdLabor_Click(1);
    EXPECT_EQ(win().LineCount, 0);
    EXPECT_EQ(win().lblLaborCharge()(3).Caption(), QStringLiteral("$0.00"));
}

TEST_F(InvoiceWindowTest, NoPathAddsAHundredAndFirstLine_DeletingOneLetsEachAddOne)
{
    labour(QStringLiteral("Repair"), QStringLiteral("$40.00"));
    startWithLines(99);
    win().cboDescription()(0).AddItems({QStringLiteral("Tune-up")});
    win().cboPrice()(0).AddItems({QStringLiteral("$45.00")});
    win().cboDescription()(0).setListIndex(0);
    host.expectMessage(kFull, programTitle());
    win().cmdPost_Click(0);
    ASSERT_EQ(win().LineCount, 100);
    for (const auto& [i, post] : win().cmdPost())
        EXPECT_FALSE(post->isEnabled()) << "post button " << i;

    // Tries a service, a manual line, labour and a loaded document with 101 lines. The handlers
    // are called directly and so get past the disabled buttons: each must keep to the limit by
    // itself.
    auto tryEveryPath = [&] {
        win().cboDescription()(0).setListIndex(0);
        win().cmdPost_Click(0);
        win().txtManual()(0).setText(QStringLiteral("Hinge"));
        win().txtManual()(1).setText(QStringLiteral("2"));
        win().cmdPost_Click(2);
        win().txtHours()(0).setText(QStringLiteral("1"));
        win().txtHours_LostFocus(0);
        win().cmdLabor_Click(0);
        EXPECT_FALSE(win().cmdLabor()(1).isEnabled());
        win().cmdLabor_Click(1);
        InvoiceDocument d = win().document();
        d.Lines.push_back(itemLine(QStringLiteral("From a file")));
        win().setDocument(d);
    };
    // The four attempts together bring the message three times. Changing which path reports means
    // changing this count.
    for (int i = 0; i < 3; ++i)
        host.expectMessage(kFull, programTitle());
    tryEveryPath();
    EXPECT_EQ(win().LineCount, 100);
    EXPECT_EQ(grid().Rows(), 101);
    EXPECT_TRUE(host.scriptDone());

    // One line deleted: each path can add one again.
    for (int path = 0; path < 3; ++path) {
        // Deletes the first line to make room. The prompt is built from the cell before the
        // deletion, since the next line moves into row 1 afterwards.
        selectCell(1, 1);
        host.expectMessage(QStringLiteral("Delete item ") + grid().TextMatrix(1, 1) + " from Invoice?",
                           QStringLiteral("Item Deletion"), MsgButtons::YesNo, MsgAnswer::Yes);
        win().mnuDeleteItem_Click();
        // The deletion must enable the post buttons again: button 2 for the manual line, button 0
        // otherwise.
        EXPECT_TRUE(win().cmdPost()(path == 1 ? 2 : 0).isEnabled());
        host.expectMessage(kFull, programTitle());
        if (path == 0) {
            win().cboDescription()(0).setListIndex(0);
            win().cmdPost_Click(0);
        } else if (path == 1) {
            win().txtManual()(0).setText(QStringLiteral("Hinge"));
            win().txtManual()(1).setText(QStringLiteral("2"));
            win().cmdPost_Click(2);
        } else {
            win().txtHours()(0).setText(QStringLiteral("1"));
            win().txtHours_LostFocus(0);
            win().cmdLabor_Click(0);
            win().cmdLabor_Click(1);
        }
        EXPECT_EQ(win().LineCount, 100) << "path " << path;
    }
    // The labour line was added last and took the row freed at the end, row 100.
    EXPECT_EQ(grid().TextMatrix(100, 0), QStringLiteral("1 Hrs"));
    EXPECT_TRUE(host.scriptDone());
}

// ---- Panels, memo and box filters ---------------------------------------------------------

TEST_F(InvoiceWindowTest, EachMenuEntryShowsItsPanelAndInstructions)
{
    // The labour menu is enabled only if a category has a rate, and the loop below requires each
    // menu entry to be enabled.
    labour(QStringLiteral("Repair"), QStringLiteral("$40.00"));
    start();
    // The number is the index of the instruction frame that goes with the entry. Frames may be
    // shared: 7 serves manual and memo, 10 serves narrative and close.
    const struct {
        Menu& (frmInvoice::*menu)();
        const char* panel;   // "": none
        int instructions;
    } cases[] = {
        {&frmInvoice::mnuSetup, "fraSetup", 0},         {&frmInvoice::mnuCreate, "", 1},
        {&frmInvoice::mnuPrint, "fraPrintReady", 2},    {&frmInvoice::mnuItems, "fraItems", 6},
        {&frmInvoice::mnuServices, "fraServices", 9},   {&frmInvoice::mnuCItems, "fraCItems", 11},
        {&frmInvoice::mnuLabor, "fraLabor", 8},         {&frmInvoice::mnuManual, "fraManual", 7},
        {&frmInvoice::mnuMemo, "fraMemo", 7},           {&frmInvoice::mnuNarrative, "fraNarrative", 10},
        {&frmInvoice::mnuClose, "", 10},
    };
    // Ties the names used in the cases to the panels. A new panel must be added here too, or the
    // loop does not notice when it stays open.
    const std::pair<const char*, Frame& (frmInvoice::*)()> panels[] = {
        {"fraSetup", &frmInvoice::fraSetup},       {"fraPrintReady", &frmInvoice::fraPrintReady},
        {"fraItems", &frmInvoice::fraItems},       {"fraServices", &frmInvoice::fraServices},
        {"fraCItems", &frmInvoice::fraCItems},     {"fraLabor", &frmInvoice::fraLabor},
        {"fraManual", &frmInvoice::fraManual},     {"fraMemo", &frmInvoice::fraMemo},
        {"fraNarrative", &frmInvoice::fraNarrative},
    };
    for (const auto& c : cases) {
        Menu& menu = (win().*c.menu)();
        ASSERT_TRUE(menu.Enabled()) << menu.Caption().toStdString();
        // Triggers the menu action instead of calling the handler, so the connection between the
        // two is tested as well.
        menu.action()->trigger();
        // All panels are checked after each entry, so one left open by the previous entry fails
        // the test.
        for (const auto& [name, frame] : panels)
            EXPECT_EQ((win().*frame)().Visible(), qstrcmp(name, c.panel) == 0)
                << name << " after " << menu.Caption().toStdString();
        for (const auto& [i, frame] : win().fraInstructions())
            EXPECT_EQ(frame->Visible(), i == c.instructions) << i << " after " << menu.Caption().toStdString();
    }
}

TEST_F(InvoiceWindowTest, ATwoLineMemoIsSavedAsTwoLines_AnEmptyOneWritesNothing)
{
    const QString memo = QStringLiteral("/InvoiceMemo.txt");
    start();
    // An old backup is put in place to show that saving a new memo removes it.
    writeBytes(QStringLiteral("/Backup/InvoiceMemo.txt"), "old\r\n");
    EXPECT_FALSE(win().ckAddMemo().isEnabled()) << "no memo file at load";
    win().mnuMemo_Click();
    EXPECT_FALSE(win().cmdInvoiceMemo()(2).isEnabled());
    // A real key event is sent because the key enables the save; the text is set in code
    // afterwards.
    QTest::keyClick(win().txtMemo().editor(), Qt::Key_A);
    EXPECT_TRUE(win().cmdInvoiceMemo()(2).isEnabled()) << "a key enables the save";
    win().txtMemo().setText(QStringLiteral("a\r\nb"));
    // Button 2 saves, button 1 reads the file back and button 0 empties the box. Saving ends the
    // last line with a line break, so "a\r\nb" comes back one break longer.
    win().cmdInvoiceMemo_Click(2);
    EXPECT_EQ(readBytes(memo), "a\r\nb\r\n");
    EXPECT_FALSE(exists(QStringLiteral("/Backup/InvoiceMemo.txt")));
    EXPECT_TRUE(win().lblMemo().Visible());
    EXPECT_TRUE(win().ckAddMemo().isEnabled());

    win().cmdInvoiceMemo_Click(1);
    EXPECT_EQ(win().txtMemo().Text(), QStringLiteral("a\r\nb\r\n")) << "read back by whole lines";

    // The file is removed first, so its absence at the end proves that saving an empty memo did
    // not write one.
    QFile::remove(path(memo));
    win().cmdInvoiceMemo_Click(0);
    win().cmdInvoiceMemo_Click(2);
    EXPECT_FALSE(exists(memo));
}

TEST_F(InvoiceWindowTest, ADoubleQuoteCannotEnterTheBoxesOfWriteFormatFiles)
{
    start();
    // The reference and the seven ship-to boxes. Strings in such files stand between double
    // quotes, so a quote within the text would end the field early when the file is read.
    std::vector<TextBox*> boxes{&win().txtReference()};
    for (int i = 0; i <= 6; ++i)
        boxes.push_back(&win().txtShipto()(i));
    for (TextBox* box : boxes) {
        host.expectMessage(QStringLiteral("This character, (\") is invalid for this field"),
                           QStringLiteral("Invalid Key entry"));
        box->setText(QStringLiteral("ab"));
        // The quote stops the whole paste: the c after it is not taken either, and one message
        // appears per box.
        box->pasteText(QStringLiteral("\"c"));
        EXPECT_EQ(box->Text(), QStringLiteral("ab")) << box->objectName().toStdString();
    }
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(InvoiceWindowTest, ReturnToMenuClearsTheInvoiceAndOffersTheSameNumberAgain)
{
    startWithLines(2);
    // Set by hand to show that leaving clears it. Were it left on, the next new invoice would be
    // shown as a resumed one.
    prog->data().invoice().ResumingPartialInvoice = true;
    win().cmdExit_Click();
    EXPECT_FALSE(win().isVisible());
    EXPECT_FALSE(prog->data().invoice().ResumingPartialInvoice);
    EXPECT_EQ(win().LineCount, 0);
    EXPECT_EQ(win().txtInvoiceNo().Text(), QString());
    // AdvanceInvoiceNumber() was not called, so the file still holds 20250001 and the abandoned
    // number is used again.
    start();
    EXPECT_EQ(win().InvoiceCounter, 20250001);
}

TEST_F(InvoiceWindowTest, TheDocumentRoundTripsThroughTheWindow)
{
    start();
    // Starts from the window's own document, so that fields the test does not touch already agree
    // in the final comparison.
    InvoiceDocument d = win().document();
    EXPECT_EQ(d.InvoiceNo, QStringLiteral("20250001"));
    EXPECT_EQ(d.SoldTo[0], QStringLiteral("Acme"));
    d.Reference = QStringLiteral("PO 9");
    d.ShipTo[2] = QStringLiteral("Suite 4");
    d.Carrier = QStringLiteral("UPS - Ground");
    d.TaxExempt = true;
    d.Lines = {itemLine(QStringLiteral("Bolt"), QStringLiteral("3")),
               {QStringLiteral("2 Hrs"), QStringLiteral("Repair"), {}, QStringLiteral("$40.00"),
                QStringLiteral("$80.00"), QStringLiteral("True")}};
    // The line amounts add up to $81.00, yet the document must come back with $83.00:
    // setDocument() takes the totals as given and does not work them out again.
    d.Total = Currency::fromUnits(83);
    d.TotalsText.Total = QStringLiteral("$83.00");
    win().setDocument(d);
    EXPECT_EQ(win().LineCount, 2);
    EXPECT_EQ(grid().TextMatrix(2, 0), QStringLiteral("2 Hrs"));
    EXPECT_EQ(win().document(), d);
}

TEST_F(InvoiceWindowTest, AResumedInvoiceKeepsItsNumberLinesAndSoldTo)
{
    startWithLines(2);
    win().Hide();
    // These values stand for what a partial invoice has already put into the window. They are set
    // while it is hidden, and the flag must be on before Show(), which would otherwise begin a new
    // invoice over them.
    win().lblCustomer()(6).setCaption(QStringLiteral("From the partial file"));
    win().txtInvoiceNo().setText(QStringLiteral("20240999"));
    win().CreationDate = QDate(2025, 1, 20);
    prog->data().invoice().ResumingPartialInvoice = true;
    win().Show();
    EXPECT_EQ(win().cmdInvoice()(0).Caption(), QStringLiteral("Add &To......."));
    EXPECT_TRUE(win().txtInvoiceNo().Locked());
    EXPECT_FALSE(win().cmdInvoice()(2).isEnabled());
    EXPECT_FALSE(win().lblInvoiceNo().Visible());
    // The picker takes the invoice's creation date here, not the clock's 3/5/2025.
    EXPECT_EQ(win().DTPicker1().Value(), QDate(2025, 1, 20));
    EXPECT_EQ(win().txtInvoiceNo().Text(), QStringLiteral("20240999"));
    EXPECT_EQ(win().LineCount, 2);
    EXPECT_EQ(win().lblCustomer()(6).Caption(), QStringLiteral("From the partial file"));
    win().cmdInvoice_Click(0);
    EXPECT_TRUE(win().cmdPrint().isEnabled()) << "lines already there: on to the print-ready panel";
}

TEST_F(InvoiceWindowTest, TheInternationalLayoutHasNoStateFields)
{
    // The layout follows this flag when the window is shown, so it is set before start() and the
    // window is hidden before the second showing.
    prog->frmNewCustomer().USAStyle = false;
    start();
    EXPECT_FALSE(win().lblCustomer()(4).Visible());
    EXPECT_FALSE(win().lblCustomer()(10).Visible());
    EXPECT_FALSE(win().txtShipto()(4).Visible());
    prog->frmNewCustomer().USAStyle = true;
    win().Hide();
    start();
    EXPECT_TRUE(win().txtShipto()(4).Visible());
}

TEST_F(InvoiceWindowTest, LabourCategoriesWithoutARateLeaveTheLabourMenuOff)
{
    // A heading without a rate still shows its label, but nothing could be charged, so the menu
    // entry stays off.
    labour(QStringLiteral("Repair"), QStringLiteral("$0.00"));
    start();
    EXPECT_FALSE(win().mnuLabor().Enabled());
    EXPECT_TRUE(win().lblLaborHeading()(0).Visible());
    EXPECT_FALSE(win().txtHours()(1).Visible()) << "a category without a heading is hidden";
}

TEST_F(InvoiceWindowTest, AMissingCatalogueFileDisablesItsMenuEntryForTheRun)
{
    // SetUp() created the file, so it is removed before the window is first shown.
    QFile::remove(path(QStringLiteral("/Services.txt")));
    start();
    EXPECT_FALSE(win().mnuServices().Enabled());
    EXPECT_TRUE(win().mnuItems().Enabled());
    // Bringing the file back does not help within the same run: hiding and showing the window
    // leaves the entry disabled.
    writeBytes(QStringLiteral("/Services.txt"), {});
    win().Hide();
    start();
    EXPECT_FALSE(win().mnuServices().Enabled());
}

TEST_F(InvoiceWindowTest, LeavingTheNumberBoxEmptyAsksForANumber)
{
    start();
    win().txtInvoiceNo().setText({});
    host.expectMessage(QStringLiteral("Enter an Invoice Number"), programTitle());
    win().txtInvoiceNo_LostFocus();
    // Lets queued events run before the check, so the message counts even if it is not shown
    // within the handler itself.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(InvoiceWindowTest, TheCloseBoxEndsTheProgram)
{
    start();
    // Closes the real window, as its close box would. The program ends, whereas cmdExit_Click()
    // just hides the window and allows another invoice.
    win().window()->close();
    EXPECT_TRUE(prog->ended());
}

} // namespace
} // namespace orvane::test
