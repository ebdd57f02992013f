#pragma once

#include "invoice/InvoiceDocument.h"
#include "invoice/InvoiceTerms.h"
#include "invoice/InvoiceTotals.h"
#include "invoice/PrintReadiness.h"

#include <QString>
#include <QStringList>

// The print-ready panel of the invoice window as a value: the discount controls, the flat
// discount box, the panels shown and what may be pressed, with one member function for each
// event procedure of the panel. The amounts and the texts of the summary, charge and
// prepaid boxes are the InvoiceDocument's; the terms text is its Terms.
//
// The window reads the panel's controls into a PrintReadyPanel and its amounts into the
// document, calls the member for the event, writes both back to the controls with their
// click handlers held (the member has already run what setting an option, the terms index
// or the check box from code sets off), then beeps, shows the messages in order (OK, the
// program's title) and moves the focus as the Effects say.
namespace orvane {

struct PrintReadyPanel {
    // Where the focus goes after an event.
    enum class Focus {
        Unchanged,
        FinalizeButton,       // cmdInvoice(9)
        FlatDiscountBox,      // txtFlatDiscount
        DeductButton,         // cmdAddDiscount
        PrepaidForm,          // cboPrepaid, caret at the end of its text
        ShipBox,              // txtShip
        MiscBox,              // txtMisc
    };
    struct Effects {
        bool Beep = false;
        QStringList Messages;  // each one message box: OK, the program's title
        Focus FocusOn = Focus::Unchanged;
    };

    // ---- State of the controls ----
    DiscountChoice Choice = DiscountChoice::None;   // optDiscount
    bool ApplyDiscount = false;                     // ckDiscount
    int RateIndex = 3;                              // cboDiscount (-1: a typed rate)
    QString RateText = QStringLiteral("2.0");
    int DaysIndex = 1;                              // cboDays (-1: typed days)
    int TermsIndex = 0;                             // cboTerms (-1: typed terms)
    QString FlatDiscountText;                       // txtFlatDiscount
    bool FlatShown = false;                         // fraFlat
    bool CalculateShown = false;                    // fraDiscount
    bool PrepaidHintShown = false;                  // Label2(88)
    PrintReadiness Ready;                           // cmdInvoiceContinue, cmdAddDiscount, fraPrePaid

    // ---- Event procedures ----
    // Form_Activate: "Deduct Discount" on, "&Print Invoice" off.
    void windowActivated();
    // "Continue..........." of the creation panel, before the window shows the panel and
    // works the totals out (mnuPrint_Click, which calls CalcTotals).
    Effects continueToPanel(InvoiceDocument& doc);
    // "&Finalize Invoice".
    Effects finalize(InvoiceDocument& doc, const LiveTaxSettings& taxes);
    // optDiscount_Click: Choice already holds the option clicked.
    Effects discountOptionClicked(InvoiceDocument& doc);
    // cboTerms_Click: TermsIndex (and doc.Terms) already hold the entry chosen.
    Effects termsClicked(InvoiceDocument& doc);
    // ckDiscount_Click: ApplyDiscount already holds the new state.
    void applyDiscountClicked();
    // "Deduct Discount".
    Effects deductDiscount(InvoiceDocument& doc, const LiveTaxSettings& taxes);
    // txtFlatDiscount_LostFocus.
    Effects flatDiscountLeft();
    // txtShip_GotFocus / txtMisc_GotFocus (the window darkens the box).
    void chargeEntered(InvoiceDocument& doc, Charge charge);
    // txtShip_LostFocus / txtMisc_LostFocus, the box's text in ChargeText(doc, charge)
    // (the window gives the box its usual background back).
    Effects chargeLeft(InvoiceDocument& doc, Charge charge);
    // "Reset Shipping Charge" / "Reset Additional Charge".
    Effects resetCharge(InvoiceDocument& doc, Charge charge);
    // "Clear Totals/Addons - Redo", before the window goes back to the creation panel.
    void clearTotals(InvoiceDocument& doc);
    // cboPrepaid_Click with the index chosen.
    Effects paymentFormChosen(int index);
    // "Accept/Continue": true when the window is to run the click of "&Print Invoice".
    bool prepaidAccepted(Effects& effects) const;
    // "Cancel" of the prepaid panel: the window hides fraPrePaid, asks
    // PrintReadyText::cancelPrepaidQuestion() (Yes/No), then calls this with the answer.
    void prepaidCancelled(InvoiceDocument& doc, bool yes);

    // ---- Steps the Part's procedures share ----
    void resetFlatDiscount(InvoiceDocument& doc);   // ResetFlatDiscount
    void hideDiscountPanels();                      // HideDiscountPanels
    void calcOfferedDiscount(InvoiceDocument& doc); // CalcOfferedDiscount

    // Any key in the flat-discount or a charge box first empties a box showing this.
    static bool showsCurrencyZero(const QString& text);
    // The panel's caption for remittance paper or not; "^ Perfed Edge^" shows with the former.
    static QString paperCaption(bool remittanceSlip);

    friend bool operator==(const PrintReadyPanel&, const PrintReadyPanel&) = default;

private:
    void selectChoice(InvoiceDocument& doc, DiscountChoice choice, Effects& fx);
    void selectTerms(InvoiceDocument& doc, int index, Effects& fx);
    void setApply(bool apply);
    void setRateIndex(int index);
    void runDiscountOption(InvoiceDocument& doc, Effects& fx);
    void runTerms(InvoiceDocument& doc, Effects& fx);
};

// The panel's message texts.
namespace PrintReadyText {
QString noDiscountOverDiscountTerms();
QString flatDiscountChosen();
QString calculateOverPlainTerms();
QString discountExceedsInvoice();
QString cancelPrepaidQuestion();   // Yes/No
QString cancelPrepaidTitle();
} // namespace PrintReadyText

} // namespace orvane
