#pragma once

#include "invoice/InvoiceDocument.h"

#include <vector>

namespace orvane {
class RuntimeError;
}

// Whole documents built from the invoice form's blocks: the invoice and its draft, the
// packing slip, and the setup window's sample page.
namespace orvane::InvoicePrinting {

// Prints the invoice (the draft while printingDraft is set) on the surface as it is set
// up, and ends the document. printingDraft is false afterwards, however it ends. A failure
// throws the document away and goes on to the caller, so that an invoice whose print
// failed is never taken for printed.
void PrintInvoice(const InvoiceDocument& invoice, bool& printingDraft);

// A copy of a posted invoice as its customer received it, on the surface as it is set up:
// dated the day it was written, with the shipped-to block and without the remittance
// detach line or the offered discount. A failure throws the document away and goes on.
void PrintInvoiceCopy(const InvoiceDocument& invoice, const QString& creationDate);

// The whole packing-slip command: the print dialog, the slip of the invoice's lines that
// have a quantity, and the questions whether it printed correctly and whether to print it
// again. Cancel in the dialog ends it silently, any other failure with a message.
void PrintPackingSlip(const InvoiceDocument& invoice);
void PrintPackingSlipHeadings();
void PrintPackingSlipLines(const std::vector<InvoiceLine>& lines);
void StartPackingSlipPage();

// The frame of an invoice with the logo and the business header, on the current printer
// without a dialog: one page. A failure is reported as the print commands report theirs.
void PrintSample();

// The end of a print command that failed: the document drawn so far is thrown away;
// Cancel in the print dialog says nothing, a machine without a printer says what to do,
// any other error says "A Print Error has occurred".
void endFailedPrint(const RuntimeError& error);

// Names the next documents on the surface after what they hold: the kind ("Invoice",
// "Draft Invoice", "Packing Slip") and the invoice number, so that a file they go to is
// named so ("Invoice 20260001.pdf").
void NameDocument(const QString& kind, const QString& invoiceNo);

} // namespace orvane::InvoicePrinting
