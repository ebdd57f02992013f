#include "reports/frmInvoiceReport.h"

#include "invoice/PostingRecords.h"
#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "platform/printer/Printer.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "reports/ReportPrinting.h"
#include "shell/AppIdentity.h"
#include "shell/GridWheel.h"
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
constexpr ColumnSpec kColumns[frmInvoiceReport::ColumnCount] = {
    {"Date", 1150, false},       {"Invoice No", 1200, false}, {"Account", 1100, false},
    {"Customer", 2500, false},   {"Sub-Total", 1250, true},   {"Taxes", 1000, true},
    {"Discount", 1000, true},    {"Grand Total", 1300, true},
};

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
    m_DTStart = new DatePicker(client);
    m_DTStart->setObjectName(QStringLiteral("DTStart"));
    m_DTEnd = new DatePicker(client);
    m_DTEnd->setObjectName(QStringLiteral("DTEnd"));
    auto* startLabel = new Label(client, {}, QStringLiteral("&Start Date"));
    startLabel->setBuddy(m_DTStart);
    auto* endLabel = new Label(client, {}, QStringLiteral("&End Date"));
    endLabel->setBuddy(m_DTEnd);
    dates->addRow(startLabel, m_DTStart);
    dates->addRow(endLabel, m_DTEnd);
    range->addLayout(dates);
    range->addStretch(1);
    m_lblCount = new Label(client, QStringLiteral("lblCount"));
    range->addWidget(m_lblCount, 0, Qt::AlignBottom);
    page->addLayout(range);

    m_fgReport = new FlexGrid(client);
    m_fgReport->setObjectName(QStringLiteral("fgReport"));
    m_fgReport->setAccessibleName(QStringLiteral("Invoices of the date range"));
    m_fgReport->setCols(ColumnCount);
    m_fgReport->setRows(1);
    m_fgReport->setFixedRows(1);
    m_fgReport->setFixedCols(0);
    for (int c = 0; c < ColumnCount; ++c) {
        m_fgReport->setTextMatrix(0, c, QString::fromLatin1(kColumns[c].head));
        m_fgReport->setColWidth(c, kColumns[c].widthTwips);
        m_fgReport->setFixedAlignment(c, flexAlignCenterCenter);
        m_fgReport->setColAlignment(c, kColumns[c].amount ? flexAlignRightCenter : flexAlignLeftCenter);
    }
    m_fgReport->setMinimumSize(900, 360);
    page->addWidget(m_fgReport, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cmdPrint = new CommandButton(client, QStringLiteral("cmdPrint"), QStringLiteral("Print Report"));
    m_cmdPrint->setToolTipText(QStringLiteral("Prints the Invoice Report"));
    m_cmdPrint->Click = [this] { runMenuCommand([this] { cmdPrint_Click(); }); };
    m_cmdMenu = new CommandButton(client, QStringLiteral("cmdMenu"), QStringLiteral("&Menu"));
    m_cmdMenu->setToolTipText(QStringLiteral("Return to Main Menu"));
    m_cmdMenu->Click = [this] { runMenuCommand([this] { cmdMenu_Click(); }); };
    buttons->addWidget(m_cmdPrint);
    buttons->addWidget(m_cmdMenu);
    page->addLayout(buttons);

    m_DTStart->Change = [this] { runMenuCommand([this] { LoadReport(); }); };
    m_DTEnd->Change = [this] { runMenuCommand([this] { LoadReport(); }); };
}

void frmInvoiceReport::dropControls()
{
    m_DTStart = m_DTEnd = nullptr;
    m_fgReport = nullptr;
    m_cmdPrint = m_cmdMenu = nullptr;
    m_lblCount = nullptr;
}

void frmInvoiceReport::Form_Load()
{
    restoreLayout(kLayoutKey);
    const QDate today = host().now().date();
    const QDate first(today.year(), today.month(), 1);
    DTStart().setValue(first);
    DTEnd().setValue(first.addMonths(1).addDays(-1));
}

void frmInvoiceReport::Form_Activate()
{
    LoadReport();
}

void frmInvoiceReport::LoadReport()
{
    FlexGrid& grid = fgReport();
    const QDate start = DTStart().Value();
    const QDate end = DTEnd().Value();
    std::vector<QStringList> rows;
    Currency total, taxes, discount, grandTotal;
    for (const JournalRecord& r : ReadSalesJournal()) {
        if (!r.InvoiceDate.isValid() || r.InvoiceDate < start || r.InvoiceDate > end)
            continue;
        rows.push_back({shortDateText(r.InvoiceDate), r.InvoiceNo.trimmed(), r.AcctNo.trimmed(),
                        r.CustomerName.trimmed(), formatCurrency(r.Total), formatCurrency(r.Taxes),
                        formatCurrency(r.Discount), formatCurrency(r.GrandTotal)});
        total += r.Total;
        taxes += r.Taxes;
        discount += r.Discount;
        grandTotal += r.GrandTotal;
    }
    m_rows = int(rows.size());
    rows.push_back({QStringLiteral("Totals"), QString(), QString(),
                    QStringLiteral("%1 invoices").arg(m_rows), formatCurrency(total),
                    formatCurrency(taxes), formatCurrency(discount), formatCurrency(grandTotal)});
    grid.setRedraw(false);
    grid.setRows(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        for (int c = 0; c < ColumnCount; ++c)
            grid.setTextMatrix(i + 1, c, rows[std::size_t(i)][c]);
    }
    grid.setRedraw(true);
    m_lblCount->setCaption(QStringLiteral("%1 invoices from %2 to %3")
                               .arg(m_rows)
                               .arg(shortDateText(start), shortDateText(end)));
    cmdPrint().setEnabled(m_rows > 0);
}

void frmInvoiceReport::cmdPrint_Click()
{
    FlexGrid& grid = fgReport();
    ReportTable table;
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
    table.totals = rowCells(m_rows + 1);
    try {
        ReportPrinting::PrintWithDialog(table, m_printer);
    } catch (const RuntimeError& e) {
        if (e.number() != RuntimeError::CancelError)
            host().message(QStringLiteral("A Print Error has occurred"), QStringLiteral("Print Error"));
    }
}

void frmInvoiceReport::cmdMenu_Click()
{
    program().frmStartup().Show();
    Unload();
}

void frmInvoiceReport::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    if (UnloadMode == UnloadMode::FormControlMenu) {
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmInvoiceReport::Form_Unload(int& Cancel)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    saveLayout(kLayoutKey);
}

} // namespace orvane
