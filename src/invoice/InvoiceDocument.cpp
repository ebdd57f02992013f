/*
 * Holds an invoice line's cells as plain text and works out its kind, amounts, quantity and date
 * from that text on each call, so a change made through setCell shows at the next read.
 */
#include "invoice/InvoiceDocument.h"

#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"

namespace orvane {

QString InvoiceLine::cell(int column) const
{
    switch (column) {
    case 0: return Quantity;
    case 1: return Description;
    case 2: return ServiceDate;
    case 3: return UnitPrice;
    case 4: return Extension;
    case 5: return TaxFlag;
    default: return {};
    }
}

void InvoiceLine::setCell(int column, const QString& text)
{
    switch (column) {
    case 0: Quantity = text; break;
    case 1: Description = text; break;
    case 2: ServiceDate = text; break;
    case 3: UnitPrice = text; break;
    case 4: Extension = text; break;
    case 5: TaxFlag = text; break;
    default: break;
    }
}

// The match is case-sensitive: "2 Hrs" counts as labour, "2 hrs" does not.
bool InvoiceLine::isLabour() const { return Quantity.contains(QLatin1String("Hrs")); }

// Only an empty cell counts; a single space makes this false.
bool InvoiceLine::isService() const { return Quantity.isEmpty(); }

// Text that cannot be parsed gives a zero amount instead of an error.
Currency InvoiceLine::extension() const { return parseAmount(Extension).value_or(Currency()); }

Currency InvoiceLine::unitPrice() const { return parseAmount(UnitPrice).value_or(Currency()); }

double InvoiceLine::quantity() const { return leadingNumber(Quantity); }

QDate InvoiceLine::serviceDate() const
{
    // A blank cell gives a null date without reaching the parser.
    return ServiceDate.trimmed().isEmpty() ? QDate() : parseShortDate(ServiceDate);
}

} // namespace orvane
