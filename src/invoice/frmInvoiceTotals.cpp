// The print-ready panel of the invoice window: totals, taxes, discounts, terms, the charge
// boxes, the prepaid panel and the two default files. The arithmetic and the rules are
// PrintReadyPanel's; each event procedure here reads the panel's controls and the invoice,
// runs the panel's member for the event and shows what came of it.
#include "invoice/frmInvoice.h"

#include "invoice/InvoiceTerms.h"
#include "invoice/InvoiceTotals.h"
#include "platform/host/Host.h"
#include "printing/InvoicePrinting.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/KeyFilters.h"
#include "shell/Program.h"

#include <QPalette>
#include <vector>

namespace orvane {

using Focus = PrintReadyPanel::Focus;

namespace {

// Background of a charge box while the focus is in it. chargeGotFocus sets it and chargeLostFocus
// takes it away.
const QColor kEnteredCharge(64, 64, 64);

// Holds the Click handlers of controls while code sets them: the panel's member has
// already done what their clicks would set off.
class HeldClicks {
public:
    // Takes controls of different types, as long as each has a Click of type
    // std::function<void()>. The controls must outlive this object, because it keeps the addresses
    // of their Click members.
    template <class... C>
    explicit HeldClicks(C&... controls)
    {
        (hold(controls.Click), ...);
    }
    // Runs at the end of the block even when a setter throws, so the controls do not stay without
    // their handlers.
    ~HeldClicks()
    {
        for (auto& [slot, saved] : m_held)
            *slot = std::move(saved);
    }
    // A copy would put the handlers back at the end of its own life, perhaps while the first
    // object should still be holding them.
    HeldClicks(const HeldClicks&) = delete;
    HeldClicks& operator=(const HeldClicks&) = delete;

private:
    void hold(std::function<void()>& click)
    {
        m_held.emplace_back(&click, std::move(click));
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly. A
        // control that had no handler goes through the same steps and gets its empty one back.
        click = nullptr;
    }
    // The address of a control's Click, paired with the handler taken out of it.
    std::vector<std::pair<std::function<void()>*, std::function<void()>>> m_held;
};

} // namespace

// ---- Reading and showing the panel --------------------------------------------------------

LiveTaxSettings frmInvoice::liveTaxes()
{
    // The rates come from the controls of the setup window as they stand at this moment, not from
    // the invoice, so a change made there counts at the next calculation.
    frmSetup& setup = program().frmSetup();
    return {setup.cboRate1().Text(), setup.cboRate2().Text(), setup.ckApplyGraduated().Value(),
            setup.txtGradulated()(0).Text(), setup.txtGradulated()(1).Text()};
}

// Takes the snapshot an event works on. Everything in it is read from the controls except Ready,
// which is copied from m_ready; writePanel carries the changed snapshot back.
PrintReadyPanel frmInvoice::readPanel()
{
    PrintReadyPanel p;
    // Option 0 and no option at all both read as None. writePanel turns the choice back into an
    // option index by its number, so the order of DiscountChoice must match the order of the
    // options.
    p.Choice = optDiscount()(1).Value()   ? DiscountChoice::Flat
               : optDiscount()(2).Value() ? DiscountChoice::Calculate
                                          : DiscountChoice::None;
    p.ApplyDiscount = ckDiscount().Value() == 1;
    p.RateIndex = cboDiscount().ListIndex();
    p.RateText = cboDiscount().Text();
    p.DaysIndex = cboDays().ListIndex();
    p.TermsIndex = cboTerms().ListIndex();
    p.FlatDiscountText = txtFlatDiscount().Text();
    p.FlatShown = fraFlat().Visible();
    p.CalculateShown = fraDiscount().Visible();
    p.PrepaidHintShown = Label2()(88).Visible();
    p.Ready = m_ready;
    return p;
}

// Brings the form's own amount members and the boxes to the same document, so that the numbers and
// the texts on the screen do not drift apart. The texts are already formatted in the document;
// nothing is calculated here.
void frmInvoice::showAmounts(const InvoiceDocument& doc)
{
    Total = doc.Total;
    TaxableTotal = doc.TaxableTotal;
    Tax = doc.Tax;
    Tax2 = doc.Tax2;
    Ship = doc.Ship;
    Misc = doc.Misc;
    Discount = doc.Discount;
    FlatDiscount = doc.FlatDiscount;
    GrandTotal = doc.GrandTotal;
    const std::pair<TextBox*, const QString*> boxes[] = {
        {&txtTotal(), &doc.TotalsText.Total},     {&txtTax(), &doc.TotalsText.Tax},
        {&txtTax2(), &doc.TotalsText.Tax2},       {&txtGrandTotal(), &doc.TotalsText.GrandTotal},
        {&txtShip(), &doc.TotalsText.Ship},       {&txtMisc(), &doc.TotalsText.Misc},
        {&txtDiscount(), &doc.TotalsText.Discount}, {&txtPrepaid(), &doc.PrepaidAmount},
    };
    // A box is only written when its text changes, so that the caret of a box being typed
    // in stays where it is.
    for (const auto& [box, text] : boxes) {
        if (box->Text() != *text)
            box->setText(*text);
    }
}

// Puts the result of an event back on the screen. Of the document it shows the amounts, the
// prepaid mark and the payment form; a change to the invoice lines would not show through here.
void frmInvoice::writePanel(const PrintReadyPanel& p, const InvoiceDocument& doc)
{
    // First, so that a leaving rule set off by hiding a frame below finds the new state.
    m_ready = p.Ready;
    {
        // Without this, setting the option or a list below would start runPanelEvent again from a
        // half-written panel.
        HeldClicks held(optDiscount()(0), optDiscount()(1), optDiscount()(2), ckDiscount(),
                        cboDiscount(), cboDays(), cboTerms(), ckPrepaid(), cboPrepaid());
        optDiscount()(int(p.Choice)).setValue(true);
        ckDiscount().setValue(p.ApplyDiscount ? 1 : 0);
        // A list is only set when its entry changed, so that a typed rate, days or terms
        // text stays as typed.
        if (cboDiscount().ListIndex() != p.RateIndex)
            cboDiscount().setListIndex(p.RateIndex);
        if (cboDays().ListIndex() != p.DaysIndex)
            cboDays().setListIndex(p.DaysIndex);
        if (cboTerms().ListIndex() != p.TermsIndex)
            cboTerms().setListIndex(p.TermsIndex);
        ckPrepaid().setValue(doc.Prepaid ? 1 : 0);
        // The payment form is handled as text, so one that is not in the list can be shown as
        // well.
        if (cboPrepaid().Text() != doc.PaymentForm)
            cboPrepaid().setText(doc.PaymentForm);
    }
    // The held handlers are back in place from here on.
    if (txtFlatDiscount().Text() != p.FlatDiscountText)
        txtFlatDiscount().setText(p.FlatDiscountText);
    fraFlat().setVisible(p.FlatShown);
    fraDiscount().setVisible(p.CalculateShown);
    Label2()(88).setVisible(p.PrepaidHintShown);
    showAmounts(doc);
    showReadiness();
}

// Derives the state of these controls from m_ready alone. Code that changes m_ready has to call
// this afterwards, as writePanel and readinessEvent do.
void frmInvoice::showReadiness()
{
    cmdInvoiceContinue().setEnabled(m_ready.PrintEnabled);
    cmdPrepaid()(0).setEnabled(m_ready.acceptEnabled());
    cmdAddDiscount().setEnabled(m_ready.DeductEnabled);
    fraPrePaid().setVisible(m_ready.PrepaidShown);
}

// The short way for an event that touches the readiness alone: the other controls and the document
// are neither read nor written.
void frmInvoice::readinessEvent(PrintReadiness::Event event)
{
    m_ready.handle(event);
    showReadiness();
}

// Runs after the panel is written, so a control that is to get the focus has already been shown or
// enabled. The focus comes last, after the messages have been answered.
void frmInvoice::showEffects(const PrintReadyPanel::Effects& fx)
{
    if (fx.Beep)
        host().beep();
    for (const QString& message : fx.Messages)
        host().message(message, programTitle());
    switch (fx.FocusOn) {
    case Focus::Unchanged: break;
    case Focus::FinalizeButton: cmdInvoice()(9).SetFocus(); break;
    case Focus::FlatDiscountBox: txtFlatDiscount().SetFocus(); break;
    case Focus::DeductButton: cmdAddDiscount().SetFocus(); break;
    case Focus::PrepaidForm:
        cboPrepaid().SetFocus();
        // The caret goes behind the existing text: with "Cash" in the box it stands at 4, and
        // typing continues the word.
        cboPrepaid().setSelStart(int(cboPrepaid().Text().size()));
        break;
    // A refused charge, as its box is left: the focus comes back once the move is done.
    case Focus::ShipBox: returnFocusLater(&txtShip()); break;
    case Focus::MiscBox: returnFocusLater(&txtMisc()); break;
    }
}

// The path of nearly every event here: read the panel and the invoice into local copies, let the
// event change them, write them back, then show messages and focus. If the event throws, the
// screen is still as it was, since nothing is written before it returns.
void frmInvoice::runPanelEvent(const PanelEvent& event)
{
    PrintReadyPanel p = readPanel();
    InvoiceDocument doc = document();
    const PrintReadyPanel::Effects fx = event(p, doc);
    writePanel(p, doc);
    showEffects(fx);
}

// ---- Totals -------------------------------------------------------------------------------

void frmInvoice::CalcTotals()
{
    // The call below is qualified because this member has the same name and would otherwise hide
    // the free function. The discount choices and the readiness are left alone.
    InvoiceDocument doc = document();
    orvane::CalcTotals(doc, liveTaxes());
    showAmounts(doc);
}

void frmInvoice::PrintInvoice()
{
    InvoicePrinting::PrintInvoice(document(), PrintingDraft);
}

// ---- Discounts and terms ------------------------------------------------------------------

void frmInvoice::optDiscount_Click(int Index)
{
    (void)Index;   // the option now chosen is read with the others
    runPanelEvent([](PrintReadyPanel& p, InvoiceDocument& doc) { return p.discountOptionClicked(doc); });
}

void frmInvoice::cboTerms_Click()
{
    runPanelEvent([](PrintReadyPanel& p, InvoiceDocument& doc) { return p.termsClicked(doc); });
}

void frmInvoice::ckDiscount_Click()
{
    // applyDiscountClicked returns nothing, while a panel event must return effects; the empty
    // ones mean no beep, no message and no move of the focus.
    runPanelEvent([](PrintReadyPanel& p, InvoiceDocument&) {
        p.applyDiscountClicked();
        return PrintReadyPanel::Effects{};
    });
}

// Choosing a rate does nothing by itself. readPanel picks up the index and the text at the next
// event, such as the deduction.
void frmInvoice::cboDiscount_Click() {}

void frmInvoice::cmdAddDiscount_Click()
{
    // Captured by reference below, which holds because runPanelEvent runs the event before it
    // returns.
    const LiveTaxSettings taxes = liveTaxes();
    runPanelEvent([&taxes](PrintReadyPanel& p, InvoiceDocument& doc) { return p.deductDiscount(doc, taxes); });
}

// Called on KeyDown, before the typed character arrives, so that the new amount starts in an empty
// box instead of beside the old zero. The callers ignore which key it was.
void frmInvoice::emptyZeroBox(TextBox& box)
{
    if (PrintReadyPanel::showsCurrencyZero(box.Text()))
        box.setText({});
}

void frmInvoice::txtFlatDiscount_KeyDown(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    emptyZeroBox(txtFlatDiscount());
}

void frmInvoice::txtFlatDiscount_KeyPress(int& KeyAscii)
{
    // KeyAscii is a reference: the filter's answer goes back to the caller in place of the key
    // that was pressed.
    KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, txtFlatDiscount());
}

