// The invoice window's life: loading, activation, the set-up panel, the invoice number and
// the button dispatcher; and the two moves of an invoice between the window and its value.
#include "invoice/frmInvoice.h"
#include "invoice/InvoiceState.h"
#include "shell/DataContext.h"

#include "customers/frmNewCustomer.h"
#include "invoice/InvoiceRules.h"
#include "printing/PrintLayoutFiles.h"
#include "invoice/InvoiceTerms.h"
#include "invoice/Posting.h"
#include "invoice/InvoiceTemplates.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileTable.h"
#include "platform/host/Host.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "platform/forms/Twips.h"
#include "reports/frmReprint.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/FlexGridRoutines.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/frmStartup.h"

#include <cmath>
#include <limits>

namespace orvane {

using CommonDiskRoutines::FileExists;

namespace {


// The order matters at the end: LoadShippingCarriers takes the last entry as the carrier when no
// default is saved, so "None" has to stay last and new carriers go above it.
const char* const kCarriers[] = {
    "UPS - Next Day Air",   "UPS - 2nd Day Air",   "UPS - Ground",
    "USPS - Express",       "USPS - Priority Mail", "USPS - Parcel Post",
    "FEDEX - Next Day Air", "FEDEX - 2nd Day Air",  "FEDEX - Ground",
    "None"};

} // namespace

frmInvoice::frmInvoice(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmInvoice"), registry, host)
{
}

frmInvoice::~frmInvoice() = default;

// ---- Loading ------------------------------------------------------------------------------

void frmInvoice::Form_Load()
{
    // Runs when the window loads, not each time it is shown. What must be fresh for each invoice
    // is set in Form_Activate.
    restoreLayout(executableName());
    InitOptionLists();
    LoadInvoiceMemo();
}

// Fills the lists that stay the same from invoice to invoice. The terms are not among them:
// LoadTerms refills those at every activation.
void frmInvoice::InitOptionLists()
{
    cboDiscount().Clear();
    cboDays().Clear();
    cboPrepaid().Clear();
    cboPrepaid().AddItems(PrepaidFormList());
    cboDiscount().AddItems(DiscountRateList());
    // List positions count from 0, so this selects the fourth rate, and the 1 below selects the
    // second entry of the days. Reordering either list changes what is preselected.
    cboDiscount().setListIndex(3);
    cboDays().AddItems(DiscountDaysList());
    cboDays().setListIndex(1);
    flstInvoiceTemplates().setPath(CommonDiskRoutines::DataFilePath(InvoiceTemplates::Folder));
    LoadShippingCarriers();
}

void frmInvoice::LoadShippingCarriers()
{
    QStringList carriers;
    for (const char* carrier : kCarriers)
        carriers << QString::fromLatin1(carrier);
    cboShipping().AddItems(carriers);
    cboShipping().setText(ReadDefaultCarrier().value_or(carriers.last()));
}

void frmInvoice::LoadInvoiceMemo()
{
    // The memo file's presence decides the whole memo state: with a file the box is ticked and can
    // be changed, without one it is unticked and disabled and both memo texts are emptied.
    if (FileExists(PrintLayoutFiles::Memo)) {
        lblMemo().setVisible(true);
        ckAddMemo().setEnabled(true);
        ckAddMemo().setValue(1);
        // Read by whole lines, so that a memo comes back exactly as it was written.
        FileTable& files = program().files();
        // OpenForInput leaves the number of the file it opened in dataContext().FileNumber. It is
        // copied at once, because that field is shared and another open would replace it.
        VerifyDataRoutines::OpenForInput(PrintLayoutFiles::Memo);
        const int n = dataContext().FileNumber;
        QString memo = txtMemo().Text();
        // Each line gets its line break back, the last one too, so the text of a memo that has
        // been read ends in a break.
        while (!files.eof(n))
            memo += files.lineInput(n) + QStringLiteral("\r\n");
        files.closeAll();
        txtMemo().setText(memo);
        // The reprint window holds its own copy of the memo. Both branches write the two boxes
        // together so that they agree.
        program().frmReprint().txtMemo().setText(memo);
    } else {
        txtMemo().setText({});
        program().frmReprint().txtMemo().setText({});
        lblMemo().setVisible(false);
        ckAddMemo().setValue(0);
        ckAddMemo().setEnabled(false);
    }
}

// ---- Activation ---------------------------------------------------------------------------

void frmInvoice::Form_Activate()
{
    // Paired with the unhooking in Form_Deactivate: the grid has the mouse wheel only while this
    // window is the active one.
    FlexGridRoutines::HookGridWheel(*this, fgInvoice());
    // Disabled once, an entry stays disabled for the rest of the run.
    if (!FileExists(QStringLiteral("/Services.txt")))
        mnuServices().setEnabled(false);
    if (!FileExists(QStringLiteral("/OIInventoriedItems.txt")))
        mnuItems().setEnabled(false);
    if (!FileExists(QStringLiteral("/CustomItems.txt")))
        mnuCItems().setEnabled(false);
    // The mode comes first: for a new invoice it clears the old one, and the steps below then set
    // the options, labour, terms and headings on top of that.
    PrepareInvoiceMode(dataContext().invoice().ResumingPartialInvoice);
    RefreshInvoiceOptions(true);
    ClearLabor();
    LoadTerms();
    ArrangeAddressLabels();
    SetTaxHeadings();
    PrintingDraft = false;
    readinessEvent(PrintReadiness::Event::WindowActivated);
    // The set-up panel comes up before ShowSoldTo, which ends by putting the focus into a box of
    // that panel.
    mnuSetup_Click();
    // ShowSoldTo empties every address box and refills the sold-to labels from the header fields.
    // On a resumed invoice that would wipe the ship-to address and the attention line belonging to
    // it.
    if (!dataContext().invoice().ResumingPartialInvoice)
        ShowSoldTo();
}

void frmInvoice::Form_Deactivate()
{
    FlexGridRoutines::UnhookGridWheel();
}

// Sets the window up for a new invoice or for one being continued. A new one gets a number,
// today's dates, an empty grid and the template list; a continued one keeps its lines and its
// number, and templates are not offered.
void frmInvoice::PrepareInvoiceMode(bool resuming)
{
    if (!resuming) {
        LoadNextInvoiceNumber();
        cmdInvoice()(0).setCaption(QStringLiteral("&Continue......"));
        cmdInvoice()(0).setToolTipText(QStringLiteral("Create this Invoice"));
        cmdInvoice()(2).setEnabled(true);
        lblInvoiceNo().setVisible(true);
        // The clock is read once, so the invoice date and the shipping date cannot fall on
        // different days around midnight.
        const QDate now = host().now().date();
        DTPicker1().setValue(now);
        DTShip().setValue(now);
        ClearInvoice();
        ShowTemplateList();
    } else {
        cmdInvoice()(0).setCaption(QStringLiteral("Add &To......."));
        cmdInvoice()(0).setToolTipText(QStringLiteral("Continues the Creation of this Invoice"));
        cmdInvoice()(2).setEnabled(false);
        // A continued invoice keeps the number it was saved under, so the box is locked.
        // LoadNextInvoiceNumber unlocks it again for the next new invoice.
        txtInvoiceNo().setLocked(true);
        lblInvoiceNo().setVisible(false);
        // The service date starts from the invoice's own creation date and not from today, so
        // CreationDate must already be that of the continued invoice.
        m_serviceDate = CreationDate;
        DTPicker1().setValue(CreationDate);
        fraTemplates().setVisible(false);
    }
}

// Works out the number to offer from the counter file and the current year. The stored value has
// distinct cases: unset when there is no file, 0 when the file is empty, otherwise the number at
// the start of its text.
void frmInvoice::LoadNextInvoiceNumber()
{
    const int year = host().now().date().year();
    std::optional<double> stored;
    QString storedText;
    if (FileExists(Posting::InvoiceNumberFile)) {
        FileTable& files = program().files();
        VerifyDataRoutines::OpenForInput(Posting::InvoiceNumberFile);
        const int n = dataContext().FileNumber;
        stored = 0;
        if (!files.eof(n)) {
            storedText = files.inputText(n).trimmed();
            try {
                stored = leadingNumber(storedText);
            } catch (const RuntimeError&) {
                // Text that cannot be turned into a number because of an error counts as larger
                // than any invoice number. It then ends in the message below instead of stopping
                // the activation.
                stored = std::numeric_limits<double>::infinity();
            }
        }
        files.closeAll();
    }
    const std::optional<qint32> next = InvoiceRules::nextInvoiceNumber(stored, year);
    if (!next) {
        // Nothing is offered and the file stays as it is, so that the number it holds is
        // seen; the number typed for this invoice corrects it when the invoice is kept.
        InvoiceCounter = 0;
        txtInvoiceNo().setText({});
        txtInvoiceNo().setLocked(false);
        host().message(QStringLiteral("The file %1 holds %2, which is larger than any invoice number "
                                      "(%3 at most), so no number can follow it.\r\nType the number "
                                      "of this invoice into the Invoice Number box: the number after "
                                      "it is offered next.")
                           .arg(Posting::InvoiceNumberFile.mid(1), storedText,
                                QString::number(InvoiceRules::MaxInvoiceNumber)),
                       programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // A number that a posting or a partial invoice already holds is passed over.
    InvoiceCounter = Posting::FirstUnusedInvoiceNumber(*next);
    // The number is saved after the used ones are passed over. If 1041 comes next but 1041 and
    // 1042 are taken, 1043 goes to the file and to the box alike.
    Posting::SaveInvoiceCounter(InvoiceCounter);
    txtInvoiceNo().setText(QString::number(InvoiceCounter));
    txtInvoiceNo().setLocked(false);
}

void frmInvoice::AdvanceInvoiceNumber()
{
    // Counts on from the box and not from the number that was offered: typing 1200 over an offered
    // 1043 makes 1201 the next one.
    InvoiceCounter = Posting::AdvanceInvoiceNumber(txtInvoiceNo().Text());
}

void frmInvoice::RefreshInvoiceOptions(bool keepButtons)
{
    // With keepButtons set, the two buttons stay as they are. Otherwise only those already visible
    // are enabled; neither is made to appear here.
    if (!keepButtons) {
        if (cmdRedo().Visible())
            cmdRedo().setEnabled(true);
        if (cmdPrint().Visible())
            cmdPrint().setEnabled(true);
    }
    Label4()(42).setVisible(false);
    // The second-tax box is reset from the settings on every call, so a choice made earlier for an
    // invoice does not survive it.
    if (program().frmSetup().ckApply2ndTax().Value() == 1) {
        ck2ndTax().setEnabled(true);
        ck2ndTax().setValue(1);
    } else {
        ck2ndTax().setValue(0);
        ck2ndTax().setEnabled(false);
    }
}

void frmInvoice::LoadTerms()
{
    FillTermsList();
    LoadDefaultTerms();
}

void frmInvoice::FillTermsList()
{
    cboTerms().Clear();
    cboTerms().AddItems(TermsList());
    cboTerms().setListIndex(0);
}

void frmInvoice::LoadDefaultTerms()
{
    const std::optional<QString> line = ReadDefaultTerms();
    if (!line) {
        cboTerms().setListIndex(0);
        return;
    }
    // A default that is not in the list gives a negative index. No entry is selected then, and the
    // saved wording itself is put into the edit part, so terms of the user's own are kept.
    const int index = TermsIndexOf(*line);
    cboTerms().setListIndex(index);
    if (index < 0)
        cboTerms().setEditText(*line);
}

void frmInvoice::ArrangeAddressLabels()
{
    // Position 4 of each address is the state and 5 the postal code; the sold-to labels repeat
    // both at 10 and 11. The international layout hides the state and gives its room to the postal
    // line.
    const bool usa = program().frmNewCustomer().USAStyle;
    lblCustomer()(4).setVisible(usa);
    lblCustomer()(10).setVisible(usa);
    txtShipto()(4).setVisible(usa);
    // At 15 twips to a pixel, this is 69 pixels beside a state box and 217 without one.
    const int postal = twipsToPixelsX(usa ? 1035 : 3255);
    for (int i : {5, 11})
        lblCustomer()(i).setMinimumWidth(postal);
    txtShipto()(5).setMinimumWidth(postal);
    for (int i : {4, 10})
        lblCustomer()(i).setFixedWidth(twipsToPixelsX(435));
    txtShipto()(4).setFixedWidth(twipsToPixelsX(435) + 16);
}

void frmInvoice::SetTaxHeadings()
{
    frmSetup& setup = program().frmSetup();
    Label1()(2).setCaption(setup.cboTaxHeading1().Text());
    // The graduated tax goes before the second tax: with both ticked, the heading reads "Tax
    // Surcharge".
    if (setup.ckApplyGraduated().Value() == 1)
        Label1()(0).setCaption(QStringLiteral("Tax Surcharge"));
    else if (setup.ckApply2ndTax().Value() == 1)
        Label1()(0).setCaption(setup.cboTaxHeading2().Text());
    SetupLaborCategories();
}

void frmInvoice::ClearSoldTo()
{
    // The twelve labels are two copies of the same six sold-to lines, 0 to 5 and 6 to 11. Whatever
    // writes one copy has to write the other, since document() reads the second.
    for (int i = 0; i <= 11; ++i)
        lblCustomer()(i).setCaption({});
    for (int i = 0; i <= 5; ++i)
        txtShipto()(i).setText({});
    lblAcct().setCaption({});
    lblAcctNo().setCaption({});
    txtShipto()(6).setText({});
}

void frmInvoice::ShowSoldTo()
{
    ClearSoldTo();
    lblAcct().setCaption(AcctNo);
    lblAcctNo().setCaption(AcctNo);
    // This order is the layout of every address in the window and in InvoiceDocument's SoldTo and
    // ShipTo. State has to stay at 4 and Address4 at 5, because ArrangeAddressLabels hides and
    // resizes by those positions.
    const QString* header[] = {&Customer, &Street, &Address2, &Address3, &State, &Address4};
    for (int i = 0; i < 6; ++i) {
        lblCustomer()(i).setCaption(*header[i]);
        lblCustomer()(i + 6).setCaption(*header[i]);
    }
    txtShipto()(6).SetFocus();
}

// Index 0 copies the sold-to lines into the ship-to boxes; any other index empties them. Box 6,
// the attention line, is left alone both ways.
void frmInvoice::cmdShipToAddress_Click(int Index)
{
    for (int i = 0; i <= 5; ++i)
        txtShipto()(i).setText(Index == 0 ? lblCustomer()(i + 6).Caption() : QString());
    if (Index == 1)
        txtShipto()(0).SetFocus();
}

void frmInvoice::ShowTemplateList()
{
    FileListBox& list = flstInvoiceTemplates();
    // The folder is read again so that a template saved or removed since the last invoice shows up
    // correctly.
    list.Refresh();
    if (list.ListCount() == 0) {
        fraTemplates().setVisible(false);
        return;
    }
    fraTemplates().setVisible(true);
    cmdTemplate()(0).setEnabled(false);
    cmdTemplate()(1).setEnabled(false);
    list.setListIndex(0);
}

// ---- The invoice number -------------------------------------------------------------------

bool frmInvoice::CheckInvoiceNumber()
{
    // Refuses an empty or unusable number with a message and brings the user back to the box; true
    // means the text can be converted.
    const QString text = txtInvoiceNo().Text();
    // The number names the invoice's files: it must be a whole number the counter can hold.
    QString problem;
    // The limit is one below the largest 32-bit value because the counter moves on by one:
    // 2147483646 still leaves room for 2147483647 as the next number.
    if (text.isEmpty())
        problem = QStringLiteral("You have not entered an Invoice Number");
    else if (!InvoiceRules::invoiceNumberFromText(text))
        problem = QStringLiteral("The Invoice Number must be a whole number from 1 to 2147483646");
    if (problem.isEmpty())
        return true;
    host().message(problem, programTitle());
    // The set-up panel is shown first, since a box on a hidden panel cannot take the focus.
    mnuSetup_Click();
    txtInvoiceNo().SetFocus();
    return false;
}

// The account number names the account the invoice is posted to, and nothing in this
// window can set it: an invoice without a usable one goes no further than the set-up
// panel, where the person can still leave and choose the customer again.
bool frmInvoice::CheckAccountNumber()
{
    // Looks at the label and not at the AcctNo field, because the label is what document() puts
    // into the invoice. The result is the message to show, or nothing when the number will do.
    const std::optional<QString> refusal = InvoiceRules::accountNumberRefusal(
        lblAcctNo().Caption(),
        QStringLiteral("Click Menu, then start the invoice again from the customer window with a "
                       "customer whose account number is set."));
    if (!refusal)
        return true;
    host().message(*refusal, programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

// ---- The button dispatcher ----------------------------------------------------------------

void frmInvoice::cmdInvoice_Click(int Index)
{
    switch (Index) {
    case 0: {
        // The number is checked first, and a failure there skips the account check, so the user
        // gets one message at a time. Nothing has been changed yet when either refuses.
        if (!CheckInvoiceNumber() || !CheckAccountNumber())
            return;
        // The optional can be read without a test because CheckInvoiceNumber has just converted
        // the same text. A typed number replaces the offered one in the counter here.
        InvoiceCounter = *InvoiceRules::invoiceNumberFromText(txtInvoiceNo().Text());
        if (txtReference().Text().isEmpty())
            txtReference().setText(QStringLiteral("Prepared ") + today());
        cmdTemplate()(2).setEnabled(true);
        mnuCreate_Click();
        // Row 0 holds the headings, so row 1 is the first line. The way on to printing opens only
        // when that line has something in it, as after a template or on a continued invoice.
        if (!fgInvoice().TextMatrix(1, 1).isEmpty()) {
            cmdPrint().setVisible(true);
            cmdPrint().setEnabled(true);
        }
        break;
    }
    case 1:
        // "&Menu" of the set-up panel: the user leaves the invoice.
        dropUnkeptNarratives();
        program().frmSetup().SaveSettings();
        // The lines are not cleared on this way out. With the flag off, the next activation starts
        // a new invoice, and PrepareInvoiceMode clears them then.
        dataContext().invoice().ResumingPartialInvoice = false;
        Hide();
        program().frmStartup().Show();
        break;
    case 2: txtInvoiceNo().setText(QString::number(InvoiceCounter)); break;
    case 3: fraInstructions()(5).setVisible(true); break;
    case 4:
    case 5: {
        const Charge charge = Index == 4 ? Charge::Misc : Charge::Ship;
        // The amounts are not touched directly: runPanelEvent reads the panel and the invoice into
        // values, lets the event work on those and shows the outcome. The two charges differ only
        // in the value passed, 4 for Misc and 5 for Ship.
        runPanelEvent([charge](PrintReadyPanel& p, InvoiceDocument& doc) { return p.resetCharge(doc, charge); });
        break;
    }
    case 6: fraShipping().setVisible(!fraShipping().Visible()); break;
    case 7:
        fraInstructions()(4).setVisible(false);
        fraInstructions()(2).setVisible(true);
        break;
    case 8:
        fraInstructions()(2).setVisible(false);
        fraInstructions()(4).setVisible(true);
        break;
    case 10:
        fraInstructions()(5).setVisible(false);
        fraInstructions()(2).setVisible(true);
        break;
    case 9: {
        // The lambda holds a reference to this local, so the event has to run before runPanelEvent
        // returns and must not be stored for later.
        const LiveTaxSettings taxes = liveTaxes();
        runPanelEvent([&taxes](PrintReadyPanel& p, InvoiceDocument& doc) { return p.finalize(doc, taxes); });
        break;
    }
    case 11: fraShipping().setVisible(false); break;
    default: break;
    }
}

void frmInvoice::RequireFinalize()
{
    // Records the change, then leads the user to button 9, whose click runs finalize with the
    // current taxes.
    readinessEvent(PrintReadiness::Event::ChargeChanged);
    cmdInvoice()(9).SetFocus();
}

void frmInvoice::cmdExit_Click()
{
    // Every way the invoice leaves the screen ends here; posting and the partial save have
    // kept its narrative by then.
    dropUnkeptNarratives();
    // The flag has to be off before the window is opened again, or the next invoice would be
    // treated as a continued one and get no new number.
    dataContext().invoice().ResumingPartialInvoice = false;
    ClearInvoice();
    txtInvoiceNo().setText({});
    program().frmSetup().SaveSettings();
    Hide();
    program().frmStartup().Show();
}

QString frmInvoice::today() const
{
    return shortDateText(host().now().date());
}

// ---- The invoice as a value ---------------------------------------------------------------

InvoiceLine frmInvoice::lineAt(int row)
{
    // The cells of a line match the grid columns one to one from column 0. writeLine is the exact
    // reverse, so a change in the column order affects both, and saved invoices with them.
    InvoiceLine line;
    for (int col = 0; col < InvoiceLine::Cells; ++col)
        line.setCell(col, c().fgInvoice->TextMatrix(row, col));
    return line;
}

void frmInvoice::writeLine(int row, const InvoiceLine& line)
{
    for (int col = 0; col < InvoiceLine::Cells; ++col)
        fgInvoice().setTextMatrix(row, col, line.cell(col));
}

InvoiceDocument frmInvoice::document()
{
    // The controls must exist before they are read, as this can be called while the window has not
    // been shown.
    ensureLoaded();
    InvoiceDocument d;
    d.InvoiceNo = txtInvoiceNo().Text();
    d.AcctNo = lblAcctNo().Caption();
    for (int i = 0; i < 6; ++i) {
        d.SoldTo[std::size_t(i)] = lblCustomer()(i + 6).Caption();
        d.ShipTo[std::size_t(i)] = txtShipto()(i).Text();
    }
    d.Attention = txtShipto()(6).Text();
    d.Reference = txtReference().Text();
    d.Carrier = cboShipping().Text();
    d.ShipDate = DTShip().Value();
    // The written date comes from CreationDate and not from the date picker, which holds the
    // service date.
    d.WrittenDate = CreationDate;
    d.PrintShipTo = ckShipto().Value() == 1;
    d.AddMemo = ckAddMemo().Value() == 1;
    d.TaxExempt = ckExempt().Value() == 1;
    d.SecondTax = ck2ndTax().Value() == 1;
    d.ApplyVolumePricing = ckApplyVolumeDiscount().Value() == 1;
    d.PackingList = ckPackingList().Value() == 1;
    d.Prepaid = ckPrepaid().Value() == 1;
    d.Terms = cboTerms().Text();
    d.PrepaidAmount = txtPrepaid().Text();
    d.PaymentForm = cboPrepaid().Text();
    // Lines start at row 1, below the headings. Rows past LineCount are left out even if they hold
    // text.
    for (int row = 1; row <= LineCount && row <= InvoiceDocument::MaxLines; ++row)
        d.Lines.push_back(lineAt(row));
    d.Total = Total;
    d.TaxableTotal = TaxableTotal;
    d.Tax = Tax;
    d.Tax2 = Tax2;
    d.Ship = Ship;
    d.Misc = Misc;
    d.Discount = Discount;
    d.FlatDiscount = FlatDiscount;
    d.GrandTotal = GrandTotal;
    // The braces fill the members by position, so this order has to match their declaration. The
    // texts are kept beside the amounts so that setDocument can show them as they stood, without
    // formatting them anew.
    d.TotalsText = {txtTotal().Text(), txtTax().Text(),  txtTax2().Text(),    txtGrandTotal().Text(),
                    txtShip().Text(),  txtMisc().Text(), txtDiscount().Text()};
    return d;
}

// The reverse of document(). An activation that follows replaces the terms and the second-tax
// choice set here with the defaults.
void frmInvoice::setDocument(const InvoiceDocument& d)
{
    ensureLoaded();
    txtInvoiceNo().setText(d.InvoiceNo);
    lblAcctNo().setCaption(d.AcctNo);
    lblAcct().setCaption(d.AcctNo);
    for (int i = 0; i < 6; ++i) {
        lblCustomer()(i).setCaption(d.SoldTo[std::size_t(i)]);
        lblCustomer()(i + 6).setCaption(d.SoldTo[std::size_t(i)]);
        txtShipto()(i).setText(d.ShipTo[std::size_t(i)]);
    }
    txtShipto()(6).setText(d.Attention);
    txtReference().setText(d.Reference);
    cboShipping().setText(d.Carrier);
    // A missing date leaves the picker, and CreationDate below, at the value they already have.
    if (d.ShipDate.isValid())
        DTShip().setValue(d.ShipDate);
    if (d.WrittenDate.isValid())
        CreationDate = d.WrittenDate;
    ckShipto().setValue(d.PrintShipTo);
    ckAddMemo().setValue(d.AddMemo);
    ckExempt().setValue(d.TaxExempt);
    ck2ndTax().setValue(d.SecondTax);
    ckApplyVolumeDiscount().setValue(d.ApplyVolumePricing);
    ckPackingList().setValue(d.PackingList);
    ckPrepaid().setValue(d.Prepaid);
    cboTerms().setText(d.Terms);
    txtPrepaid().setText(d.PrepaidAmount);
    cboPrepaid().setText(d.PaymentForm);
    // Emptied first, so that an invoice of 3 lines loaded over one of 10 leaves no old rows 4 to
    // 10 behind.
    ClearInvoiceGrid();
    const int count = std::min<int>(int(d.Lines.size()), InvoiceDocument::MaxLines);
    for (int i = 0; i < count; ++i)
        writeLine(i + 1, d.Lines[std::size_t(i)]);
    LineCount = qint16(count);
    // Needs the new LineCount, because it decides from it whether the post buttons may still add a
    // line.
    refreshLineRoom();
    // The amounts follow the lines because the grid reports each cell written to linesChanged.
    // They are taken from the value as saved and not worked out again.
    Total = d.Total;
    TaxableTotal = d.TaxableTotal;
    Tax = d.Tax;
    Tax2 = d.Tax2;
    Ship = d.Ship;
    Misc = d.Misc;
    Discount = d.Discount;
    FlatDiscount = d.FlatDiscount;
    GrandTotal = d.GrandTotal;
    txtTotal().setText(d.TotalsText.Total);
    txtTax().setText(d.TotalsText.Tax);
    txtTax2().setText(d.TotalsText.Tax2);
    txtGrandTotal().setText(d.TotalsText.GrandTotal);
    txtShip().setText(d.TotalsText.Ship);
    txtMisc().setText(d.TotalsText.Misc);
    txtDiscount().setText(d.TotalsText.Discount);
}

} // namespace orvane
