// Invoice templates (the lines of an invoice saved under a name, to start later invoices
// from) and the narrative (a free text printed in its own block of one invoice).
#include "invoice/frmInvoice.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"

#include "invoice/InvoiceTemplates.h"
#include "invoice/Narratives.h"
#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/Program.h"

namespace orvane {

// ---- Templates ----------------------------------------------------------------------------

void frmInvoice::flstInvoiceTemplates_Click()
{
    cmdTemplate()(0).setEnabled(true);
    cmdTemplate()(1).setEnabled(true);
}

bool frmInvoice::LoadInvoiceTemplate()
{
    // Read and checked whole before anything on the screen changes.
    const InvoiceTemplates::Loaded loaded = InvoiceTemplates::Load(flstInvoiceTemplates().FileName());
    if (!loaded.problem.isEmpty()) {
        host().message(loaded.problem, programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    ClearInvoice();
    // The header stays as it is on the screen; only the lines come from the template.
    InvoiceDocument invoice = document();
    invoice.Lines = loaded.lines;
    setDocument(invoice);
    if (loaded.full)
        host().message(InvoiceTemplates::FullMessage(), programTitle());
    return true;
}

void frmInvoice::cmdTemplate_Click(int Index)
{
    switch (Index) {
    case 0:
        if (LoadInvoiceTemplate())
            cmdInvoice_Click(0);
        break;
    case 1: {
        const QString file = flstInvoiceTemplates().FileName();
        if (file.isEmpty())
            return;
        if (host().message(QStringLiteral("This will Delete Template\r\n") + file,
                           QStringLiteral("Template Deletion"), MsgButtons::OKCancel, MsgIcon::Exclamation)
            != MsgAnswer::OK)
            return;
        InvoiceTemplates::Delete(file);
        flstInvoiceTemplates().Refresh();
        if (flstInvoiceTemplates().ListCount() == 0) {
            cmdTemplate()(0).setEnabled(false);
            cmdTemplate()(1).setEnabled(false);
        }
        break;
    }
    case 2: SaveInvoiceTemplate(); break;
    case 3:
        fraInstructions()(1).setVisible(false);
        fraInstructions()(3).setVisible(true);
        break;
    case 4:
        fraInstructions()(3).setVisible(false);
        fraInstructions()(1).setVisible(true);
        break;
    default: break;
    }
}

void frmInvoice::SaveInvoiceTemplate()
{
    const std::optional<QString> answer = host().inputBox(
        QStringLiteral("Enter a Name for this Template\r\nDo not enter /\\,.-:; Characters\r\n"
                       "Do not enter .txt (this is done automatically"),
        QStringLiteral("Save Invoice Template"), {});
    if (!answer || answer->isEmpty())
        return;
    const QString name = *answer;
    // The name becomes a file name: one that could reach outside the template folder, or
    // name no file at all, is refused before anything is written.
    const QString file = InvoiceTemplates::FileNameFor(name);
    if (file.isEmpty()) {
        host().message(InvoiceTemplates::RefusedNameMessage(), programTitle());
        return;
    }
    if (CommonDiskRoutines::FileExists(InvoiceTemplates::DataFileName(file))
        && host().message(QStringLiteral("A Template Named ") + name
                              + QStringLiteral(" already Exists.\r\nPress Yes to Replace the Existing Template"),
                          QStringLiteral("Template Exists"), MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    const std::vector<InvoiceLine> lines = document().Lines;
    const InvoiceTemplates::CutFields cut = InvoiceTemplates::CutFieldsOf(lines);
    if (!cut.isEmpty()
        && host().message(InvoiceTemplates::CutFieldsMessage(cut), programTitle(), MsgButtons::YesNo)
               != MsgAnswer::Yes)
        return;
    InvoiceTemplates::Save(file, lines);
    fraTemplates().setVisible(true);
    ShowTemplateList();
    cmdTemplate()(2).setEnabled(false);
}

// ---- The narrative ------------------------------------------------------------------------

void frmInvoice::cmdNarrative_Click(int Index)
{
    TextBox& box = txtNarrative();
    switch (Index) {
    case 0:
        if (box.Text().isEmpty()) {
            cmdNarrative_Click(4);
            return;
        }
        if (!CheckInvoiceNumber())
            return;
        if (!m_narratives.save(txtInvoiceNo().Text(), box.Text())) {
            host().message(QStringLiteral("The Invoice Number cannot name a file: the Narrative was not saved"),
                           programTitle());
            return;
        }
        fraNarrative().setVisible(false);
        break;
    case 1:
        box.setText({});
        box.SetFocus();
        break;
    case 2: box.setText(Narratives::LoadDefault()); break;
    case 3: Narratives::SaveDefault(box.Text()); break;
    case 4:
        box.setText({});
        fraNarrative().setVisible(false);
        break;
    default: break;
    }
}

namespace {

// A narrative that cannot be put back never keeps an invoice on the screen: it is told.
template <typename Step>
void settleNarratives(Host& host, Step&& step)
{
    try {
        step();
    } catch (const RuntimeError& error) {
        host.message(QStringLiteral("A Narrative saved for an Invoice that was not kept could not be taken back,\r\n"
                                    "and may print on the next Invoice of its number:\r\n")
                         + error.description(),
                     programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    }
}

} // namespace

void frmInvoice::keepNarrative()
{
    settleNarratives(host(), [this] { m_narratives.keep(txtInvoiceNo().Text()); });
}

void frmInvoice::dropUnkeptNarratives()
{
    // A resumed invoice's partial file stays, and the narrative with it.
    if (dataContext().invoice().ResumingPartialInvoice)
        keepNarrative();
    else
        settleNarratives(host(), [this] { m_narratives.discard(); });
}

} // namespace orvane
