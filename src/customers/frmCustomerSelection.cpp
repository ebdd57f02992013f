/*
 * Runs the window in which the customer of a stored proposal is chosen for a new invoice. Loading
 * the window reads the proposals into m_proposals and the grid, and each activation clears the
 * customer shown. A click on a grid row copies that proposal into the customer labels and enables
 * the invoice buttons; creating the invoice reads the labels back and passes them to the invoice
 * window. The labels are thus where the chosen customer is kept, and SetSelectionState keeps
 * buttons and instructions in step with the choice.
 */
#include "customers/frmCustomerSelection.h"

#include "customers/frmNewCustomer.h"
#include "invoice/InvoiceRules.h"
#include "invoice/frmInvoice.h"
#include "platform/host/Host.h"
#include "platform/values/NumberText.h"
#include "shell/AppIdentity.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kLayoutKey = executableName();

using Proposal = ProposalFiles::Proposal;

// The amount as currency in the user's locale. The file writes it as Write does, "." the
// decimal point whatever the locale ("1250.5"); a text in the locale's own currency form
// ("$1,250.50") reads as the locale reads it, and a text that is no amount stays as read.
QString amountText(const QString& value)
{
    // A dot counts as the decimal point here, so "1.250" gives 1.25 even where the locale groups
    // thousands with a dot. "1,250.50" does not match, because of its comma, and goes to the
    // locale's reading.
    static const QRegularExpression writtenNumber(
        QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    const std::optional<Currency> amount = writtenNumber.match(value).hasMatch()
        ? parseAmount(value, QLocale::c())
        : parseAmount(value);
    return amount ? formatCurrency(*amount) : value;
}

} // namespace

frmCustomerSelection::frmCustomerSelection(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmCustomerSelection"), registry, host)
{
}

void frmCustomerSelection::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Customer Selection"));
    auto* page = new QVBoxLayout(client);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(12);

    auto* top = new QHBoxLayout;
    // The two instruction frames share the top row. SetSelectionState shows frame 0 while no
    // customer is chosen and frame 1 once one is.
    auto& start = c().fraInstructions.add(0, new Frame(client));
    auto* startColumn = new QVBoxLayout(&start);
    auto* startText = new Label(&start, {}, QStringLiteral("To Create an Invoice, Select a Customer from "
                                                           "your Customer List or an Existing Proposal"));
    startText->setWordWrap(true);
    startColumn->addWidget(startText);
    const QString startCaptions[] = {QStringLiteral("Select Customer from Customer List"),
                                     QStringLiteral("Select Customer from Existing Proposal")};
    const QString startTips[] = {QStringLiteral("opens the customer window"),
                                 QStringLiteral("opens the proposal window")};
    // The index is the Startup value that cmdStartup_Click receives, so captions and tips must
    // stay in the order of that enum.
    for (int index = 0; index < 2; ++index) {
        auto& button = c().cmdStartup.add(index, new CommandButton(&start, {}, startCaptions[index]));
        button.setToolTipText(startTips[index]);
        button.Click = [this, index] { cmdStartup_Click(index); };
        startColumn->addWidget(&button);
    }
    // Stays off until LoadProposals has found at least one proposal to choose from.
    c().cmdStartup(FromProposal).setEnabled(false);
    top->addWidget(&start, 1);

    auto& create = c().fraInstructions.add(1, new Frame(client));
    auto* createColumn = new QVBoxLayout(&create);
    createColumn->addWidget(new Label(&create, {}, QStringLiteral("Click Create an Invoice")));
    create.setVisible(false);
    top->addWidget(&create, 1);
    page->addLayout(top);

    c().fraProposals = new Frame(client, QStringLiteral("fraProposals"), QStringLiteral("Existing Proposals"));
    auto* proposals = new QVBoxLayout(c().fraProposals);
    proposals->addWidget(new Label(c().fraProposals, {}, QStringLiteral("Left Click on a Proposal to Select it")));
    c().fgProposals = new FlexGrid(c().fraProposals);
    c().fgProposals->setObjectName(QStringLiteral("fgProposals"));
    c().fgProposals->setAccessibleName(QStringLiteral("Existing Proposals"));
    // The headings between the bars stand in the order of ProposalColumn; moving one means moving
    // its enum value too.
    c().fgProposals->setFormatString(QStringLiteral(
        "^Proposal No|^Created on       |<Customer Information                        |^        Amount    "));
    c().fgProposals->setFixedCols(0);
    c().fgProposals->setRows(1);
    c().fgProposals->setColAlignment(AmountColumn, flexAlignRightCenter);
    c().fgProposals->setToolTip(QStringLiteral("Info about Proposals Displays here"));
    c().fgProposals->setMinimumSize(620, 200);
    c().fgProposals->Click = [this] { fgProposals_Click(); };
    proposals->addWidget(c().fgProposals, 1);
    c().cmdCancelselectProposal = new CommandButton(c().fraProposals, QStringLiteral("cmdCancelselectProposal"),
                                                  QStringLiteral("Cancel Select from Proposal"));
    c().cmdCancelselectProposal->Click = [this] {
        cmdCancelselectProposal_Click();
    };
    proposals->addWidget(c().cmdCancelselectProposal, 0, Qt::AlignRight);
    c().fraProposals->setVisible(false);
    // Stretch 10 against the 1 of the spacer further down gives the grid nearly all the spare
    // height while it is shown.
    page->addWidget(c().fraProposals, 10);

    // The page layout must be on the client by now, because createCustomerInfo adds its frame
    // through client->layout().
    createCustomerInfo(client);
    page->addStretch(1);   // takes the room of the proposals while they are hidden

    auto& back = c().cmdCreation.add(ReturnToMenu, new CommandButton(client, {}, QStringLiteral(
                                                                                 "Return without Selecting a Customer")));
    back.setToolTipText(QStringLiteral("return to the main menu"));
    back.Click = [this] { cmdCreation_Click(ReturnToMenu); };
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(&back);
    page->addLayout(bottom);
    window()->resize(720, 560);
}

