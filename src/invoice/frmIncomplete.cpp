/*
 * Shows the partial invoices in a grid and lets the user resume one in the invoice window, purge
 * one or all of them, or print the list. LoadIncomplete fills the grid and m_files in the same
 * order, and selectedFile turns the current grid row into a file by position alone, so the two
 * must be refilled together and the grid must not be sorted on its own. The buttons and the double
 * click meet in Command1_Click; after a purge the list is loaded again and the main menu comes
 * back.
 */
#include "invoice/frmIncomplete.h"

#include "invoice/InvoiceState.h"
#include "invoice/PartialInvoices.h"
#include "invoice/frmInvoice.h"
#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "printing/InvoicePrinting.h"
#include "printing/InvoicesReport.h"
#include "shell/AppIdentity.h"
#include "shell/DataContext.h"
#include "shell/FlexGridRoutines.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Restoring and saving the layout must use the same key, or the saved layout is not found again.
const QString kLayoutKey = executableName();
const QString kTitle = QStringLiteral("Partial Invoices");
constexpr int Columns = 4;

struct ButtonSpec {
    const char* caption;
    const char* tip;
};
// The position in this table becomes the Command1 index that Command1_Click switches on, so moving
// an entry changes which command its caption runs. The loop in createControls counts four entries.
constexpr ButtonSpec kButtons[] = {
    {"&Menu", "Return to Main Menu"},
    {"&Add to Selected Invoice", "Add items to the Selected Invoice"},
    {"&Purge All Invoices", "Deletes all Partial Invoices"},
    {"&Purge Selected Invoice", "Deletes the Selected Invoice"},
};

// Any answer other than Yes counts as a refusal.
bool confirmed(Host& host, const QString& prompt, const QString& title)
{
    return host.message(prompt, title, MsgButtons::YesNo) == MsgAnswer::Yes;
}

} // namespace

frmIncomplete::frmIncomplete(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmIncomplete"), registry, host)
{
}

void frmIncomplete::createControls(QWidget* client)
{
    setCaption(kTitle);
    auto* page = new QVBoxLayout(client);
    page->setContentsMargins(16, 16, 16, 16);
    c().Label1 = new Label(client, QStringLiteral("Label1"),
                         QStringLiteral("Click an Invoice to Select it, then click"));
    page->addWidget(c().Label1);

    c().fgIncomplete = new FlexGrid(client);
    c().fgIncomplete->setObjectName(QStringLiteral("fgIncomplete"));
    c().fgIncomplete->setAccessibleName(kTitle);
    c().fgIncomplete->setCols(Columns);
    c().fgIncomplete->setRows(2);
    c().fgIncomplete->setFixedRows(1);
    c().fgIncomplete->setFixedCols(0);
    const QString heads[Columns] = {QStringLiteral("Invoice No"), QStringLiteral("Account Number"),
                                    QStringLiteral("Account Name"), QStringLiteral("Last Modified Date")};
    const int alignments[Columns] = {flexAlignCenterCenter, flexAlignCenterCenter, flexAlignLeftCenter,
                                     flexAlignCenterCenter};
    const int widths[Columns] = {1600, 1800, 4000, 1900};
    for (int col = 0; col < Columns; ++col) {
        c().fgIncomplete->setTextMatrix(0, col, heads[col]);
        c().fgIncomplete->setColAlignment(col, alignments[col]);
        c().fgIncomplete->setFixedAlignment(col, flexAlignCenterCenter);
        c().fgIncomplete->setColWidth(col, widths[col]);
    }
    c().fgIncomplete->setMinimumSize(640, 280);
    c().fgIncomplete->Click = [this] { fgIncomplete_Click(); };
    c().fgIncomplete->DblClick = [this] { fgIncomplete_DblClick(); };
    page->addWidget(c().fgIncomplete, 1);

    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        CommandButton& b = c().Command1.add(
            i, new CommandButton(client, {}, QString::fromLatin1(kButtons[i].caption)));
        b.setToolTipText(QString::fromLatin1(kButtons[i].tip));
        b.Click = [this, i] { Command1_Click(i); };
        buttons->addWidget(&b);
    }
    c().cmdReport = new CommandButton(client, QStringLiteral("cmdReport"),
                                    QStringLiteral("Print Partial Invoice &Report"));
    c().cmdReport->setToolTipText(QStringLiteral("Prints a Report of all Partial Invoices"));
    c().cmdReport->Click = [this] { cmdReport_Click(); };
    buttons->addWidget(c().cmdReport);
    page->addLayout(buttons);
}

