/*
 * Works out what each event of the print-ready panel does to the discount controls, the invoice
 * document and the right to print, and returns the beep, messages and focus for the window to
 * carry out. The discount option and the terms drive each other: runDiscountOption selects terms,
 * runTerms selects an option, and selectTerms and selectChoice end the exchange once the value is
 * already set. Ready is told of the events that bear on printing, and finalize is the one that
 * enables it.
 */
#include "invoice/PrintReadyPanel.h"

#include "platform/values/NumberText.h"
#include "platform/values/TypedNumber.h"

namespace orvane {

using Event = PrintReadiness::Event;

namespace {

QString lines(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* part : parts)
        list << QString::fromLatin1(part);
    return list.join(QStringLiteral("\r\n"));
}

} // namespace

namespace PrintReadyText {
QString noDiscountOverDiscountTerms()
{
    return lines({"You have Selected No Discount but your", "Invoice Terms were set to offer a Discount",
                  "Your Invoice Terms have been reset to", "In full upon Receipt"});
}
QString flatDiscountChosen()
{
    return lines({"You have Selected to Enter a Discount", "Your Invoice Terms have been reset to",
                  "A Discount has been Applied", "You may wish to replace this setting"});
}
QString calculateOverPlainTerms()
{
    return lines({"You have Selected to Calculate a Discount but your",
                  "Invoice Terms were set to no Discount", "Your Invoice Terms have been reset to",
                  "Discount 1% in 10 days, Net 15 days"});
}
QString discountExceedsInvoice() { return QStringLiteral("Your discount exceeds the Invoice Amount"); }
QString cancelPrepaidQuestion() { return QStringLiteral("Click YES to Cancel Prepaid Posting"); }
QString cancelPrepaidTitle() { return QStringLiteral("Cancel PrePaid"); }
} // namespace PrintReadyText

// Compares the text, not the value, so a zero typed in another form does not count.
bool PrintReadyPanel::showsCurrencyZero(const QString& text) { return text == CurrencyZeroText(); }

QString PrintReadyPanel::paperCaption(bool remittanceSlip)
{
    return remittanceSlip ? QStringLiteral("Insert Perforated Response Paper")
                          : QStringLiteral("Insert Standard Paper");
}

void PrintReadyPanel::windowActivated() { Ready.handle(Event::WindowActivated); }

void PrintReadyPanel::resetFlatDiscount(InvoiceDocument& doc)
{
    FlatDiscountText = CurrencyZeroText();
    doc.FlatDiscount = Currency();
}

void PrintReadyPanel::hideDiscountPanels() { FlatShown = CalculateShown = false; }

PrintReadyPanel::Effects PrintReadyPanel::continueToPanel(InvoiceDocument& doc)
{
    Effects fx;
    resetFlatDiscount(doc);
    Ready.handle(Event::PanelOpened);
    // The flat discount is gone: neither its amount nor its terms may stay on the invoice.
    if (Choice == DiscountChoice::Flat) {
        doc.Discount = Currency();
        doc.TotalsText.Discount = CurrencyZeroText();
    }
    // selectTerms goes on to runTerms, so whatever the table holds for entry 0 reaches the option
    // and the check box too.
    if (TermsIndex == FlatDiscountTerms)
        selectTerms(doc, 0, fx);
    return fx;
}

// With an option other than Calculate the discount and its text stay as they are. With Calculate
// both are zeroed first, so an unticked check box removes a discount left by an earlier finalize.
void PrintReadyPanel::calcOfferedDiscount(InvoiceDocument& doc)
{
    if (Choice != DiscountChoice::Calculate)
        return;
    doc.Discount = Currency();
    doc.TotalsText.Discount = CurrencyZeroText();
    if (ApplyDiscount) {
        doc.Discount = OfferedDiscount(doc.Total, RateText);
        doc.TotalsText.Discount = formatCurrency(doc.Discount);
        FlatDiscountText = CurrencyZeroText();
    }
}

PrintReadyPanel::Effects PrintReadyPanel::finalize(InvoiceDocument& doc, const LiveTaxSettings& taxes)
{
    Effects fx;
    // CalcTotals has to come first, because the offered discount is worked out from doc.Total.
    CalcTotals(doc, taxes);
    calcOfferedDiscount(doc);
    ShowGrandTotal(doc);
    Ready.handle(doc.Prepaid ? Event::FinalizedPrepaid : Event::Finalized);
    if (doc.Prepaid) {
        // Taken after ShowGrandTotal, so the prepaid amount is the grand total text of this
        // finalize. The payment form is emptied and has to be chosen again each time.
        doc.PrepaidAmount = doc.TotalsText.GrandTotal;
        doc.PaymentForm.clear();
        fx.FocusOn = Focus::PrepaidForm;
    }
    return fx;
}

PrintReadyPanel::Effects PrintReadyPanel::discountOptionClicked(InvoiceDocument& doc)
{
    Effects fx;
    runDiscountOption(doc, fx);
    return fx;
}