// Builds labels 1 to 8 in grid rows 0 to 7 and the account number in row 8. A proposal fills
// labels 1 to 7 only; it has no value for label 8, the cell phone.
void frmCustomerSelection::createCustomerInfo(QWidget* client)
{
    c().fraProjectInfo = new Frame(client, QStringLiteral("fraProjectInfo"), QStringLiteral("Customer Information"));
    auto* info = new QVBoxLayout(c().fraProjectInfo);
    auto* fields = new QGridLayout;
    const QString headings[] = {QStringLiteral("Name"),       QStringLiteral("Address #1"),
                                QStringLiteral("Address #2"), QStringLiteral("Address #3"),
                                QStringLiteral("Address #4"), QStringLiteral("Address #5"),
                                QStringLiteral("Telephone"),  QStringLiteral(" Cell Phone")};
    for (int index = 1; index <= 8; ++index) {
        auto* heading = new Label(c().fraProjectInfo, {}, headings[index - 1]);
        auto& value = c().lblCustomerInfo.add(index, new Label(c().fraProjectInfo));
        value.setAccessibleName(headings[index - 1].trimmed());
        // With mnemonics off, the & of a name such as "Smith & Sons" is plain text and no shortcut
        // mark.
        value.setUseMnemonic(false);
        value.setMinimumWidth(260);
        fields->addWidget(heading, index - 1, 0);
        fields->addWidget(&value, index - 1, 1);
    }
    c().lblAccount = new Label(c().fraProjectInfo, QStringLiteral("lblAccount"));
    c().lblAccount->setAccessibleName(QStringLiteral("Acct No"));
    c().lblAccount->setUseMnemonic(false);
    fields->addWidget(new Label(c().fraProjectInfo, {}, QStringLiteral("Acct No")), 8, 0);
    fields->addWidget(c().lblAccount, 8, 1);
    fields->setColumnStretch(1, 1);
    info->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString captions[] = {QStringLiteral("&Create an Invoice"), QStringLiteral("Select a Different Customer")};
    // CreateInvoice is 1, so the captions are read at index - 1. Both buttons start disabled, as
    // no customer is chosen yet.
    for (int index = CreateInvoice; index <= DifferentCustomer; ++index) {
        auto& button = c().cmdCreation.add(index, new CommandButton(c().fraProjectInfo, {}, captions[index - 1]));
        button.setEnabled(false);
        button.Click = [this, index] { cmdCreation_Click(index); };
        buttons->addWidget(&button);
    }
    info->addLayout(buttons);
    client->layout()->addWidget(c().fraProjectInfo);
}


void frmCustomerSelection::Form_Load()
{
    if (!restoreLayout(kLayoutKey))
        centreOnScreen();
    LoadProposals();
}

// Fills m_proposals and the grid from the same list in the same order. The files left out are
// reported before the test for an empty list, so a folder with nothing but unreadable files brings
// both messages.
void frmCustomerSelection::LoadProposals()
{
    ProposalFiles::Listing listing = ProposalFiles::LoadProposals();
    if (!listing.unreadable.isEmpty())
        host().message(ProposalFiles::UnreadableMessage(listing.unreadable), programTitle(),
                       MsgButtons::OK, MsgIcon::Exclamation);
    m_proposals = std::move(listing.proposals);
    FlexGrid& grid = fgProposals();
    if (m_proposals.empty()) {
        host().message(QStringLiteral("No Proposals Exist"), programTitle());
        cmdStartup()(FromProposal).setEnabled(false);
        return;
    }
    cmdStartup()(FromProposal).setEnabled(true);
    // Row 0 holds the headings: three proposals make four rows, and row 3 shows m_proposals[2].
    // fgProposals_Click relies on this offset.
    grid.setRows(int(m_proposals.size()) + 1);
    grid.setRow(1);
    for (int row = 1; row <= int(m_proposals.size()); ++row) {
        const Proposal& p = m_proposals[std::size_t(row - 1)];
        grid.setTextMatrix(row, NumberColumn, p[Proposal::Number]);
        grid.setTextMatrix(row, CreatedColumn, p[Proposal::CreatedOn]);
        grid.setTextMatrix(row, CustomerColumn, p[Proposal::Customer]);
        grid.setTextMatrix(row, AmountColumn, amountText(p[Proposal::Amount]));
    }
}

