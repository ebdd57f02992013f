// "&Print Invoice" with its print-and-confirm loop and posting, the end path every print
// command of the invoice window runs, and "Complete Later - Print Draft".
#include "invoice/frmInvoice.h"

#include "invoice/InvoicePosting.h"
#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "printing/InvoicePrinting.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/Program.h"

#include <QGuiApplication>

namespace orvane {

namespace {

// The hourglass while the invoice is drawn; the arrow again however the drawing ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool answeredYes(Host& host, const QString& prompt, const QString& title)
{
    return host.message(prompt, title, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

} // namespace

void frmInvoice::cmdInvoiceContinue_Click()
{
    cmdInvoiceContinue().setEnabled(false);
    if (LineCount < 1) {
        host().message(QStringLiteral("The Invoice contains no Items"), QStringLiteral("No Items Entered"));
        mnuCreate_Click();
        return;
    }
    // Nothing is printed that cannot be posted: the reason is shown and the invoice stays.
    if (InvoicePosting::CheckBeforePrinting(document())) {
        cmdInvoiceContinue().setEnabled(true);
        return;
    }
    bool printedCorrectly = false;
    InvoicePrinting::NameDocument(QStringLiteral("Invoice"), txtInvoiceNo().Text());
    try {
        while (!printedCorrectly) {
            PrinterRoutines::ShowPrinterDialog();
            PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"),
                                          qint16(program().frmSetup().ckColor().Value()));
            {
                const WaitCursor wait;
                InvoicePrinting::PrintInvoice(document(), PrintingDraft);
            }
            printedCorrectly = answeredYes(host(), QStringLiteral("Was the Invoice Printed Correctly"),
                                           QStringLiteral("Printing Confirmation"));
            if (!printedCorrectly &&
                !answeredYes(host(), QStringLiteral("Would you like to Retry Printing this Invoice"),
                             QStringLiteral("Print Retry")))
                break;
        }
    } catch (const RuntimeError& error) {
        // Cancel in the print dialog ends the command quietly; a printer that failed says
        // so, since the invoice then leaves the screen unposted.
        InvoicePrinting::endFailedPrint(error);
    }
    if (printedCorrectly) {
        // Posting reports its own failures, with what was written.
        const PostingResult result = InvoicePosting::PostPrintedInvoice(document());
        if (result.NextInvoiceNumber)
            InvoiceCounter = *result.NextInvoiceNumber;
        // Once anything is posted the number counts as used, and the narrative is its.
        if (!result.Written.isEmpty())
            keepNarrative();
    }
    endPrintCommand();
}

// Reached after posting, after a declined retry and after any failure: the invoice on
// screen (posted or not) leaves it, and an invoice not posted keeps its number.
void frmInvoice::endPrintCommand()
{
    if (ckPackingList().Value() == 1)
        PrintPackingSlip();
    RefreshInvoiceOptions(false);
    ClearInvoiceOptions();
    cmdExit_Click();
}

void frmInvoice::PrintPackingSlip()
{
    InvoicePrinting::PrintPackingSlip(document());
}

void frmInvoice::ClearInvoiceOptions()
{
    for (CheckBox* option : {&ckAddMemo(), &ckExempt(), &ckApplyVolumeDiscount(), &ckPrepaid(),
                             &ckPackingList(), &ckShipto()})
        option->setValue(0);
}

void frmInvoice::cmdSave_Click()
{
    if (!answeredYes(host(),
                     QStringLiteral("The account data, invoice items, quantites,\r\n"
                                    "prices, and extensions will be saved\r\n"
                                    "Recall the invoice from the Main Menu,\r\n"
                                    "Partial Invoices and add to the invoice"),
                     QStringLiteral("Save Partial Invoice")))
        return;
    if (answeredYes(host(), QStringLiteral("Would you like to Print a Draft Copy?"),
                    QStringLiteral("Print Draft Copy"))) {
        PrintingDraft = true;
        InvoicePrinting::NameDocument(QStringLiteral("Draft Invoice"), txtInvoiceNo().Text());
        try {
            InvoicePrinting::PrintInvoice(document(), PrintingDraft);
        } catch (const RuntimeError& error) {
            // A draft that failed to print does not stop the invoice being saved.
            InvoicePrinting::endFailedPrint(error);
        }
    }
    InvoiceDocument invoice = document();
    try {
        if (const std::optional<qint32> next = InvoicePosting::SavePartialInvoice(invoice))
            InvoiceCounter = *next;
        keepNarrative();
    } catch (const RuntimeError& error) {
        // Not saved: the invoice stays on screen so that nothing is lost.
        host().message(QStringLiteral("The Partial Invoice could not be saved:\r\n") + error.description(),
                       QStringLiteral("Save Partial Invoice"), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    cmdExit_Click();
}

} // namespace orvane
