/*
 * Exercises the invoice's print-ready panel without a window: the controls are plain fields of
 * PrintReadyPanel, and its handlers change them together with an InvoiceDocument. The Panel helper
 * holds both and keeps the returned Effects, so a test can check messages, beep and focus next to
 * the amounts. Its methods write the control's new value before they call the handler, because the
 * handlers read it from there. Finalizing makes printing possible, while a new charge, an option
 * click or a deduction takes it back; the step tables at the end play such sequences on one panel.
 */
#include "invoice/PrintReadyPanel.h"

#include "platform/values/NumberText.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace orvane {
namespace {

using Choice = DiscountChoice;
using Focus = PrintReadyPanel::Focus;

// Going through ReadAmount lets a test write "2.469" and compare the stored amount instead of the
// rounded display text.
Currency money(const char* text) { return ReadAmount(QString::fromLatin1(text)); }
// Cleared boxes are compared with the formatted zero, not with an empty string; the two differ
// here, since choosing the flat discount empties its box.
QString zero() { return CurrencyZeroText(); }

// Fills only what these tests need: the totals come from Extension, without a quantity or unit
// price, and TaxFlag is text rather than a bool.
InvoiceLine line(const char* extension, bool taxable)
{
    InvoiceLine l;
    l.Description = QStringLiteral("Item");
    l.Extension = QString::fromLatin1(extension);
    l.TaxFlag = taxable ? QStringLiteral("True") : QStringLiteral("False");
    return l;
}

// The "6" is the tax rate in per cent: a taxable $100.00 carries $6.00 tax, and $123.45 carries
// 7.407.
const LiveTaxSettings kSixPerCent{QStringLiteral("6"), QStringLiteral("2"), 0, {}, {}};

// The panel and the invoice as the window holds them, driven as the user drives the window:
// a click changes the control first, then its handler runs.
struct Panel {
    PrintReadyPanel p;
    InvoiceDocument doc;
    // Result of the latest handler whose return value was stored. Such a call replaces the whole
    // value, so messages do not pile up; tick() stores nothing and leaves the former one.
    PrintReadyPanel::Effects fx;