PrintReadyPanel::Effects PrintReadyPanel::termsClicked(InvoiceDocument& doc)
{
    Effects fx;
    runTerms(doc, fx);
    return fx;
}

// Choice must already hold the new option. The discount is zeroed before the option's own case
// runs, and printing is withdrawn even when the option clicked was the current one.
void PrintReadyPanel::runDiscountOption(InvoiceDocument& doc, Effects& fx)
{
    hideDiscountPanels();
    Ready.handle(Event::DiscountOptionClicked);
    doc.TotalsText.Discount = CurrencyZeroText();
    doc.Discount = Currency();
    switch (Choice) {
    case DiscountChoice::None:
    case DiscountChoice::Calculate:
        // A deducted flat discount goes with the choice of another option, so that nothing
        // is subtracted that the invoice does not show.
        if (!doc.FlatDiscount.isZero()) {
            resetFlatDiscount(doc);
        }
        break;
    case DiscountChoice::Flat:
        break;
    }
    switch (Choice) {
    case DiscountChoice::None:
        // When the choice came from the terms list, TermsIndex already holds the entry picked, so
        // terms and message change only if that entry is a discount one.
        if (TermsIndex >= FirstDiscountTerms) {
            selectTerms(doc, 0, fx);
            fx.Messages << PrintReadyText::noDiscountOverDiscountTerms();
        }
        break;
    case DiscountChoice::Flat:
        FlatShown = true;
        doc.FlatDiscount = Currency();
        FlatDiscountText.clear();
        fx.FocusOn = Focus::FlatDiscountBox;
        // A grand total above zero is shown again now that the discounts are zeroed; at zero there
        // is nothing to refresh.
        if (doc.GrandTotal > Currency())
            ShowGrandTotal(doc);
        // An accepted deduction turned "Deduct Discount" off; choosing the flat option turns it on
        // again.
        Ready.handle(Event::FlatDiscountChosen);
        selectTerms(doc, FlatDiscountTerms, fx);
        fx.Messages << PrintReadyText::flatDiscountChosen();
        break;
    case DiscountChoice::Calculate:
        // Terms that already offer a calculated discount are kept. Typed terms (-1) fall below the
        // first discount entry and are replaced like plain ones.
        if (TermsIndex < FirstDiscountTerms || TermsIndex == FlatDiscountTerms) {
            selectTerms(doc, FirstDiscountTerms, fx);
            fx.Messages << PrintReadyText::calculateOverPlainTerms();
        }
        CalculateShown = true;
        break;
    }
}

void PrintReadyPanel::runTerms(InvoiceDocument& doc, Effects& fx)
{
    // An index without a row in the table leaves the option, check box, rate and days alone.
    const std::optional<TermsDiscount> row = TermsTable(TermsIndex);
    if (!row)
        return;
    if (row->Choice == DiscountChoice::None) {
        setApply(false);
        selectChoice(doc, DiscountChoice::None, fx);
        return;
    }
    // Rate and days are written last, because setApply(false) on a ticked box sets both to entry 0
    // and would overwrite the row's values.
    selectChoice(doc, row->Choice, fx);
    setApply(row->Apply);
    setRateIndex(row->RateIndex);
    DaysIndex = row->DaysIndex;
}

// Unticking the box puts rate and days back to their first entries; ticking it leaves both as they
// are.
void PrintReadyPanel::applyDiscountClicked()
{
    if (!ApplyDiscount) {
        setRateIndex(0);
        DaysIndex = 0;
    }
}

void PrintReadyPanel::selectChoice(InvoiceDocument& doc, DiscountChoice choice, Effects& fx)
{
    if (Choice == choice)
        return;
    // Stored before the option runs, since runDiscountOption switches on Choice and a nested call
    // for the same option must stop above.
    Choice = choice;
    runDiscountOption(doc, fx);
}

void PrintReadyPanel::selectTerms(InvoiceDocument& doc, int index, Effects& fx)
{
    if (TermsIndex == index)
        return;
    // Stored before runTerms, because the option it selects looks at TermsIndex to decide whether
    // the terms must change.
    TermsIndex = index;
    doc.Terms = TermsList().at(index);
    runTerms(doc, fx);
}

// Acts as a click only when the state changes: with the box already unticked, a DaysIndex of 1
// survives setApply(false).
void PrintReadyPanel::setApply(bool apply)
{
    if (ApplyDiscount == apply)
        return;
    ApplyDiscount = apply;
    applyDiscountClicked();
}

// Keeps index and text in step. The index must name an entry of the rate list, so the -1 of a
// typed rate cannot be passed.
void PrintReadyPanel::setRateIndex(int index)
{
    RateIndex = index;
    RateText = DiscountRateList().at(index);
}