void frmInvoice::txtFlatDiscount_LostFocus()
{
    // Also reached when writePanel hides the frame around the box while the focus is in it, not
    // just when the user moves on.
    runPanelEvent([](PrintReadyPanel& p, InvoiceDocument&) { return p.flatDiscountLeft(); });
}

// ---- Shipping and the additional charge ---------------------------------------------------

TextBox& frmInvoice::chargeBox(Charge charge)
{
    return charge == Charge::Ship ? txtShip() : txtMisc();
}

// The shared part for both charge boxes. The panel's rule runs first and may rewrite the box; the
// colour is set afterwards.
void frmInvoice::chargeGotFocus(Charge charge)
{
    runPanelEvent([charge](PrintReadyPanel& p, InvoiceDocument& doc) {
        p.chargeEntered(doc, charge);
        return PrintReadyPanel::Effects{};
    });
    QWidget* editor = chargeBox(charge).editor();
    // A copy of the palette with one role changed, so the text and selection colours stay as they
    // were.
    QPalette dark = editor->palette();
    dark.setColor(QPalette::Base, kEnteredCharge);
    editor->setPalette(dark);
}

void frmInvoice::chargeLostFocus(Charge charge)
{
    // The normal colours are borrowed from the invoice number box instead of being remembered.
    // This comes before the event, so the box already looks normal when a message about a refused
    // charge appears.
    chargeBox(charge).editor()->setPalette(txtInvoiceNo().editor()->palette());
    runPanelEvent([charge](PrintReadyPanel& p, InvoiceDocument& doc) { return p.chargeLeft(doc, charge); });
}