void frmIncomplete::Form_Load()
{
    restoreLayout(kLayoutKey);
    LoadIncomplete();
}

void frmIncomplete::Form_Activate()
{
    fgIncomplete().update();
}

// Count and file list are emptied before the listing is read, so no earlier file can be selected
// if nothing is found. Unreadable files are reported first and do not keep the others from being
// shown.
void frmIncomplete::LoadIncomplete()
{
    IncompleteCount = 0;
    m_files.clear();
    FlexGrid& grid = fgIncomplete();
    const PartialInvoices::Listing listing = PartialInvoices::List();
    if (!listing.unreadable.isEmpty())
        host().message(PartialInvoices::UnreadableMessage(listing.unreadable), kTitle,
                       MsgButtons::OK, MsgIcon::Exclamation);
    // One blank row stays under the headings. It maps to no file, because m_files is empty, and
    // the window hides itself, even when this runs from Form_Load.
    if (listing.files.isEmpty()) {
        grid.setRows(2);
        for (int c = 0; c < Columns; ++c)
            grid.setTextMatrix(1, c, QString());
        Hide();
        return;
    }
    const int count = int(listing.files.size());
    grid.setRows(1 + count);
    // Makes the first invoice the current one, so there is a selection before the user clicks.
    grid.setRow(1);
    // Only the count is capped at the largest qint16: with 40000 files it holds 32767, while the
    // grid and m_files hold them all.
    IncompleteCount = qint16(std::min<int>(count, 32767));
    m_files = listing.files;
    for (int i = 0; i < count; ++i) {
        // A row with fewer than four texts gives blank cells, since value() returns an empty
        // string past the end.
        const QStringList& row = listing.rows[std::size_t(i)];
        for (int c = 0; c < Columns; ++c)
            grid.setTextMatrix(i + 1, c, row.value(c));
    }
}

QString frmIncomplete::selectedFile()
{
    // Row 0 is the heading, and also stands for a grid not yet created; both give an empty name.
    // With three files, rows 1 to 3 map to m_files[0] to m_files[2].
    const int row = c().fgIncomplete ? c().fgIncomplete->Row() : 0;
    if (row < 1 || row > m_files.size())
        return {};
    return m_files[row - 1];
}

// Returns false without a message when nothing is selected. When the file cannot be loaded the
// user is told and the list is read again, but the invoice window has been cleared by then.
bool frmIncomplete::LoadPartialIntoInvoice()
{
    const QString file = selectedFile();
    if (file.isEmpty())
        return false;
    // Cleared first, so nothing of the invoice last on screen (labour, narrative) stays;
    // the file then sets only what it holds, and the carrier and the set-up options stay
    // as the set-up panel has them.
    frmInvoice& window = program().frmInvoice();
    window.ClearInvoice();
    const std::optional<InvoiceDocument> invoice = PartialInvoices::Load(file, window.document());
    if (!invoice) {
        host().message(PartialInvoices::UnreadableMessage({file}), kTitle, MsgButtons::OK,
                       MsgIcon::Exclamation);
        LoadIncomplete();
        return false;
    }
    Program& prog = program();
    // Set only after a successful load, so a failed one does not mark the invoice on screen as
    // resumed.
    prog.data().invoice().ResumingPartialInvoice = true;
    // Posting deletes exactly this file: the name the listing gave, not a text of the grid.
    prog.data().invoice().ResumedPartialFile = PartialInvoices::DataFileName(file);
    ShowInInvoiceWindow(*invoice);
    return true;
}

