#pragma once

#include "platform/values/Currency.h"

#include <QString>
#include <optional>
#include <vector>

// The rules of an invoice that need no window: its number, the price of a line, the
// volume price and the labour charge. The invoice window calls them with what its boxes
// and lists hold.
namespace orvane::InvoiceRules {

constexpr int MaxLines = 100;

// The one guard of every way of adding a line: panels, labour, templates, partial invoices.
inline bool canAddLine(int lineCount) { return lineCount < MaxLines; }

// The largest invoice number: the number after it must still fit 32 bits.
constexpr qint32 MaxInvoiceNumber = 2147483646;

// The invoice number offered to a new invoice in the given year. stored is the number the
// number file holds: nothing when there is no file, 0 when it holds no number, infinite
// when it is too large to read. It counts as the whole number nearest to it. A number of
// an earlier year, or one whose text sorts below the year's (a negative number, 123),
// starts the year's sequence at 0001; a stored 0 gives the year followed by 0000. Nothing
// when the number is larger than any invoice number: it continues no year's sequence, and
// the year's first number in its place may already have been used.
std::optional<qint32> nextInvoiceNumber(std::optional<double> stored, int year);

// The invoice number typed in the number box: digits only, 1 to MaxInvoiceNumber, judged
// on the whole text. Nothing for anything else.
std::optional<qint32> invoiceNumberFromText(const QString& text);

// An invoice is posted to the account file its account number names. Nothing when the
// number can name one; otherwise why it cannot, followed by whatToDo: what the person
// does, at the step where the message is shown, to give the invoice an account.
std::optional<QString> accountNumberRefusal(const QString& acctNo, const QString& whatToDo);

// The volume price of the price-list entry at position (-1 when the price was typed):
// element position + 1 of the tables, when its units are not 0 and the units sold reach
// them. A position the tables do not cover takes no volume price.
std::optional<Currency> volumePrice(int position, double unitsSold,
                                    const std::vector<Currency>& prices,
                                    const std::vector<qint32>& units);

// quantity x price, in double precision, rounded to the ten-thousandth.
inline Currency lineExtension(double quantity, Currency price) { return price.times(quantity); }

// hours x rate, the same way.
inline Currency labourCharge(double hours, Currency rate) { return rate.times(hours); }

} // namespace orvane::InvoiceRules
