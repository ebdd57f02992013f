/*
 * Shows the sales journal's invoices of a chosen date range in a grid with a totals row below
 * them, and prints that grid. Form_Load sets the range to the current month; activating the form
 * or changing a date runs LoadReport, which reads the journal anew, rewrites the grid and sets
 * m_rows. Printing takes its rows back out of the grid, not from the journal, and needs m_rows to
 * tell the invoices from the totals row. One column table serves both the grid and the paper.
 */
#include "reports/frmInvoiceReport.h"

#include "invoice/PostingRecords.h"
#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "printing/InvoicePrinting.h"
#include "reports/ReportPrinting.h"
#include "shell/AppIdentity.h"
#include "shell/FlexGridRoutines.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvane {

namespace {

const QString kLayoutKey = executableName();

struct ColumnSpec {
    const char* head;
    int widthTwips;
    bool amount;
};
// The order here must match the order in which LoadReport fills a row, since the cells are matched
// to the heads by position alone. The widths add up to 10500 twips, about 7.3 inches, and go to
// the printed table as well, which narrows them when the page is too small.
constexpr ColumnSpec kColumns[frmInvoiceReport::ColumnCount] = {
    {"Date", 1150, false},       {"Invoice No", 1200, false}, {"Account", 1100, false},
    {"Customer", 2500, false},   {"Sub-Total", 1250, true},   {"Taxes", 1000, true},
    {"Discount", 1000, true},    {"Grand Total", 1300, true},
};

// "1 invoice", "2 invoices".
QString invoiceCount(int count)
{
    return count == 1 ? QStringLiteral("1 invoice") : QStringLiteral("%1 invoices").arg(count);
}

} // namespace

