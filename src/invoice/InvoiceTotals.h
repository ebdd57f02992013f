#pragma once

#include "invoice/InvoiceDocument.h"
#include "platform/values/Currency.h"

#include <QString>

// The money arithmetic of an invoice: the sub-total and taxable total of its lines, the
// first and second tax or the graduated scheme, the grand total and the offered discount.
// It knows nothing of widgets. The invoice window moves its grid, its options and its
// amounts into an InvoiceDocument, calls these, and shows the document's amounts and
// TotalsText in its summary boxes; the setup window's tax controls are read into a
// LiveTaxSettings at the moment of computing, so a change there counts at once.
namespace orvane {

// The setup window's tax controls, as their texts and values stand.
struct LiveTaxSettings {
    QString Rate1;          // cboRate1 text, per cent
    QString Rate2;          // cboRate2 text, per cent
    int Graduated = 0;      // ckApplyGraduated value: 0 flat rates, 1 graduated, else no tax
    QString Threshold;      // txtGradulated(0): the total up to which the first rate applies
    QString Surcharge;      // txtGradulated(1): the flat surcharge above it
};

// A rate text read as per cent: its leading decimal number, blanks ignored. A comma counts
// as the decimal point too, since the rate lists themselves offer "1,5".
double ReadRate(const QString& text);

// An amount text read as money in the user's locale; a text that is not money reads 0.
Currency ReadAmount(const QString& text);

// Zero formatted as currency: what a cleared summary or charge box shows.
QString CurrencyZeroText();

// Total, TaxableTotal, Tax and Tax2 from the lines, the exempt and second-tax options and
// the tax settings. TotalsText.Total is shown only when Total is above zero; the tax
// boxes are left to ShowGrandTotal.
void CalcTotals(InvoiceDocument& doc, const LiveTaxSettings& taxes);

// GrandTotal = Total + Tax + Tax2 + Ship + Misc - FlatDiscount, and the texts of the
// grand total, sub-total and both tax boxes.
void ShowGrandTotal(InvoiceDocument& doc);

// The early-payment discount offered on the sub-total at a rate text; never deducted.
Currency OfferedDiscount(Currency total, const QString& rateText);

// What a flat discount is weighed against: Total + Tax + Tax2 + Ship + Misc.
Currency ChargesBeforeDiscount(const InvoiceDocument& doc);

// The totals and their boxes back to zero (Total, TaxableTotal, Tax, Tax2, GrandTotal).
void ResetTotals(InvoiceDocument& doc);

enum class Charge { Ship, Misc };
Currency& ChargeAmount(InvoiceDocument& doc, Charge charge);
QString& ChargeText(InvoiceDocument& doc, Charge charge);
// The charge and its box back to zero.
void ResetCharge(InvoiceDocument& doc, Charge charge);

} // namespace orvane