    // Starts on an opened panel with one untaxed $100.00 line, so a finalized total is simply 100
    // plus charges less a deduction. CalcTotals works out the sub-total, but no grand total is
    // shown before finalize.
    Panel()
    {
        doc.Lines = {line("$100.00", false)};
        p.windowActivated();
        fx = p.continueToPanel(doc);
        CalcTotals(doc, kSixPerCent);
    }
    void option(Choice c)
    {
        p.Choice = c;
        fx = p.discountOptionClicked(doc);
    }
    void terms(int index)
    {
        // Index and text change together, as a pick from the list does. The index must be a real
        // entry, because at() does not take -1; tests with typed terms therefore set the two
        // fields by hand.
        p.TermsIndex = index;
        doc.Terms = TermsList().at(index);
        fx = p.termsClicked(doc);
    }
    void tick(bool on)
    {
        p.ApplyDiscount = on;
        p.applyDiscountClicked();
    }
    // The tax settings are handed over again here, so lines changed after the constructor are
    // totalled afresh.
    void finalize() { fx = p.finalize(doc, kSixPerCent); }
    void deduct(const char* text)
    {
        // The text is stored as typed, so "", "." or "abc" reach the handler and its own refusal.
        p.FlatDiscountText = QString::fromLatin1(text);
        fx = p.deductDiscount(doc, kSixPerCent);
    }
    void typeCharge(Charge c, const char* text)
    {
        // The order matters: chargeEntered zeroes the charge, the new text then replaces what the
        // box shows, and chargeLeft turns that text into the amount.
        p.chargeEntered(doc, c);
        ChargeText(doc, c) = QString::fromLatin1(text);
        fx = p.chargeLeft(doc, c);
    }
};

// ---- The terms table ---------------------------------------------------------------

TEST(PrintReadyTerms, EachEntrySetsTheDiscountControlsWithoutAMessage)
{
    // The fields after index are the state expected once the entry is picked. rate and days are
    // list indexes: rate 3 goes with "2.0", days 1 with "10".
    struct Row {
        int index;
        Choice choice;
        bool apply;
        int rate, days;
        const char* rateText;
    };
    // From a ticked box with rate "1.5" and "20" days under "No Discount".
    const std::vector<Row> rows = {
        {0, Choice::None, false, 0, 0, "0.0"},       {1, Choice::None, false, 0, 0, "0.0"},
        {2, Choice::None, false, 0, 0, "0.0"},       {3, Choice::None, false, 0, 0, "0.0"},
        {4, Choice::Calculate, true, 1, 1, "1.0"},   {5, Choice::Calculate, true, 3, 1, "2.0"},
        {6, Choice::Calculate, true, 1, 1, "1.0"},   {7, Choice::Calculate, true, 3, 1, "2.0"},
        {8, Choice::Calculate, true, 1, 1, "1.0"},   {9, Choice::Calculate, true, 3, 1, "2.0"},
        {10, Choice::None, true, 2, 3, "1.5"},
    };
    // Ties the list to the eleven rows, 0 to 10, so an added entry fails here instead of going
    // untested.
    ASSERT_EQ(TermsList().size(), 11);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        Panel t;
        // These starting values make a reset visible. Entries 0 to 3 must clear them, 4 to 9 must
        // overwrite them, and entry 10 must leave rate index 2, "1.5" and days index 3 alone.
        t.p.ApplyDiscount = true;
        t.p.RateIndex = 2;
        t.p.RateText = QStringLiteral("1.5");
        t.p.DaysIndex = 3;
        t.p.TermsIndex = -1;
        t.terms(r.index);
        EXPECT_EQ(t.p.Choice, r.choice);
        EXPECT_EQ(t.p.ApplyDiscount, r.apply);
        EXPECT_EQ(t.p.RateIndex, r.rate);
        EXPECT_EQ(t.p.RateText, QString::fromLatin1(r.rateText));
        EXPECT_EQ(t.p.DaysIndex, r.days);
        EXPECT_EQ(t.p.TermsIndex, r.index) << "choosing terms never moves the terms";
        EXPECT_EQ(t.p.CalculateShown, r.choice == Choice::Calculate);
        EXPECT_TRUE(t.fx.Messages.isEmpty());
    }
}

TEST(PrintReadyTerms, PlainTermsOverCalculateSelectNoDiscountAndDisablePrinting)
{
    Panel t;
    t.terms(5);
    t.finalize();
    ASSERT_TRUE(t.p.Ready.PrintEnabled);
    // Entry 5 had switched the option to Calculate, so this plain entry has to click "No Discount"
    // for the user; that click resets the rate and takes printing away.
    t.terms(2);
    EXPECT_EQ(t.p.Choice, Choice::None);
    EXPECT_FALSE(t.p.CalculateShown);
    EXPECT_EQ(t.p.RateText, QStringLiteral("0.0"));
    EXPECT_FALSE(t.p.Ready.PrintEnabled);
    // Already "No Discount": nothing is clicked, printing stays as it was.
    t.finalize();
    t.terms(3);
    EXPECT_TRUE(t.p.Ready.PrintEnabled);
}

TEST(PrintReadyTerms, UntickingApplyResetsRateAndDays)
{
    Panel t;
    t.terms(9);
    // Entry 9 had set rate index 3 and days index 1, so the zeros below come from unticking.
    t.tick(false);
    EXPECT_EQ(t.p.RateIndex, 0);
    EXPECT_EQ(t.p.RateText, QStringLiteral("0.0"));
    EXPECT_EQ(t.p.DaysIndex, 0);
    t.p.RateIndex = 2;
    t.tick(true);
    EXPECT_EQ(t.p.RateIndex, 2) << "ticking changes nothing";
}

