/*
 * Joins the posting steps of Posting, PostingLog and PartialInvoices to the running program: it
 * gathers their input from the setup window, the clock and the shared invoice state, and shows
 * what they report in message boxes. The check and the posting each build a fresh context through
 * CurrentContext(). PostPrintedInvoice() then refreshes the windows its result touches and ends
 * the resumed state that CurrentContext() reads.
 */
#include "invoice/InvoicePosting.h"

#include "catalogue/frmServices.h"
#include "invoice/InvoiceState.h"
#include "invoice/PartialInvoices.h"
#include "invoice/PostingLog.h"
#include "invoice/frmIncomplete.h"
#include "platform/host/Host.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/DataContext.h"
#include "shell/Program.h"

namespace orvane::InvoicePosting {

PostingContext CurrentContext()
{
    Program& prog = program();
    PostingContext context;
    context.TaxHeading1 = prog.frmSetup().cboTaxHeading1().Text();
    context.TaxHeading2 = prog.frmSetup().cboTaxHeading2().Text();
    context.Today = prog.host().now().date();
    // The file name counts only while the flag is set; otherwise the context keeps its default
    // here.
    if (prog.data().invoice().ResumingPartialInvoice)
        context.ResumedPartialFile = prog.data().invoice().ResumedPartialFile;
    context.notify = [&prog](const QString& message) { prog.host().message(message, programTitle()); };
    return context;
}

std::optional<QString> CheckBeforePrinting(const InvoiceDocument& invoice)
{
    const std::optional<QString> refusal = Posting::CheckBeforePrinting(invoice, CurrentContext());
    if (refusal)
        program().host().message(*refusal, programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    return refusal;
}

PostingResult PostPrintedInvoice(const InvoiceDocument& invoice)
{
    Program& prog = program();
    const PostingResult result = Posting::PostInvoice(invoice, CurrentContext());
    if (!result.EarlierPosting.isEmpty())
        prog.host().message(result.EarlierPosting, programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    if (!result.Posted)
        prog.host().message(result.message(), programTitle(), MsgButtons::OK, MsgIcon::Critical);
    // Tested apart from Posted, so a posting that failed after changing the inventory still
    // refreshes the items.
    if (result.InventoryChanged)
        prog.frmServices().LoadAdditionalItems();
    if (result.PartialFileDeleted)
        prog.frmIncomplete().LoadIncomplete();
    // Either outcome ends the resumption; left set, the flag would hand the same partial file to
    // the next posting's context.
    if (result.Posted || result.PartialFileDeleted) {
        prog.data().invoice().ResumingPartialInvoice = false;
        prog.data().invoice().ResumedPartialFile.clear();
    }
    return result;
}

std::optional<QString> ReportUnfinishedPosting()
{
    const std::optional<QString> report = PostingLog::TakeUnfinished();
    if (report)
        program().host().message(*report, programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    return report;
}

std::optional<qint32> SavePartialInvoice(InvoiceDocument& invoice)
{
    Program& prog = program();
    const std::optional<qint32> next =
        PartialInvoices::Save(invoice, prog.host().now().date(), prog.data().invoice().ResumingPartialInvoice);
    // Runs whether or not a next number came back.
    prog.frmIncomplete().LoadIncomplete();
    return next;
}

} // namespace orvane::InvoicePosting