frmInvoiceReport::frmInvoiceReport(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmInvoiceReport"), registry, host)
{
}

frmInvoiceReport::~frmInvoiceReport() = default;

void frmInvoiceReport::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Invoice Report"));
    auto* page = new QVBoxLayout(client);
    page->setContentsMargins(16, 16, 16, 16);

    auto* range = new QHBoxLayout;
    auto* dates = new QFormLayout;
    c().DTStart = new DatePicker(client);
    c().DTStart->setObjectName(QStringLiteral("DTStart"));
    c().DTEnd = new DatePicker(client);
    c().DTEnd->setObjectName(QStringLiteral("DTEnd"));
    auto* startLabel = new Label(client, {}, QStringLiteral("&Start Date"));
    startLabel->setBuddy(c().DTStart);
    auto* endLabel = new Label(client, {}, QStringLiteral("&End Date"));
    endLabel->setBuddy(c().DTEnd);
    dates->addRow(startLabel, c().DTStart);
    dates->addRow(endLabel, c().DTEnd);
    range->addLayout(dates);
    range->addStretch(1);
    c().lblCount = new Label(client, QStringLiteral("lblCount"));
    range->addWidget(c().lblCount, 0, Qt::AlignBottom);
    page->addLayout(range);

    c().fgReport = new FlexGrid(client);
    c().fgReport->setObjectName(QStringLiteral("fgReport"));
    c().fgReport->setAccessibleName(QStringLiteral("Invoices of the date range"));
    c().fgReport->setCols(ColumnCount);
    // Only the heading row exists until LoadReport runs; it is fixed, and the data starts at row
    // 1.
    c().fgReport->setRows(1);
    c().fgReport->setFixedRows(1);
    c().fgReport->setFixedCols(0);
    for (int col = 0; col < ColumnCount; ++col) {
        c().fgReport->setTextMatrix(0, col, QString::fromLatin1(kColumns[col].head));
        c().fgReport->setColWidth(col, kColumns[col].widthTwips);
        c().fgReport->setFixedAlignment(col, flexAlignCenterCenter);
        // The same flag right-aligns the column on paper, through rightAligned of the report's
        // column.
        c().fgReport->setColAlignment(col, kColumns[col].amount ? flexAlignRightCenter : flexAlignLeftCenter);
    }
    c().fgReport->setMinimumSize(900, 360);
    page->addWidget(c().fgReport, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    c().cmdPrint = new CommandButton(client, QStringLiteral("cmdPrint"), QStringLiteral("Print Report"));
    c().cmdPrint->setToolTipText(QStringLiteral("Prints the Invoice Report"));
    c().cmdPrint->Click = [this] { cmdPrint_Click(); };
    c().cmdMenu = new CommandButton(client, QStringLiteral("cmdMenu"), QStringLiteral("&Menu"));
    c().cmdMenu->setToolTipText(QStringLiteral("Return to Main Menu"));
    c().cmdMenu->Click = [this] { cmdMenu_Click(); };
    buttons->addWidget(c().cmdPrint);
    buttons->addWidget(c().cmdMenu);
    page->addLayout(buttons);

    // Connected last, since LoadReport uses the grid, the count label and the print button, which
    // must all exist by then.
    c().DTStart->Change = [this] { LoadReport(); };
    c().DTEnd->Change = [this] { LoadReport(); };
}

void frmInvoiceReport::Form_Load()
{
    restoreLayout(kLayoutKey);
    const QDate today = host().now().date();
    const QDate first(today.year(), today.month(), 1);
    DTStart().setValue(first);
    // The last day is reached from the first of the next month, which takes care of month lengths
    // and leap years: on 15 February 2024 the range starts on 1 February, and 1 March less one day
    // gives 29 February.
    DTEnd().setValue(first.addMonths(1).addDays(-1));
}

void frmInvoiceReport::Form_Activate()
{
    LoadReport();
}

// Rebuilds the whole list from the journal on each call. A range without invoices, such as one
// whose start lies after its end, leaves just the totals row and a disabled print button.
void frmInvoiceReport::LoadReport()
{
    FlexGrid& grid = fgReport();
    const QDate start = DTStart().Value();
    const QDate end = DTEnd().Value();
    std::vector<QStringList> rows;
    Currency total, taxes, discount, grandTotal;
    for (const JournalRecord& r : ReadSalesJournal()) {
        // Both end days belong to the range. A record without a valid date is left out of the rows
        // and of the sums alike.
        if (!r.InvoiceDate.isValid() || r.InvoiceDate < start || r.InvoiceDate > end)
            continue;
        rows.push_back({shortDateText(r.InvoiceDate), r.InvoiceNo.trimmed(), r.AcctNo.trimmed(),
                        r.CustomerName.trimmed(), formatCurrency(r.Total), formatCurrency(r.Taxes),
                        formatCurrency(r.Discount), formatCurrency(r.GrandTotal)});
        // The sums are taken from the record's amounts, not from the formatted texts in the cells.
        total += r.Total;
        taxes += r.Taxes;
        discount += r.Discount;
        grandTotal += r.GrandTotal;
    }
    // Counted before the totals row is added, so m_rows holds invoices only. With 3 invoices, rows
    // ends up with 4 entries and the grid with 5 rows: the heads in row 0, the invoices in rows 1
    // to 3, the totals in row 4, which is m_rows + 1.
    m_rows = int(rows.size());
    rows.push_back({QStringLiteral("Totals"), QString(), QString(),
                    invoiceCount(m_rows), formatCurrency(total),
                    formatCurrency(taxes), formatCurrency(discount), formatCurrency(grandTotal)});
    // Redrawing is held back while the cells are written one by one, and has to be switched on
    // again afterwards.
    grid.setRedraw(false);
    grid.setRows(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        for (int c = 0; c < ColumnCount; ++c)
            grid.setTextMatrix(i + 1, c, rows[std::size_t(i)][c]);
    }
    grid.setRedraw(true);
    c().lblCount->setCaption(QStringLiteral("%1 from %2 to %3")
                               .arg(invoiceCount(m_rows), shortDateText(start), shortDateText(end)));
    cmdPrint().setEnabled(m_rows > 0);
}

void frmInvoiceReport::cmdPrint_Click()
{
    FlexGrid& grid = fgReport();
    ReportTable table;
    // The title reads the date pickers while the rows come from the grid; the two agree because a
    // date change reloads the grid.
    table.title = QStringLiteral("Invoice Report %1 to %2")
                      .arg(shortDateText(DTStart().Value()), shortDateText(DTEnd().Value()));
    for (const ColumnSpec& c : kColumns)
        table.columns.push_back({QString::fromLatin1(c.head), c.widthTwips, c.amount});
    auto rowCells = [&](int row) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << grid.TextMatrix(row, c);
        return cells;
    };
    for (int row = 1; row <= m_rows; ++row)
        table.rows.push_back(rowCells(row));
    // The totals row stands right after the last invoice. It is handed over apart from the rows,
    // as the table keeps its totals separately.
    table.totals = rowCells(m_rows + 1);
    try {
        ReportPrinting::PrintWithDialog(table);
    } catch (const RuntimeError& error) {
        // A cancelled print dialog also arrives here, as error 32755. Exceptions that are not a
        // RuntimeError pass on.
        InvoicePrinting::endFailedPrint(error);
    }
}

void frmInvoiceReport::cmdMenu_Click()
{
    program().frmStartup().Show();
    Unload();
}

// Cancel is left as it came, so this form does not refuse to close. Closing it from the window's
// own control menu ends the program, while cmdMenu_Click shows the start form before it unloads
// this one.
void frmInvoiceReport::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    // The parameter hides the type of the same name, but a name before :: is looked up only among
    // types and namespaces, so the right-hand side still means the enumeration.
    if (UnloadMode == UnloadMode::FormControlMenu) {
        // Saved before ExitProgram is called, so that keeping the layout does not depend on
        // Form_Unload still running.
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmInvoiceReport::Form_Unload(int& Cancel)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    // This saves the layout on the way back to the menu, where Form_QueryUnload does not. The key
    // must be the one Form_Load restores from.
    saveLayout(kLayoutKey);
}

} // namespace orvane