void frmInvoice::txtShip_GotFocus() { chargeGotFocus(Charge::Ship); }
void frmInvoice::txtMisc_GotFocus() { chargeGotFocus(Charge::Misc); }
void frmInvoice::txtShip_LostFocus() { chargeLostFocus(Charge::Ship); }
void frmInvoice::txtMisc_LostFocus() { chargeLostFocus(Charge::Misc); }

void frmInvoice::txtShip_KeyDown(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    emptyZeroBox(txtShip());
}

void frmInvoice::txtMisc_KeyDown(int& KeyCode, int Shift)
{
    (void)KeyCode;
    (void)Shift;
    emptyZeroBox(txtMisc());
}

// ---- The prepaid panel --------------------------------------------------------------------

void frmInvoice::txtPrepaid_LostFocus()
{
    // An empty box stays empty instead of being formatted as an amount.
    if (!txtPrepaid().Text().isEmpty())
        KeyFilters::FormatCurrencyBox(txtPrepaid());
}

void frmInvoice::cboPrepaid_Click()
{
    // The snapshot does not hold the index of the payment form, so it is read here and handed to
    // the event.
    const int index = cboPrepaid().ListIndex();
    runPanelEvent([index](PrintReadyPanel& p, InvoiceDocument&) { return p.paymentFormChosen(index); });
}