TEST(PrintReadyTerms, ListsAndLookUp)
{
    // The look-up compares the text down to its blanks: the flat-discount entry begins with a
    // space, and the same words without it give -1, the index used for typed terms.
    EXPECT_EQ(TermsIndexOf(QStringLiteral("Discount 2% in 10 days, Net 15 days")), 5);
    EXPECT_EQ(TermsIndexOf(QStringLiteral(" A Discount has been Applied")), FlatDiscountTerms);
    EXPECT_EQ(TermsIndexOf(QStringLiteral("A Discount has been Applied")), -1);
    EXPECT_EQ(TermsIndexOf(QStringLiteral("payment due in full upon receipt")), -1);
    EXPECT_EQ(DiscountRateList().size(), 8);
    // This entry has a decimal comma; the offered-discount test relies on it to check that "1,5"
    // is read as 1.5.
    EXPECT_EQ(DiscountRateList().at(6), QStringLiteral("1,5"));
    EXPECT_EQ(DiscountDaysList(), QStringList({"0", "10", "15", "20", "30"}));
    // The trailing blank after "Check # " and "Credit Card # " belongs to the entry, since a
    // number is typed behind it.
    EXPECT_EQ(PrepaidFormList(), QStringList({"Check # ", "Credit Card # ", "Cash"}));
}

// ---- The discount options ----------------------------------------------------------