void frmIncomplete::ShowInInvoiceWindow(const InvoiceDocument& invoice)
{
    // The creation date becomes the file's "Last Modified Date".
    program().frmInvoice().setDocument(invoice);
}

void frmIncomplete::ReturnToMenu()
{
    Hide();
    program().frmStartup().Show();
}

void frmIncomplete::PurgeAllPartialInvoices()
{
    PartialInvoices::PurgeAll();
}

void frmIncomplete::Command1_Click(int Index)
{
    FlexGrid& grid = fgIncomplete();
    // Read before a reload rewrites the grid. It serves the messages only; the file to load or
    // purge comes from selectedFile().
    const QString number = grid.Row() >= 1 ? grid.TextMatrix(grid.Row(), 0) : QString();
    switch (Index) {
    case 0:
        ReturnToMenu();
        break;
    case 1:
        // LoadPartialIntoInvoice has reported a failed load itself, so this window just stays
        // open.
        if (!LoadPartialIntoInvoice())
            return;
        host().message(QStringLiteral("Partial Invoice Number ") + number +
                           QStringLiteral("\r\nhas been loaded into the Invoice Screen.\r\n\r\n"
                                          "Click OK\r\n\r\nThe Invoice Screen will display.\r\n\r\n"
                                          "Click the [Add To......] Button"),
                       QStringLiteral("Partial Invoice Loaded"));
        Hide();
        program().frmInvoice().Show();
        break;
    case 2:
        // The second question is asked only after a Yes to the first, and nothing is deleted
        // unless both are confirmed.
        if (!confirmed(host(), QStringLiteral("This will Purge ALL Incomplete Invoices"),
                       QStringLiteral("Purge Incomplete Invoices")) ||
            !confirmed(host(), QStringLiteral("Are You Sure?"), QStringLiteral("Purge Confirmation")))
            return;
        PurgeAllPartialInvoices();
        LoadIncomplete();
        ReturnToMenu();
        break;
    case 3: {
        // Turned off at every use, a cancelled one included; a click in the grid turns it on
        // again, so each purge needs a fresh selection.
        Command1()(3).setEnabled(false);
        const QString file = selectedFile();
        if (file.isEmpty())
            return;
        if (!confirmed(host(), QStringLiteral("This will Purge Incomplete Invoice# ") + number,
                       QStringLiteral("Purge Incomplete Invoice")) ||
            !confirmed(host(), QStringLiteral("Are You Sure?"), QStringLiteral("Purge Confirmation")))
            return;
        // The file name was taken before this, because LoadIncomplete replaces m_files and the
        // current row.
        PartialInvoices::Purge(file);
        LoadIncomplete();
        ReturnToMenu();
        break;
    }
    default:
        break;
    }
}

void frmIncomplete::fgIncomplete_Click()
{
    Command1()(3).setEnabled(true);
    // With the focus on the add button, the invoice just clicked can be loaded from the keyboard.
    Command1()(1).setFocus();
}

// Same path as the add button, its messages included.
void frmIncomplete::fgIncomplete_DblClick()
{
    Command1_Click(1);
}

void frmIncomplete::cmdReport_Click()
{
    // A RuntimeError from printing is handed on here instead of leaving the click handler; other
    // exceptions pass through.
    try {
        OIPrint::PrintInvoicesReport(QStringLiteral("Incomplete Invoices Report"), fgIncomplete());
    } catch (const RuntimeError& error) {
        InvoicePrinting::endFailedPrint(error);
    }
}

void frmIncomplete::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    saveLayout(kLayoutKey);
    // The parameter has the name of its type, but a name before :: is looked up only among types
    // and namespaces, so the enumerator is still found. Closing through the control menu ends the
    // whole program, whereas ReturnToMenu only hides this window.
    if (UnloadMode == UnloadMode::FormControlMenu)
        OrvaneMasterModule::ExitProgram();
}

// Repeats the unhooking and saving of Form_QueryUnload, so both steps must tolerate running twice
// when one close raises both events.
void frmIncomplete::Form_Unload(int& Cancel)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    saveLayout(kLayoutKey);
}

} // namespace orvane
