#pragma once

#include "invoice/InvoiceDocument.h"
#include "invoice/Posting.h"

#include <optional>

namespace orvane {

// Posting of the invoice on screen, as the print command runs it: the posting steps with
// what the rest of the program gives them (the tax headings of the setup, today, the
// partial invoice it was resumed from) and what follows them (the low-inventory messages,
// the pick lists and the partial-invoice list brought up to date).
namespace InvoicePosting {

// The posting context of this run.
PostingContext CurrentContext();

// Run before the print dialog opens: the reason the invoice cannot be posted, already
// shown to the user; nothing when it can.
std::optional<QString> CheckBeforePrinting(const InvoiceDocument& invoice);

// Run on "Yes" to "Was the Invoice Printed Correctly". A posting cut short before this one,
// and a posting that did not finish, are reported to the user with what was written. The caller takes the next invoice number
// from the result when there is one.
PostingResult PostPrintedInvoice(const InvoiceDocument& invoice);

// At start-up: shows the report of a posting that a crash or a power cut stopped part-way,
// with what it wrote and what is missing, and returns it; nothing when there was none.
std::optional<QString> ReportUnfinishedPosting();

// "Complete Later - Print Draft" after its two questions and the draft: saves the invoice
// as a partial invoice (its empty service dates set to today), moves the invoice number on
// for a new invoice, and refreshes the partial-invoice list. Returns the next number when
// it moved.
std::optional<qint32> SavePartialInvoice(InvoiceDocument& invoice);

} // namespace InvoicePosting

} // namespace orvane