TEST(PrintReadyDiscount, OptionsMoveTheTermsAndSayWhy)
{
    // termsBefore of -1 stands for terms typed by hand, and an empty message means that none may
    // be sent. apply, rate and days describe the controls after the click.
    struct Case {
        const char* name;
        int termsBefore;
        Choice option;
        int termsAfter;
        QString message;
        bool apply;
        int rate, days;
    };
    // A fresh panel has the box unticked, rate index 3 and days index 1. Entry 2 leaves them so,
    // unlike in the terms table, where the box was ticked first. Calculate over terms without an
    // offer moves to entry 4 and sets 1 and 1; over entry 7 it finds an offer and keeps 3 and 1.
    const std::vector<Case> cases = {
        {"no discount over discount terms", 5, Choice::None, 0,
         PrintReadyText::noDiscountOverDiscountTerms(), false, 0, 0},
        {"no discount over plain terms", 2, Choice::None, 2, {}, false, 3, 1},
        {"calculate over plain terms", 1, Choice::Calculate, 4,
         PrintReadyText::calculateOverPlainTerms(), true, 1, 1},
        {"calculate over typed terms", -1, Choice::Calculate, 4,
         PrintReadyText::calculateOverPlainTerms(), true, 1, 1},
        {"calculate over the flat-discount terms", 10, Choice::Calculate, 4,
         PrintReadyText::calculateOverPlainTerms(), true, 1, 1},
        {"calculate over discount terms", 7, Choice::Calculate, 7, {}, true, 3, 1},
        {"flat over flat terms says it again", 10, Choice::Flat, 10,
         PrintReadyText::flatDiscountChosen(), false, 3, 1},
        {"flat over discount terms", 4, Choice::Flat, 10, PrintReadyText::flatDiscountChosen(),
         true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel t;
        if (c.termsBefore >= 0) {
            // Runs the terms handler too, which for a discount entry already selects Calculate, so
            // the option is clicked from the state a user would have reached.
            t.terms(c.termsBefore);
        } else {
            t.p.TermsIndex = -1;
            t.doc.Terms = QStringLiteral("Net 45, thank you");
        }
        t.option(c.option);
        EXPECT_EQ(t.p.TermsIndex, c.termsAfter);
        if (c.termsAfter >= 0) {
            EXPECT_EQ(t.doc.Terms, TermsList().at(c.termsAfter));
        }
        // A list holding one empty string is not an empty list, so a case without a message needs
        // its own expected value.
        EXPECT_EQ(t.fx.Messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(t.p.ApplyDiscount, c.apply);
        EXPECT_EQ(t.p.RateIndex, c.rate);
        EXPECT_EQ(t.p.DaysIndex, c.days);
        EXPECT_EQ(t.p.FlatShown, c.option == Choice::Flat);
        EXPECT_EQ(t.p.CalculateShown, c.option == Choice::Calculate);
        // No case finalizes, so printing stays off and no discount amount is shown, whichever
        // option was clicked.
        EXPECT_FALSE(t.p.Ready.PrintEnabled);
        EXPECT_EQ(t.doc.TotalsText.Discount, zero());
    }
}

TEST(PrintReadyDiscount, MessagesAreFourLinesJoinedByCrLf)
{
    EXPECT_EQ(PrintReadyText::noDiscountOverDiscountTerms(),
              QStringLiteral("You have Selected No Discount but your\r\nInvoice Terms were set to "
                             "offer a Discount\r\nYour Invoice Terms have been reset to\r\nIn full "
                             "upon Receipt"));
    EXPECT_EQ(PrintReadyText::flatDiscountChosen().split(QStringLiteral("\r\n")).size(), 4);
    // The last line names the terms the option sets: 1 % in 10 days, in line with rate index 1 and
    // days index 1 in the cases above.
    EXPECT_EQ(PrintReadyText::calculateOverPlainTerms().split(QStringLiteral("\r\n")).last(),
              QStringLiteral("Discount 1% in 10 days, Net 15 days"));
}

TEST(PrintReadyDiscount, FlatOptionEmptiesTheBoxAndShowsTheGrandTotalWithoutTheOldDiscount)
{
    Panel t;
    t.option(Choice::Flat);
    EXPECT_TRUE(t.p.FlatDiscountText.isEmpty());
    EXPECT_EQ(t.fx.FocusOn, Focus::FlatDiscountBox);
    EXPECT_TRUE(t.doc.TotalsText.GrandTotal.isEmpty()) << "no grand total yet, none shown";
    // The amount is subtracted from the grand total when finalize works it out: 100 - 10 = 90.
    t.deduct("10");
    t.finalize();
    EXPECT_EQ(t.doc.GrandTotal, money("90"));
    // Choosing the option again gives the 10 back at once, 90 + 10 = 100 in amount and text,
    // without another finalize, and the deduction can be made anew.
    t.option(Choice::Flat);
    EXPECT_EQ(t.doc.FlatDiscount, Currency());
    EXPECT_EQ(t.doc.GrandTotal, money("100"));
    EXPECT_EQ(t.doc.TotalsText.GrandTotal, QStringLiteral("$100.00"));
    EXPECT_TRUE(t.p.Ready.DeductEnabled);
}

TEST(PrintReadyDiscount, LeavingTheFlatDiscountForAnotherOptionUndoesTheDeduction)
{
    // Calculate moves to a 1 % offer, yet the total comes back to 100 as it does for None, because
    // an offer is not subtracted.
    for (Choice other : {Choice::None, Choice::Calculate}) {
        SCOPED_TRACE(int(other));
        Panel t;
        t.option(Choice::Flat);
        t.deduct("$15.00");
        ASSERT_EQ(t.doc.FlatDiscount, money("15"));
        t.option(other);
        t.finalize();
        EXPECT_EQ(t.doc.FlatDiscount, Currency());
        EXPECT_EQ(t.p.FlatDiscountText, zero());
        EXPECT_EQ(t.doc.GrandTotal, money("100"));
    }
}

TEST(PrintReadyDiscount, OfferedDiscountIsWorkedOnTheSubTotalAndNeverDeducted)
{
    Panel t;
    t.doc.Lines = {line("$123.45", true)};
    t.terms(5);   // 2 %
    // Old text in the flat box must not act as a deduction; finalizing under Calculate puts the
    // box back to zero.
    t.p.FlatDiscountText = QStringLiteral("left over");
    t.finalize();
    // 2 % of 123.45 is 2.469. The amount keeps the third decimal, and the display text rounds it
    // to $2.47.
    EXPECT_EQ(t.doc.Discount, money("2.469"));
    EXPECT_EQ(t.doc.TotalsText.Discount, QStringLiteral("$2.47"));
    EXPECT_EQ(t.p.FlatDiscountText, zero());
    EXPECT_EQ(t.doc.GrandTotal, money("130.857")) << "123.45 + 7.407 tax";

    t.p.RateIndex = 6;   // "1,5" from the list counts as 1.5 %
    t.p.RateText = DiscountRateList().at(6);
    t.finalize();
    EXPECT_EQ(t.doc.Discount, OfferedDiscount(t.doc.Total, QStringLiteral("1.5")));
    // Reading that stopped at the comma would give 1 %, which is 1.2345, instead of 1.5 %, about
    // 1.85.
    EXPECT_NE(t.doc.Discount, OfferedDiscount(t.doc.Total, QStringLiteral("1")));

    // Calculate is still chosen but nothing is offered, so finalize writes a zero into the
    // discount box instead of leaving the old figure.
    t.tick(false);
    t.finalize();
    EXPECT_EQ(t.doc.Discount, Currency());
    EXPECT_EQ(t.doc.TotalsText.Discount, zero());

    // Without "Calculate Discount" the discount box keeps what it shows.
    t.option(Choice::None);
    t.doc.TotalsText.Discount = QStringLiteral("kept");
    t.finalize();
    EXPECT_EQ(t.doc.TotalsText.Discount, QStringLiteral("kept"));
}

// ---- "Deduct Discount" -------------------------------------------------------------

TEST(PrintReadyDiscount, DeductionMustStayBelowTheInvoiceAmount)
{
    struct Case {
        const char* flat;
        // Shipping is added to the $100.00 line and so moves the limit: with 10 the invoice amount
        // is 110.
        const char* ship;
        bool accepted;
    };
    // The limit itself is refused: 100.00 against 100, $110.00 against 110. Decimals beyond the
    // cent count, so $99.9999 passes. Texts that give no positive amount, such as "", "." and
    // "-5", end in the same refusal as a discount that is too high.
    const std::vector<Case> cases = {
        {"100.00", "0", false},   {"$100.01", "0", false}, {"99.99", "0", true},
        {"$99.9999", "0", true},  {"99.99", "10", true},   {"$110.00", "10", false},
        {"", "0", false},         {".", "0", false},        {"-5", "0", false},
        {"abc", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flat);
        Panel t;   // one tax-free line of $100.00
        t.option(Choice::Flat);
        t.terms(10);
        // Ticked by hand, since neither the flat option nor entry 10 does it; an accepted
        // deduction then has to untick the box and reset the rate.
        t.p.ApplyDiscount = true;
        t.doc.Ship = money(c.ship);
        t.deduct(c.flat);
        if (c.accepted) {
            EXPECT_EQ(t.doc.FlatDiscount, money(c.flat));
            EXPECT_EQ(t.doc.TotalsText.Discount, formatCurrency(money(c.flat)));
            EXPECT_FALSE(t.p.Ready.DeductEnabled);
            EXPECT_FALSE(t.p.ApplyDiscount);
            EXPECT_EQ(t.p.RateText, QStringLiteral("0.0"));
            EXPECT_FALSE(t.fx.Beep);
            EXPECT_TRUE(t.fx.Messages.isEmpty());
        } else {
            // After a refusal nothing of the typed amount remains, and the button stays usable so
            // that the user can try again in the focused box.
            EXPECT_TRUE(t.fx.Beep);
            EXPECT_EQ(t.fx.Messages, QStringList{PrintReadyText::discountExceedsInvoice()});
            EXPECT_EQ(t.doc.FlatDiscount, Currency());
            EXPECT_EQ(t.p.FlatDiscountText, zero());
            EXPECT_EQ(t.fx.FocusOn, Focus::FlatDiscountBox);
            EXPECT_TRUE(t.p.Ready.DeductEnabled);
        }
    }
}

TEST(PrintReadyDiscount, DeductionWeighsTheTaxesWorkedOutAfresh)
{
    Panel t;
    t.doc.Lines = {line("$100.00", true)};   // $6.00 tax, not yet worked out
    t.option(Choice::Flat);
    // With tax the limit is 106, so 105.99 passes. Against the 100 worked out in the constructor
    // it would be refused, so deductDiscount has to total the new line before it compares.
    t.deduct("105.99");
    EXPECT_EQ(t.doc.Tax, money("6"));
    EXPECT_EQ(t.doc.FlatDiscount, money("105.99"));
}

TEST(PrintReadyDiscount, LeavingTheFlatBoxFormatsANumberOnly)
{
    PrintReadyPanel p;
    // No document is passed in: leaving the box formats its text and leads on to the button, but
    // deducts nothing.
    p.FlatDiscountText = QStringLiteral("12.5");
    EXPECT_EQ(p.flatDiscountLeft().FocusOn, Focus::DeductButton);
    EXPECT_EQ(p.FlatDiscountText, QStringLiteral("$12.50"));
    // Text that is not a number as a whole stays as typed, even though it begins with one.
    p.FlatDiscountText = QStringLiteral("12.5x");
    const PrintReadyPanel::Effects fx = p.flatDiscountLeft();
    EXPECT_EQ(fx.FocusOn, Focus::Unchanged);
    EXPECT_TRUE(fx.Messages.isEmpty());
    EXPECT_EQ(p.FlatDiscountText, QStringLiteral("12.5x"));
}

// ---- "Continue..........." ---------------------------------------------------------

TEST(PrintReadyContinue, ComingBackLeavesNoDiscountThatIsNotGiven)
{
    Panel t;
    t.option(Choice::Flat);
    t.deduct("5");
    ASSERT_EQ(t.doc.TotalsText.Discount, QStringLiteral("$5.00"));
    // The $5.00 was really deducted, so coming back starts over with entry 0 and "No Discount".
    // Amount, texts and option are reset together; otherwise the panel could show a discount that
    // the document no longer holds.
    t.fx = t.p.continueToPanel(t.doc);
    EXPECT_EQ(t.doc.FlatDiscount, Currency());
    EXPECT_EQ(t.p.FlatDiscountText, zero());
    EXPECT_EQ(t.doc.TotalsText.Discount, zero());
    EXPECT_EQ(t.p.TermsIndex, 0);
    EXPECT_EQ(t.doc.Terms, TermsList().at(0));
    EXPECT_EQ(t.p.Choice, Choice::None);
    EXPECT_FALSE(t.p.FlatShown);
    EXPECT_TRUE(t.p.Ready.DeductEnabled);
    EXPECT_TRUE(t.fx.Messages.isEmpty());

    // An offered discount and typed terms stay as they are.
    Panel o;
    // Entry 4 offers 1 % of 100, the $1.00 that has to survive. Index -1 marks the terms as typed,
    // and they must not be replaced by a list entry.
    o.terms(4);
    o.finalize();
    o.p.TermsIndex = -1;
    o.doc.Terms = QStringLiteral("Net 45");
    o.p.continueToPanel(o.doc);
    EXPECT_EQ(o.doc.TotalsText.Discount, QStringLiteral("$1.00"));
    EXPECT_EQ(o.doc.Terms, QStringLiteral("Net 45"));
    EXPECT_EQ(o.p.Choice, Choice::Calculate);
}

TEST(PrintReadyContinue, PaperCaption)
{
    EXPECT_EQ(PrintReadyPanel::paperCaption(true), QStringLiteral("Insert Perforated Response Paper"));
    EXPECT_EQ(PrintReadyPanel::paperCaption(false), QStringLiteral("Insert Standard Paper"));
}

// ---- Charges -----------------------------------------------------------------------

TEST(PrintReadyCharges, EnteringZeroesTheChargeAndLeavingSetsIt)
{
    Panel t;
    t.typeCharge(Charge::Ship, "12.5");
    EXPECT_EQ(t.doc.Ship, money("12.5"));
    EXPECT_EQ(t.doc.TotalsText.Ship, QStringLiteral("$12.50"));
    EXPECT_EQ(t.fx.FocusOn, Focus::Unchanged);
    // A dollar sign in the typed text is accepted. Unlike shipping, leaving this box sends the
    // focus on to the finalize button.
    t.typeCharge(Charge::Misc, "$3");
    EXPECT_EQ(t.doc.Misc, money("3"));
    EXPECT_EQ(t.doc.TotalsText.Misc, QStringLiteral("$3.00"));
    EXPECT_EQ(t.fx.FocusOn, Focus::FinalizeButton);

    // Not money: a beep, the box emptied and focused again, the charge left at zero.
    for (Charge c : {Charge::Ship, Charge::Misc}) {
        // The charges were 12.5 and 3 before, so the zero amount shows that a bad text does not
        // bring the former charge back.
        t.typeCharge(c, "ten");
        EXPECT_TRUE(t.fx.Beep);
        EXPECT_TRUE(ChargeText(t.doc, c).isEmpty());
        EXPECT_EQ(t.fx.FocusOn, c == Charge::Ship ? Focus::ShipBox : Focus::MiscBox);
        EXPECT_EQ(ChargeAmount(t.doc, c), Currency());
    }
    // The text is compared, not its value: "0" is zero as well but is not the formatted zero.
    EXPECT_TRUE(PrintReadyPanel::showsCurrencyZero(QStringLiteral("$0.00")));
    EXPECT_FALSE(PrintReadyPanel::showsCurrencyZero(QStringLiteral("0")));
}

TEST(PrintReadyCharges, ClearTotalsZeroesEverything)
{
    Panel t;
    // These steps leave something to clear: two charges, a deduction and, from finalize, a grand
    // total of 100 + 5 + 2 - 3 = 104 with printing allowed.
    t.typeCharge(Charge::Ship, "5");
    t.typeCharge(Charge::Misc, "2");
    t.option(Choice::Flat);
    t.deduct("3");
    t.finalize();
    t.p.clearTotals(t.doc);
    for (Currency amount : {t.doc.Total, t.doc.TaxableTotal, t.doc.Tax, t.doc.Tax2, t.doc.Ship,
                            t.doc.Misc, t.doc.Discount, t.doc.FlatDiscount, t.doc.GrandTotal})
        EXPECT_EQ(amount, Currency());
    // Amounts and display texts are stored separately, so both sides are checked; clearing one
    // would not clear the other.
    const InvoiceTotalsText& s = t.doc.TotalsText;
    for (const QString& text : {s.Total, s.Tax, s.Tax2, s.GrandTotal, s.Ship, s.Misc, s.Discount,
                                t.p.FlatDiscountText})
        EXPECT_EQ(text, zero());
    EXPECT_FALSE(t.p.Ready.PrintEnabled);
}

// ---- When "&Print Invoice" may be pressed ------------------------------------------

struct Step {
    const char* what;
    std::function<void(Panel&)> act;
    // State expected after act has run: printing allowed, deduct button usable, prepaid panel
    // shown.
    bool print, deduct, prepaid;
};

// Runs the steps on one panel, so each starts from the state its predecessor left and their order
// is part of the test. prepaid marks the document before the first step, because finalize decides
// by it whether to show the prepaid panel. The nested traces name sequence and step in a failure.
void play(const char* name, const std::vector<Step>& steps, bool prepaid = false)
{
    SCOPED_TRACE(name);
    Panel t;
    t.doc.Prepaid = prepaid;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(t);
        EXPECT_EQ(t.p.Ready.PrintEnabled, s.print);
        EXPECT_EQ(t.p.Ready.DeductEnabled, s.deduct);
        EXPECT_EQ(t.p.Ready.PrepaidShown, s.prepaid);
    }
}

const auto finalize = [](Panel& t) { t.finalize(); };
// The step runs later, so it captures copies of c and text. text is a bare pointer and has to
// refer to something lasting, such as a string literal.
const auto enterLeave = [](Charge c, const char* text) {
    return [c, text](Panel& t) { t.typeCharge(c, text); };
};

TEST(PrintReadiness, SequencesOfActions)
{
    // Visiting a charge box costs the permission to print when money is involved: zero left at
    // zero keeps it, while 0 to 7.50 and 7.50 to empty both need a new finalize.
    play("charges",
         {
             {"opened", [](Panel&) {}, false, true, false},
             {"finalize", finalize, true, true, false},
             {"enter and leave the additional charge at zero", enterLeave(Charge::Misc, "$0.00"),
              true, true, false},
             {"enter and leave shipping empty while it is zero", enterLeave(Charge::Ship, ""),
              true, true, false},
             {"shipping typed", enterLeave(Charge::Ship, "7.50"), false, true, false},
             {"finalize", finalize, true, true, false},
             {"enter shipping that was charged, leave it empty", enterLeave(Charge::Ship, ""),
              false, true, false},
             {"finalize", finalize, true, true, false},
             {"additional charge typed", enterLeave(Charge::Misc, "2"), false, true, false},
             {"finalize", finalize, true, true, false},
             {"enter the charged additional box, leave it at zero",
              enterLeave(Charge::Misc, "$0.00"), false, true, false},
             {"finalize", finalize, true, true, false},
             {"reset shipping", [](Panel& t) { t.fx = t.p.resetCharge(t.doc, Charge::Ship); },
              false, true, false},
             {"finalize", finalize, true, true, false},
             {"reset additional charge",
              [](Panel& t) { t.fx = t.p.resetCharge(t.doc, Charge::Misc); }, false, true, false},
         });
    // The deduct button goes off with the deduction and stays off through finalize, Calculate and
    // "No Discount" until continueToPanel enables it. The refused 500 is above the invoice's 100
    // and leaves it on. Entry 7 keeps printing allowed because Calculate is already chosen, so no
    // option is clicked.
    play("discounts",
         {
             {"finalize", finalize, true, true, false},
             {"flat discount", [](Panel& t) { t.option(Choice::Flat); }, false, true, false},
             {"finalize before deducting", finalize, true, true, false},
             {"deduct", [](Panel& t) { t.deduct("10"); }, false, false, false},
             {"finalize", finalize, true, false, false},
             {"calculate discount", [](Panel& t) { t.option(Choice::Calculate); }, false, false,
              false},
             {"finalize", finalize, true, false, false},
             {"discount terms", [](Panel& t) { t.terms(7); }, true, false, false},
             {"no discount", [](Panel& t) { t.option(Choice::None); }, false, false, false},
             {"continue again", [](Panel& t) { t.p.continueToPanel(t.doc); }, false, true, false},
             {"flat discount", [](Panel& t) { t.option(Choice::Flat); }, false, true, false},
             {"refused deduction", [](Panel& t) { t.deduct("500"); }, false, true, false},
             {"finalize", finalize, true, true, false},
             {"redo", [](Panel& t) { t.p.clearTotals(t.doc); }, false, true, false},
             {"window shown again", [](Panel& t) { t.p.windowActivated(); }, false, true, false},
         });
    // Changed shipping leaves the prepaid panel shown, but prepaidAccepted returns false until the
    // next finalize. Cancelling with No hides the panel and keeps the document prepaid, so
    // finalize shows it again; Yes ends that too.
    play("prepaid",
         {
             {"finalize", finalize, true, true, true},
             {"shipping changed", enterLeave(Charge::Ship, "4"), false, true, true},
             {"accept cannot print",
              [](Panel& t) { EXPECT_FALSE(t.p.prepaidAccepted(t.fx)); }, false, true, true},
             {"finalize", finalize, true, true, true},
             {"accept prints", [](Panel& t) { EXPECT_TRUE(t.p.prepaidAccepted(t.fx)); }, true,
              true, true},
             {"cancel, No", [](Panel& t) { t.p.prepaidCancelled(t.doc, false); }, true, true,
              false},
             {"finalize shows it again", finalize, true, true, true},
             {"cancel, Yes", [](Panel& t) { t.p.prepaidCancelled(t.doc, true); }, true, true,
              false},
             {"finalize no longer shows it", finalize, true, true, false},
         },
         true);
}

TEST(PrintReadiness, FinalizingAPrepaidInvoiceOffersItsGrandTotal)
{
    Panel t;
    t.doc.Prepaid = true;
    t.doc.PaymentForm = QStringLiteral("Cash");
    t.typeCharge(Charge::Ship, "5");
    // 100 plus 5 shipping gives the $105.00 offered. The payment form chosen earlier is emptied
    // and gets the focus, so it has to be picked again.
    t.finalize();
    EXPECT_EQ(t.doc.PrepaidAmount, QStringLiteral("$105.00"));
    EXPECT_TRUE(t.doc.PaymentForm.isEmpty());
    EXPECT_EQ(t.fx.FocusOn, Focus::PrepaidForm);
    PrintReadyPanel::Effects fx;
    // Switched off by hand to reach the refusal, which points the focus at finalize, the step that
    // allows printing again.
    t.p.Ready.PrintEnabled = false;
    EXPECT_FALSE(t.p.prepaidAccepted(fx));
    EXPECT_EQ(fx.FocusOn, Focus::FinalizeButton);

    // Entry 0, "Check # ", wants a number behind it, so the focus goes to the form box and the
    // hint appears; entry 2, "Cash", wants none.
    EXPECT_EQ(t.p.paymentFormChosen(0).FocusOn, Focus::PrepaidForm);
    EXPECT_TRUE(t.p.PrepaidHintShown);
    EXPECT_EQ(t.p.paymentFormChosen(2).FocusOn, Focus::Unchanged);
    EXPECT_FALSE(t.p.PrepaidHintShown);
}

} // namespace
} // namespace orvane