// Each return to the window starts without a customer. The labels are cleared together with the
// buttons, so no earlier account number is left for the next invoice.
void frmCustomerSelection::Form_Activate()
{
    for (const auto& [index, label] : lblCustomerInfo())
        label->setCaption(QString());
    lblAccount().setCaption(QString());
    SetSelectionState(false);
}

// Switches the two customer buttons and the instruction frames together. It leaves the labels and
// the proposal frame alone; callers change those themselves.
void frmCustomerSelection::SetSelectionState(bool customerChosen)
{
    cmdCreation()(CreateInvoice).setEnabled(customerChosen);
    cmdCreation()(DifferentCustomer).setEnabled(customerChosen);
    fraInstructions()(0).setVisible(!customerChosen);
    fraInstructions()(1).setVisible(customerChosen);
}

// Going to the customer list unloads this window, so the proposals are read again at its next
// load. Choosing from a proposal only uncovers the grid.
void frmCustomerSelection::cmdStartup_Click(int Index)
{
    if (Index == FromCustomerList) {
        program().frmNewCustomer().Show();
        Unload();
    } else if (Index == FromProposal) {
        fraProposals().setVisible(true);
    }
}

void frmCustomerSelection::fgProposals_Click()
{
    const int row = fgProposals().Row();
    // Row 0 is the heading row, and a row past the list has no proposal behind it; either one is
    // ignored.
    if (row < 1 || row > int(m_proposals.size()))
        return;
    const Proposal& p = m_proposals[std::size_t(row - 1)];
    cmdCreation()(CreateInvoice).setEnabled(true);
    lblAccount().setCaption(p[Proposal::AcctNo]);
    // Walks the enum from Customer to Telephone: label 1 takes value 4, the name, and label 7
    // takes value 10, the telephone. A new value between these two would shift the labels.
    for (int index = 1; index <= 7; ++index)
        lblCustomerInfo()(index).setCaption(p.values[std::size_t(Proposal::Customer + index - 1)]);
    fraProposals().setVisible(false);
    SetSelectionState(true);
}

void frmCustomerSelection::cmdCancelselectProposal_Click()
{
    fraProposals().setVisible(false);
    SetSelectionState(false);
}

// An account number that is refused leaves the window open with its selection as it was, so the
// user can still take a different customer.
void frmCustomerSelection::cmdCreation_Click(int Index)
{
    switch (Index) {
    case CreateInvoice: {
        // The invoice is posted to the account this number names: refused here, where
        // another customer can still be chosen.
        if (const std::optional<QString> refusal = InvoiceRules::accountNumberRefusal(
                lblAccount().Caption(),
                QStringLiteral("Click \"Select a Different Customer\", then select the customer from your "
                               "Customer List (add the customer there with an account number if it is new)."))) {
            host().message(*refusal, programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        // The numbers are label indexes, not Proposal values. Address3 receives the city (label 4)
        // and Address4 the zip (label 6), with the state between them.
        const auto info = [this](int index) { return lblCustomerInfo()(index).Caption(); };
        frmInvoice& invoice = program().frmInvoice();
        invoice.Customer = info(1);
        invoice.Street = info(2);
        invoice.Address2 = info(3);
        invoice.Address3 = info(4);
        invoice.State = info(5);
        invoice.Address4 = info(6);
        invoice.Tel = info(7);
        invoice.AcctNo = lblAccount().Caption();
        invoice.Show();
        // Hidden and not unloaded, so m_proposals and the grid stay filled for the next time the
        // window is shown.
        Hide();
        break;
    }
    // The old customer's text stays in the labels, but no invoice can be made from it while the
    // button is disabled.
    case DifferentCustomer: SetSelectionState(false); break;
    case ReturnToMenu:
        Hide();
        program().frmStartup().Show();
        break;
    default: break;
    }
}

void frmCustomerSelection::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    // Only closing by the window's own control menu ends the program. An unload from code, as in
    // cmdStartup_Click, passes through here without effect.
    if (UnloadMode == UnloadMode::FormControlMenu) {
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmCustomerSelection::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The grid never takes the wheel, so whatever grid another window hooked (the customer
    // window just shown, say) keeps it.
    saveLayout(kLayoutKey);
}

} // namespace orvane
