/*
 * Computes an invoice's amounts in place on its InvoiceDocument. CalcTotals fills the sub-total
 * and taxes from the lines; ShowGrandTotal then adds the charges, takes off the flat discount and
 * formats the results. The grand total is a stored value, so ShowGrandTotal has to run again after
 * a line, tax, charge or discount changes.
 */
#include "invoice/InvoiceTotals.h"

#include "platform/values/NumberText.h"

namespace orvane {

double ReadRate(const QString& text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    return leadingNumber(dotted);
}

Currency ReadAmount(const QString& text) { return parseAmount(text).value_or(Currency()); }

QString CurrencyZeroText() { return formatCurrency(Currency()); }

void CalcTotals(InvoiceDocument& doc, const LiveTaxSettings& taxes)
{
    Currency total, taxable, tax, tax2;
    for (const InvoiceLine& line : doc.Lines) {
        const Currency extension = line.extension();
        total += extension;
        if (!doc.TaxExempt && line.taxable())
            taxable += extension;
    }
    // No tax is worked out on a total of zero or less, even when some lines are taxable: a taxable
    // 100.00 and an untaxed -100.00 give no tax.
    const bool positive = total > Currency();
    if (positive && !taxable.isZero()) {
        if (taxes.Graduated == 0) {
            tax = taxable.percent(ReadRate(taxes.Rate1));
            if (doc.SecondTax)
                tax2 = taxable.percent(ReadRate(taxes.Rate2));
        } else if (taxes.Graduated == 1) {
            // The second rate applies to the whole taxable amount, not just the part above the
            // threshold. With threshold 1000, Rate2 "5" and surcharge 20, a taxable 1200 gives tax
            // 60 and tax2 20; exactly 1000 still takes the first rate.
            if (taxable > ReadAmount(taxes.Threshold)) {
                tax = taxable.percent(ReadRate(taxes.Rate2));
                tax2 = ReadAmount(taxes.Surcharge);
            } else {
                tax = taxable.percent(ReadRate(taxes.Rate1));
            }
        }
    }
    // Nothing is changed until all is worked out: a rate too large raises the overflow
    // error and leaves the invoice as it was.
    if (positive)
        doc.TotalsText.Total = formatCurrency(total);
    doc.Total = total;
    doc.TaxableTotal = taxable;
    doc.Tax = tax;
    doc.Tax2 = tax2;
}

void ShowGrandTotal(InvoiceDocument& doc)
{
    doc.GrandTotal = ChargesBeforeDiscount(doc) - doc.FlatDiscount;
    doc.TotalsText.GrandTotal = formatCurrency(doc.GrandTotal);
    doc.TotalsText.Total = formatCurrency(doc.Total);
    doc.TotalsText.Tax = formatCurrency(doc.Tax);
    doc.TotalsText.Tax2 = formatCurrency(doc.Tax2);
}

Currency OfferedDiscount(Currency total, const QString& rateText)
{
    return total.percent(ReadRate(rateText));
}

Currency ChargesBeforeDiscount(const InvoiceDocument& doc)
{
    return doc.Total + doc.Tax + doc.Tax2 + doc.Ship + doc.Misc;
}

void ResetTotals(InvoiceDocument& doc)
{
    // Shipping, the other charge and the flat discount keep their values, so a later
    // ShowGrandTotal still counts them.
    doc.Total = doc.TaxableTotal = doc.Tax = doc.Tax2 = doc.GrandTotal = Currency();
    const QString zero = CurrencyZeroText();
    doc.TotalsText.Total = doc.TotalsText.Tax = doc.TotalsText.Tax2 = doc.TotalsText.GrandTotal =
        zero;
}

// Returns a reference into the document, so assigning to it changes the invoice; it must not
// outlive doc.
Currency& ChargeAmount(InvoiceDocument& doc, Charge charge)
{
    return charge == Charge::Ship ? doc.Ship : doc.Misc;
}

QString& ChargeText(InvoiceDocument& doc, Charge charge)
{
    return charge == Charge::Ship ? doc.TotalsText.Ship : doc.TotalsText.Misc;
}

void ResetCharge(InvoiceDocument& doc, Charge charge)
{
    ChargeAmount(doc, charge) = Currency();
    ChargeText(doc, charge) = CurrencyZeroText();
}

} // namespace orvane