void frmInvoice::cmdPrepaid_Click(int Index)
{
    // Index 0 accepts the prepayment; any other index cancels it.
    if (Index == 0) {
        PrintReadyPanel::Effects fx;
        // Works on a temporary snapshot that is not written back. A refusal shows its effects and
        // leaves the panel as it is; an acceptance goes straight on to the Continue button's
        // procedure.
        if (readPanel().prepaidAccepted(fx))
            cmdInvoiceContinue_Click();
        else
            showEffects(fx);
        return;
    }
    fraPrePaid().setVisible(false);
    // Asked before runPanelEvent, so that the panel and the invoice are read after the answer.
    // Both answers go to prepaidCancelled, and writePanel then sets the frame's visibility from
    // the readiness.
    const bool yes = host().message(PrintReadyText::cancelPrepaidQuestion(), PrintReadyText::cancelPrepaidTitle(),
                                    MsgButtons::YesNo) == MsgAnswer::Yes;
    runPanelEvent([yes](PrintReadyPanel& p, InvoiceDocument& doc) {
        p.prepaidCancelled(doc, yes);
        return PrintReadyPanel::Effects{};
    });
}

// ---- Default terms and carrier, and going back --------------------------------------------

void frmInvoice::cmdReadyPrint_Click(int Index)
{
    // Index 0 stores the terms, any other index the carrier. The text of the box is stored, so a
    // typed entry counts as well as a listed one.
    if (Index == 0)
        WriteDefaultTerms(cboTerms().Text());
    else
        WriteDefaultCarrier(cboShipping().Text());
}

void frmInvoice::cmdCancelPrint_Click()
{
    // The totals are cleared and shown before mnuCreate_Click takes over, so it starts from the
    // cleared amounts.
    runPanelEvent([](PrintReadyPanel& p, InvoiceDocument& doc) {
        p.clearTotals(doc);
        return PrintReadyPanel::Effects{};
    });
    mnuCreate_Click();
}

// ---- Wiring -------------------------------------------------------------------------------

void frmInvoice::wirePrintReadyPanel()
{
    // Must run once the controls exist. The handlers keep a plain pointer to this form, so they
    // must not be called after it is gone.
    Controls& c = controls<Controls>();
    // The init-capture copies the index into the handler: a structured binding cannot be captured
    // by name before C++20, and a reference would not outlive the loop.
    for (const auto& [i, option] : c.optDiscount)
        option->Click = [this, i = i] { optDiscount_Click(i); };
    c.cboTerms->Click = [this] { cboTerms_Click(); };
    c.ckDiscount->Click = [this] { ckDiscount_Click(); };
    c.cmdAddDiscount->Click = [this] { cmdAddDiscount_Click(); };
    c.txtFlatDiscount->KeyDown = [this](int& key, int shift) { txtFlatDiscount_KeyDown(key, shift); };
    c.txtFlatDiscount->KeyPress = [this](int& key) { txtFlatDiscount_KeyPress(key); };
    c.txtFlatDiscount->LostFocus = [this] { txtFlatDiscount_LostFocus(); };
    c.txtShip->GotFocus = [this] { txtShip_GotFocus(); };
    c.txtShip->KeyDown = [this](int& key, int shift) { txtShip_KeyDown(key, shift); };
    c.txtShip->LostFocus = [this] { txtShip_LostFocus(); };
    c.txtMisc->GotFocus = [this] { txtMisc_GotFocus(); };
    c.txtMisc->KeyDown = [this](int& key, int shift) { txtMisc_KeyDown(key, shift); };
    c.txtMisc->LostFocus = [this] { txtMisc_LostFocus(); };
    c.txtPrepaid->LostFocus = [this] { txtPrepaid_LostFocus(); };
    for (const auto& [i, b] : c.cmdPrepaid)
        b->Click = [this, i = i] { cmdPrepaid_Click(i); };
    for (const auto& [i, b] : c.cmdReadyPrint)
        b->Click = [this, i = i] { cmdReadyPrint_Click(i); };
    c.cmdCancelPrint->Click = [this] { cmdCancelPrint_Click(); };
}

} // namespace orvane
