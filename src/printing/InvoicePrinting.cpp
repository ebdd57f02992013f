/*
 * Turns an invoice into a complete printed document by calling the form's blocks in a fixed order
 * on the one shared printer surface and then ending the document. The frame comes first on a page,
 * because it sets the scale and the narrative flag from which later blocks take their positions.
 * Invoices and their copies share one routine and pass a failure on to the caller after discarding
 * the document. The packing slip and the sample handle a failure themselves through
 * endFailedPrint().
 */
#include "printing/InvoicePrinting.h"

#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "platform/printer/Printer.h"
#include "platform/values/DateValue.h"
#include "printing/InvoiceForm.h"
#include "printing/PrintLayoutFiles.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/KeyFilters.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"

#include <cmath>

namespace orvane::InvoicePrinting {

using namespace PrinterRoutines;
using namespace OIPrint;

namespace {

// The packing slip's rows start at 4.8 inches and stop at 8.5.
constexpr float kSlipRowsTop = 4.8f;
// A height, 8.5 inches in twips; that it equals the form's width in units is a coincidence.
constexpr double kSlipBottom = 12240;
// Quantities end 0.9 inch from the left edge.
constexpr double kSlipQuantityRight = 1296;

QString todayText()
{
    return shortDateText(program().host().now().date());
}

// Swallows an error from killDoc() so that the failure which led here stays the one reported or
// thrown on.
void discardDocument()
{
    try {
        surface().killDoc();
    } catch (const RuntimeError&) {
        // The document is gone either way.
    }
}

qint16 colorSetting()
{
    return qint16(program().frmSetup().ckColor().Value());
}

} // namespace

void endFailedPrint(const RuntimeError& error)
{
    // Runs ahead of the choice of message, so a cancelled print is discarded as well, though it
    // shows nothing.
    discardDocument();
    if (error.number() == Printer::NoPrinterError)
        OrvaneMasterModule::ShowMessage(
            QStringLiteral("No printer has been chosen yet, and this computer has no default "
                           "printer.\r\n"
                           "Print once through the print dialog (an invoice, a report or blank "
                           "invoices) and choose a printer or \"Print to File (PDF)\": drafts "
                           "and samples then print there too. Or set up a printer in the "
                           "system's printer settings."),
            QStringLiteral("Print Error"));
    else if (error.number() != RuntimeError::CancelError)
        OrvaneMasterModule::ShowMessage(QStringLiteral("A Print Error has occurred"),
                                        QStringLiteral("Print Error"));
}

void NameDocument(const QString& kind, const QString& invoiceNo)
{
    // A blank number leaves the kind alone, without a trailing space; " 123 " gives "Packing Slip
    // 123".
    const QString number = invoiceNo.trimmed();
    surface().setDocumentName(number.isEmpty() ? kind : kind + QLatin1Char(' ') + number);
}

// ---- The invoice and its draft ------------------------------------------------------------

namespace {

// How a copy of a posted invoice differs from the invoice printed at posting.
struct InvoiceCopy {
    QString date;            // the date the heading shows
    bool reprint = false;    // no detach line; the shipped-to block whatever the setting
};

void printInvoiceDocument(const InvoiceDocument& invoice, bool printingDraft, const InvoiceCopy& copy)
{
    const QString title = printingDraft ? QStringLiteral("DRAFT INVOICE")
                                        : QStringLiteral("INVOICE");
    const QString& number = invoice.InvoiceNo;
    // Continuation pages show the account as the heading does, so a resumed partial
    // invoice shows its account on every page.
    const QString account = invoice.AcctNo.trimmed();
    const AddressBlock& soldTo = invoice.SoldTo;
    // Must precede the other blocks: it looks up this number's narrative, which decides whether
    // the body starts at 4 or 5 inches.
    PrintInvoiceForm(title, 0.4f, number);
    PrintInvoiceHeading(account, number, copy.date, invoice.Reference);
    if (!copy.reprint && program().frmSetup().optReturn().Value())
        PrintDetachLine();
    PrintSoldTo(soldTo[0], soldTo[1], soldTo[2], soldTo[3], soldTo[4], soldTo[5]);
    // A copy shows the block whatever the invoice's own setting, but PrintShippedTo() still prints
    // nothing when all the trimmed address fields are empty.
    if (copy.reprint || invoice.PrintShipTo) {
        const AddressBlock& shipTo = invoice.ShipTo;
        PrintShippedTo(shipTo[0].trimmed(), shipTo[1].trimmed(), shipTo[2].trimmed(),
                       shipTo[3].trimmed(), shipTo[4].trimmed(), shipTo[5].trimmed(),
                       invoice.Carrier, invoice.ShipDate);
    }
    if (copy.reprint)
        surface().print();
    // May start further pages, repeating this title, date, account and reference on them. The
    // totals below therefore land on the last page, and a draft ends without any.
    PrintInvoiceLines(qint16(invoice.Lines.size()), soldTo, invoice.Lines, copy.date, number,
                      account, invoice.Reference, title);
    if (!printingDraft) {
        const InvoiceTotalsText& totals = invoice.TotalsText;
        // An invoice prints the terms it was finalized with. A stored invoice's file holds
        // no terms, so a copy prints the saved default terms.
        const QString terms = copy.reprint ? PrintLayoutFiles::readTerms() : invoice.Terms;
        // The arguments go by PrintInvoiceTotals()'s parameter order, not by the order on paper:
        // the grand total is passed fourth but printed last, and Misc fills the handling line.
        PrintInvoiceTotals(totals.Total, totals.Tax, totals.Tax2, totals.GrandTotal,
                           totals.Ship, totals.Misc, terms);
    }
    surface().endDoc();
}

} // namespace

void PrintInvoice(const InvoiceDocument& invoice, bool& printingDraft)
{
    try {
        // The flag is copied and cleared before anything prints, so the next print is not a draft
        // even if this one fails.
        const bool draft = printingDraft;
        printingDraft = false;
        printInvoiceDocument(invoice, draft, {todayText(), false});
    } catch (const RuntimeError&) {
        printingDraft = false;
        discardDocument();
        throw;
    }
}

void PrintInvoiceCopy(const InvoiceDocument& invoice, const QString& creationDate)
{
    try {
        // Passing false for the draft flag gives a copy the plain invoice title and the totals
        // box.
        printInvoiceDocument(invoice, false, {creationDate, true});
    } catch (const RuntimeError&) {
        discardDocument();
        throw;
    }
}

// ---- The packing slip ---------------------------------------------------------------------

void PrintPackingSlip(const InvoiceDocument& invoice)
{
    Host& host = program().host();
    NameDocument(QStringLiteral("Packing Slip"), invoice.InvoiceNo);
    try {
        // Inside the try so that cancelling the dialog reaches endFailedPrint(). It stands before
        // the loop, so a reprint goes to the same printer without asking again.
        ShowPrinterDialog();
        SetupPrinter(QStringLiteral("Portrait"), colorSetting());
        for (;;) {
            // The empty number means the slip is not given the invoice's narrative.
            // StartPackingSlipPage() passes the same arguments, and the two calls must stay alike
            // for the pages to match.
            PrintInvoiceForm(QStringLiteral("Packing Slip"), 0.6f, QString());
            PrintPackingSlipHeadings();
            PrintPackingSlipLines(invoice.Lines);
            surface().endDoc();
            // Asked after endDoc(), when the slip has already been sent. Yes ends the command;
            // otherwise the second question decides, and any answer but Yes ends it too.
            if (host.message(QStringLiteral("Was the Packing Slip printed Correctly?"),
                             QStringLiteral("Print Confirmation"), MsgButtons::YesNo,
                             MsgIcon::Question)
                == MsgAnswer::Yes)
                return;
            if (host.message(QStringLiteral("Would you like to reprint it?"),
                             QStringLiteral("Reprint Confirmation"), MsgButtons::YesNo,
                             MsgIcon::Question)
                != MsgAnswer::Yes)
                return;
        }
    } catch (const RuntimeError& error) {
        endFailedPrint(error);
    }
}

void PrintPackingSlipHeadings()
{
    Printer& printer = surface();
    // Sets no font or colour beforehand, so the labels print as the business header left them. A y
    // of 0 in the next calls keeps them on this line.
    SetPrintPosition(0.6f, 4.05f);
    printer.printInline(QStringLiteral("Qty"));
    SetPrintPosition(1.4f, 0);
    printer.printInline(QStringLiteral("Packed By"));
    SetPrintPosition(2.5f, 0);
    printer.print(QStringLiteral("Description"));
    printer.setForeColor(0);
    SetPrintFont(10, false, false);
}

void PrintPackingSlipLines(const std::vector<InvoiceLine>& lines)
{
    Printer& printer = surface();
    SetPrintPosition(0.75f, kSlipRowsTop);
    for (const InvoiceLine& line : lines) {
        // Services have no quantity and nothing to pack.
        if (line.Quantity.isEmpty())
            continue;
        // Tested before a row is drawn, so a row moves whole to the next page. With a text height
        // of 240, a row at 11999 still fits and one at 12000 does not. One line's height is
        // enough, as the description is printed without wrapping.
        if (printer.currentY() + printer.textHeight(line.Quantity) >= kSlipBottom)
            StartPackingSlipPage();
        // Aligns the quantity by its right edge: a text 150 units wide starts at 1146 and ends at
        // 1296.
        printer.setCurrentX(kSlipQuantityRight - printer.textWidth(line.Quantity));
        printer.printInline(line.Quantity);
        SetPrintPosition(2.4f, 0);
        printer.print(line.Description);
    }
}

// Leaves the position at the first row, so PrintPackingSlipLines() can go straight on with the
// line that did not fit.
void StartPackingSlipPage()
{
    surface().newPage();
    PrintInvoiceForm(QStringLiteral("Packing Slip"), 0.6f, QString());
    PrintPackingSlipHeadings();
    SetPrintPosition(0.75f, kSlipRowsTop);
}

// ---- The sample page ----------------------------------------------------------------------

void PrintSample()
{
    surface().setDocumentName(QStringLiteral("Sample"));
    try {
        // The number is not printed, since the sample has no heading; the frame uses it just to
        // look for a narrative file, which would lower the body.
        PrintInvoiceForm(QStringLiteral("INVOICE"), 0.4f, QStringLiteral("12345"));
        surface().endDoc();
    } catch (const RuntimeError& error) {
        endFailedPrint(error);
    }
}

} // namespace orvane::InvoicePrinting