PrintReadyPanel::Effects PrintReadyPanel::deductDiscount(InvoiceDocument& doc,
                                                         const LiveTaxSettings& taxes)
{
    Effects fx;
    CalcTotals(doc, taxes);
    // An empty box, a lone "." or a negative amount is no discount: refused like one
    // that is too large.
    const std::optional<Currency> amount = parseTypedAmount(FlatDiscountText);
    // The limit is taken after CalcTotals and must not be reached: with charges of 100.00, a
    // discount of 99.99 is accepted and 100.00 refused. Zero is accepted while there are charges.
    if (amount && *amount >= Currency() && *amount < ChargesBeforeDiscount(doc)) {
        doc.FlatDiscount = *amount;
        doc.TotalsText.Discount = formatCurrency(doc.FlatDiscount);
        Ready.handle(Event::FlatDiscountDeducted);
        setApply(false);
        return fx;
    }
    fx.Beep = true;
    fx.Messages << PrintReadyText::discountExceedsInvoice();
    // A refusal also drops a flat discount deducted earlier.
    resetFlatDiscount(doc);
    Ready.handle(Event::FlatDiscountRefused);
    fx.FocusOn = Focus::FlatDiscountBox;
    return fx;
}

PrintReadyPanel::Effects PrintReadyPanel::flatDiscountLeft()
{
    Effects fx;
    // A text that is no amount is left in the box without complaint; deductDiscount refuses it
    // later.
    if (const std::optional<Currency> amount = parseTypedAmount(FlatDiscountText)) {
        FlatDiscountText = formatCurrency(*amount);
        fx.FocusOn = Focus::DeductButton;
    }
    return fx;
}

void PrintReadyPanel::chargeEntered(InvoiceDocument& doc, Charge charge)
{
    // Entering the box zeroes its charge; a charge that was there has then changed.
    const bool changed = !ChargeAmount(doc, charge).isZero();
    ResetCharge(doc, charge);
    if (changed)
        Ready.handle(Event::ChargeChanged);
}

PrintReadyPanel::Effects PrintReadyPanel::chargeLeft(InvoiceDocument& doc, Charge charge)
{
    Effects fx;
    // A reference into the document, so clearing or reformatting the text changes the invoice's
    // own copy.
    QString& text = ChargeText(doc, charge);
    // A currency zero left in the Misc box counts as untouched: printing stays as it was and the
    // focus is not pulled to the finalize button. In the shipping box it is read as an amount.
    if (text.isEmpty() || (charge == Charge::Misc && showsCurrencyZero(text)))
        return fx;
    // The check of FormatCurrencyBox: a text that is no amount as typed, grouping
    // separators out of place included ("19,99"), is refused.
    const std::optional<Currency> amount = parseTypedAmount(text);
    // The amount needs no reset here: chargeEntered zeroed it and reported the change when the
    // focus came in.
    if (!amount) {
        fx.Beep = true;
        text.clear();
        fx.FocusOn = charge == Charge::Ship ? Focus::ShipBox : Focus::MiscBox;
        return fx;
    }
    ChargeAmount(doc, charge) = *amount;
    text = formatCurrency(*amount);
    Ready.handle(Event::ChargeChanged);
    if (charge == Charge::Misc)
        fx.FocusOn = Focus::FinalizeButton;
    return fx;
}

// Unlike chargeEntered, this withdraws printing even when the charge was already zero.
PrintReadyPanel::Effects PrintReadyPanel::resetCharge(InvoiceDocument& doc, Charge charge)
{
    Effects fx;
    ResetCharge(doc, charge);
    Ready.handle(Event::ChargeChanged);
    fx.FocusOn = Focus::FinalizeButton;
    return fx;
}

// Clears amounts and their texts only; the discount option, terms, rate and days stay selected.
void PrintReadyPanel::clearTotals(InvoiceDocument& doc)
{
    ResetTotals(doc);
    ResetCharge(doc, Charge::Misc);
    ResetCharge(doc, Charge::Ship);
    doc.Discount = Currency();
    doc.TotalsText.Discount = CurrencyZeroText();
    resetFlatDiscount(doc);
    Ready.handle(Event::TotalsCleared);
}

PrintReadyPanel::Effects PrintReadyPanel::paymentFormChosen(int index)
{
    Effects fx;
    // Index 2 is the one choice that hides the hint and leaves the focus where it is.
    PrepaidHintShown = index != 2;
    if (PrepaidHintShown)
        fx.FocusOn = Focus::PrepaidForm;
    return fx;
}

bool PrintReadyPanel::prepaidAccepted(Effects& effects) const
{
    if (Ready.acceptEnabled())
        return true;
    effects.FocusOn = Focus::FinalizeButton;
    return false;
}

// The prepaid panel closes with either answer. After a No the invoice is still prepaid, so the
// next finalize shows the panel again.
void PrintReadyPanel::prepaidCancelled(InvoiceDocument& doc, bool yes)
{
    Ready.handle(Event::PrepaidCancelled);
    if (yes)
        doc.Prepaid = false;
}

} // namespace orvane
