/*
 * Runs the sales report window, where ticked products and two date pickers choose the sold-item
 * records that fill a grid of sales lines and a grid of totals. Form_Load sets the window up, and
 * Form_Activate moves the range to the last thirty days and reloads. Buttons, presets and
 * activation meet in LoadGridForTicked, which has LoadSalesGrid fetch the lines into m_shownSales
 * before BuildTotals takes the totals from it. Printing reads both grids back, while deleting
 * works from the picker dates.
 */
#include "reports/frmSalesReport.h"
#include "settings/SettingsFiles.h"

#include "invoice/PostingRecords.h"
#include "platform/RuntimeError.h"
#include "platform/host/Host.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "reports/SalesReportPrinting.h"
#include "reports/SoldItemsFile.h"
#include "printing/InvoicePrinting.h"
#include "invoice/InvoiceState.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/FlexGridRoutines.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

namespace orvane {

namespace {

// Form_Load restores the layout under this key and Form_Unload saves it there, so both must use
// the same text for the saved layout to be found.
const QString kLayoutKey = QStringLiteral("OrvaneReports");
const QString kInvalidRange = QStringLiteral("Your Calendar Selection is Invalid");

// Each entry becomes one word-wrapped label in the instructions frame. Neighbouring literals
// without a comma between them join into one entry, so the commas decide where a step ends.
const char* const kInstructions[] = {
    "Tick each Item in the upper left window you wish to include in the Report",
    "You can Select All or Reset All products for inclusion in the report by clicking the "
    "buttons below the window.",
    "Select a date Range for the Report.  If you enter a Starting Date and Ending Date via the "
    "Calendars, Click Load Grid. You can Select and Load Last Month, Month to Date, Year to Date "
    "or Eternity by clicking a Button. The Grid will load automitically.",
    "The lower left window will display the Total Count of each Selected product for the date "
    "range selected",
    "The window on the right will show sales of each selected product by invoice for the date "
    "range selected",
    "Click Print Report to print a Report of all selected products by date range.",
};

struct PresetSpec {
    const char* caption;
    const char* tip;
};
// The position in this table is the Preset value handed to cmdIncome_Click: entry 0 is LastMonth
// and entry 3 is Eternity. Reordering the rows without the enum would put a caption on another
// preset's range.
constexpr PresetSpec kPresets[] = {
    {"&L M", "Generates a Report for last Month"},
    {"M&TD", "Generates a Report for this Month"},
    {"&YTD", "Generates a Report for Current Year"},
    {"&Eternity", "Generates a Report for all time"},
};

// Stops a grid's redrawing for as long as it lives, however the filling ends, and gives
// it back the redrawing it had.
class RedrawPause {
public:
    // The old setting is read in the initialiser, before the body turns redrawing off. Pauses can
    // therefore nest: an inner one finds false and puts back false, and the grid redraws again
    // when the outermost ends.
    explicit RedrawPause(FlexGrid& grid) : m_grid(grid), m_redraw(grid.Redraw()) { grid.setRedraw(false); }
    ~RedrawPause() { m_grid.setRedraw(m_redraw); }
    // A copy would restore the setting a second time, possibly while another pause on the grid
    // should still hold.
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    FlexGrid& m_grid;
    bool m_redraw;
};

} // namespace

frmSalesReport::frmSalesReport(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmSalesReport"), registry, host)
{
}

void frmSalesReport::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Sales Report"));
    auto* page = new QHBoxLayout(client);
    page->setContentsMargins(14, 14, 14, 14);
    page->setSpacing(16);

    // The products and their totals, on the left.
    auto* left = new QVBoxLayout;
    auto* productsLabel = new Label(client, {}, QStringLiteral("Select the products to include in the Report"));
    left->addWidget(productsLabel);
    c().lstSalesItems = new ListBox(client, QStringLiteral("lstSalesItems"), ListBox::Checkbox);
    c().lstSalesItems->setSorted(true);
    c().lstSalesItems->setMinimumSize(300, 200);
    productsLabel->setBuddy(c().lstSalesItems);
    left->addWidget(c().lstSalesItems, 3);
    auto* tickButtons = new QHBoxLayout;
    // The captions stand in SalesButton order, since the loop below uses the position as the
    // button's index. All six buttons are made before the layouts that place them, because those
    // layouts pick them by index in a different order.
    const QString captions[] = {QStringLiteral("&Menu"), QStringLiteral("Select All Products"),
                                QStringLiteral("Reset All Products"), QStringLiteral("Load &Grid"),
                                QStringLiteral("Print Report"),
                                QStringLiteral("&Close Instructions Window")};
    for (int index = 0; index < 6; ++index) {
        auto& button = c().cmdSales.add(index, new CommandButton(client, {}, captions[index]));
        // The index is captured by value, because the loop variable is gone by the time the button
        // is clicked.
        button.Click = [this, index] { cmdSales_Click(index); };
    }
    tickButtons->addWidget(&c().cmdSales(SelectAll));
    tickButtons->addWidget(&c().cmdSales(ResetAll));
    left->addLayout(tickButtons);
    auto* totalsLabel = new Label(client, {}, QStringLiteral("Total Sales for Selected Products"));
    left->addWidget(totalsLabel);
    c().fgTotals = new FlexGrid(client);
    c().fgTotals->setObjectName(QStringLiteral("fgTotals"));
    c().fgTotals->setAccessibleName(totalsLabel->Caption());
    c().fgTotals->setFormatString(
        QStringLiteral("Product Description                        |^Units Sold       "));
    c().fgTotals->setFixedCols(0);
    c().fgTotals->setRows(2);
    c().fgTotals->setMinimumHeight(160);
    left->addWidget(c().fgTotals, 2);
    page->addLayout(left, 2);

    // The range, the presets and the sales by invoice, on the right.
    auto* right = new QVBoxLayout;
    right->addWidget(new Label(client, {}, QStringLiteral("Select a date Range for the Report")));
    auto* range = new QHBoxLayout;
    const QString pickerCaptions[] = {QStringLiteral("Starting "), QStringLiteral("Ending")};
    for (int index = 0; index < 2; ++index) {
        auto& picker = c().DTPicker1.add(index, new DatePicker(client));
        // A change raised while setPicker is at work is dropped here, so moving a picker from code
        // neither shows a message nor touches the range fields.
        picker.Change = [this, index] {
            if (!m_settingPicker)
                DTPicker1_Change(index);
        };
        auto* label = new Label(client, {}, pickerCaptions[index]);
        label->setBuddy(&picker);
        range->addWidget(label);
        range->addWidget(&picker);
    }
    range->addWidget(&c().cmdSales(LoadGrid));
    range->addStretch(1);
    right->addLayout(range);

    auto* presets = new QHBoxLayout;
    presets->addWidget(new Label(client, {}, QStringLiteral("Pre-sets")));
    for (int index = 0; index < 4; ++index) {
        auto& button = c().cmdIncome.add(
            index, new CommandButton(client, {}, QString::fromLatin1(kPresets[index].caption)));
        button.setToolTipText(QString::fromLatin1(kPresets[index].tip));
        button.Click = [this, index] { cmdIncome_Click(index); };
        presets->addWidget(&button);
    }
    presets->addStretch(1);
    right->addLayout(presets);

    auto& instructions =
        c().fraInstructions.add(0, new Frame(client, {}, QStringLiteral("Instructions")));
    auto* steps = new QVBoxLayout(&instructions);
    for (const char* text : kInstructions) {
        auto* line = new Label(&instructions, {}, QString::fromLatin1(text));
        line->setWordWrap(true);
        steps->addWidget(line);
    }
    // The button was made as a child of the page. Under the frame it is shown and hidden together
    // with the instructions it closes.
    auto& close = c().cmdSales(CloseInstructions);
    close.setParent(&instructions);
    steps->addWidget(&close, 0, Qt::AlignRight);
    instructions.setVisible(false);
    right->addWidget(&instructions);

    auto* salesLabel = new Label(client, {}, QStringLiteral("Sales for Selected Products by Invoice"));
    right->addWidget(salesLabel);
    c().fgSalesItems = new FlexGrid(client);
    c().fgSalesItems->setObjectName(QStringLiteral("fgSalesItems"));
    c().fgSalesItems->setAccessibleName(salesLabel->Caption());
    // The four captions follow the order of SalesColumn, and PrintSalesReport reads the same four
    // columns, so a new column has to be added in all these places.
    c().fgSalesItems->setFormatString(QStringLiteral(
        "<Description                               |^Date            |^Invoice Number|^Units Sold"));
    c().fgSalesItems->setFixedCols(0);
    c().fgSalesItems->setRows(2);
    c().fgSalesItems->setMinimumSize(560, 180);
    right->addWidget(c().fgSalesItems, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(&c().cmdSales(PrintReport));
    buttons->addWidget(&c().cmdSales(MenuButton));
    right->addLayout(buttons);
    page->addLayout(right, 3);

    // Click and GotFocus both hook the wheel to the grid in use, and LostFocus lets it go. The
    // grid pointer is captured by value, as it differs on each turn of the loop.
    for (FlexGrid* grid : {c().fgSalesItems, c().fgTotals}) {
        grid->Click = [this, grid] { hookWheel(*grid); };
        grid->GotFocus = [this, grid] { hookWheel(*grid); };
        grid->LostFocus = [] { FlexGridRoutines::UnhookGridWheel(); };
    }
    createMenus();

    // Qt's default tab order follows creation, which would put the six command buttons one after
    // another. This chain follows the layout instead: products, totals, dates, presets, sales
    // grid, then printing and the menu.
    QWidget::setTabOrder(c().lstSalesItems, &c().cmdSales(SelectAll));
    QWidget::setTabOrder(&c().cmdSales(SelectAll), &c().cmdSales(ResetAll));
    QWidget::setTabOrder(&c().cmdSales(ResetAll), c().fgTotals);
    QWidget::setTabOrder(c().fgTotals, &c().DTPicker1(0));
    QWidget::setTabOrder(&c().DTPicker1(0), &c().DTPicker1(1));
    QWidget::setTabOrder(&c().DTPicker1(1), &c().cmdSales(LoadGrid));
    QWidget* previous = &c().cmdSales(LoadGrid);
    for (const auto& [index, button] : c().cmdIncome) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    QWidget::setTabOrder(previous, c().fgSalesItems);
    QWidget::setTabOrder(c().fgSalesItems, &c().cmdSales(PrintReport));
    QWidget::setTabOrder(&c().cmdSales(PrintReport), &c().cmdSales(MenuButton));
    window()->resize(1180, 720);
}

void frmSalesReport::createMenus()
{
    c().mnuDelete = new Menu(menuBar(), QStringLiteral("mnuDelete"), QStringLiteral("Delete Records"));
    c().mnuDelete->Click = [this] { mnuDelete_Click(); };
    c().mnuInstructions =
        new Menu(menuBar(), QStringLiteral("mnuInstructions"), QStringLiteral("Toggle Instructions"));
    c().mnuInstructions->Click = [this] { mnuInstructions_Click(); };
}


void frmSalesReport::Form_Load()
{
    restoreLayout(kLayoutKey);
    const QDate today = host().now().date();
    setPicker(0, QDate(today.year(), today.month(), 1));
    // The limit keeps the ending picker from going past today. The starting picker gets no such
    // limit, so DTPicker1_Change tests its value.
    DTPicker1()(1).setMaxDate(today);
    setPicker(1, today);
    // Nothing is loaded yet, so there is nothing to print. LoadSalesGrid turns the button on once
    // it has found sales lines.
    cmdSales()(PrintReport).setEnabled(false);
    LoadProductList();
}

void frmSalesReport::LoadProductList()
{
    // A catalogue file that cannot be read leaves the list empty here; posting reads the
    // files again and says why.
    try {
        dataContext().invoice().SalesItems.rebuild();
    } catch (const RuntimeError&) {
    }
    ListBox& list = lstSalesItems();
    list.Clear();
    for (const QString& name : dataContext().invoice().SalesItems.names())
        list.AddItem(name);
}

void frmSalesReport::SyncProductList()
{
    QStringList names = dataContext().invoice().SalesItems.names();
    ListBox& list = lstSalesItems();
    QStringList shown;
    for (int i = 0; i < list.ListCount(); ++i)
        shown << list.List(i);
    // Both lists are sorted before they are compared, so a different order alone does not cause a
    // rebuild. A name that occurs a different number of times does.
    std::sort(names.begin(), names.end());
    std::sort(shown.begin(), shown.end());
    if (names == shown)
        return;
    // The ticks are counted per name and collected before Clear empties the list. If a name was
    // ticked twice and now occurs three times, the loop below ticks the first two. A name new to
    // the list gets a count of 0 and stays unticked.
    QHash<QString, int> ticks;
    for (const QString& name : tickedEntries())
        ++ticks[name];
    list.Clear();
    for (const QString& name : dataContext().invoice().SalesItems.names())
        list.AddItem(name);
    for (int i = 0; i < list.ListCount(); ++i) {
        int& left = ticks[list.List(i)];
        if (left > 0) {
            list.setSelected(i, true);
            --left;
        }
    }
}

void frmSalesReport::Form_Activate()
{
    setCaption(QStringLiteral("Item Sales Report for ") + dataContext().company().CompanyName);
    // The list is brought up to date before the load at the end, which reads the ticks from it.
    SyncProductList();
    const QDate today = host().now().date();
    // The range runs from thirty days ago through today: on 31 March it starts on 1 March. Since
    // setPicker leaves StartDate and EndDate alone, they are assigned separately below.
    setPicker(0, today.addDays(-30));
    setPicker(1, today);
    StartDate = DTPicker1()(0).Value();
    EndDate = today;
    LoadGridForTicked();
}

void frmSalesReport::cmdIncome_Click(int Index)
{
    const QDate today = host().now().date();
    // Unlike setPicker alone, this also runs the change handler, so a preset passes the same date
    // checks as a user's choice and updates StartDate or EndDate.
    const auto set = [this](int picker, const QDate& date) {
        setPicker(picker, date);
        DTPicker1_Change(picker);
    };
    switch (Index) {
    // The end moves before the start. On 15 March, with February still chosen, a start of 1 March
    // set first would lie after the old end of 28 February and make CheckDateRange complain.
    case MonthToDate:
        set(1, today);
        set(0, QDate(today.year(), today.month(), 1));
        break;
    case YearToDate:
        set(1, today);
        set(0, QDate(today.year(), 1, 1));
        break;
    case Eternity:
        set(1, today);
        set(0, QDate(2000, 1, 1));
        break;
    case LastMonth: {
        // Going through month to date first gives a valid range that ends today. From there the
        // start must move before the end: on 15 March 2024 it goes to 1 February, then the end to
        // 29 February, and at no point does the end lie before the start.
        cmdIncome_Click(MonthToDate);
        const QDate thisMonth(today.year(), today.month(), 1);
        set(0, thisMonth.addMonths(-1));
        set(1, thisMonth.addDays(-1));
        break;
    }
    default: return;
    }
    LoadGridForTicked();
}

// Takes an accepted picker value into StartDate or EndDate and then has CheckDateRange compare the
// two. Dates after today are refused before the fields are touched.
void frmSalesReport::DTPicker1_Change(int Index)
{
    DatePicker& picker = DTPicker1()(Index);
    const QDate today = host().now().date();
    if (picker.Value() > today) {
        host().beep();
        host().message(kInvalidRange, programTitle());
        setPicker(Index, today);
        return;
    }
    (Index == 0 ? StartDate : EndDate) = picker.Value();
    CheckDateRange();
}

// Keeps the end from lying before the start by moving the end, whichever picker was changed. With
// a start of 10 May and an end of 3 May, the end becomes 10 May; equal dates are a valid range of
// one day.
void frmSalesReport::CheckDateRange()
{
    if (EndDate >= StartDate)
        return;
    host().message(kInvalidRange, programTitle());
    setPicker(1, DTPicker1()(0).Value());
    EndDate = DTPicker1()(0).Value();
}

void frmSalesReport::cmdSales_Click(int Index)
{
    switch (Index) {
    case MenuButton:
        Hide();
        program().frmStartup().Show();
        break;
    case SelectAll:
        for (int i = 0; i < lstSalesItems().ListCount(); ++i)
            lstSalesItems().setSelected(i, true);
        break;
    case ResetAll:
        // With no product ticked, LoadGridForTicked would return without touching the grids, so
        // they are cleared here directly.
        for (int i = 0; i < lstSalesItems().ListCount(); ++i)
            lstSalesItems().setSelected(i, false);
        ClearGrids();
        break;
    case LoadGrid: LoadGridForTicked(); break;
    case PrintReport: PrintSalesReport(); break;
    case CloseInstructions: fraInstructions()(0).setVisible(false); break;
    default: break;
    }
}

void frmSalesReport::mnuInstructions_Click()
{
    Frame& frame = fraInstructions()(0);
    frame.setVisible(!frame.Visible());
}

// Collects the ticked names in the order the list shows them, which BuildTotals keeps for its
// rows.
QStringList frmSalesReport::tickedEntries()
{
    ListBox& list = lstSalesItems();
    QStringList ticked;
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.Selected(i))
            ticked << list.List(i);
    }
    return ticked;
}

void frmSalesReport::LoadGridForTicked()
{
    const QStringList ticked = tickedEntries();
    if (ticked.isEmpty())
        return;
    // Both grids are emptied and filled while neither is redrawn, so that each lays its rows
    // out once; however the filling ends, they are redrawn after.
    const RedrawPause salesPause(fgSalesItems());
    const RedrawPause totalsPause(fgTotals());
    // The order matters: LoadSalesGrid fills m_shownSales, and BuildTotals reads its sums from
    // there.
    LoadSalesGrid(ticked);
    BuildTotals(ticked);
}

void frmSalesReport::LoadSalesGrid(const QStringList& ticked)
{
    if (!CommonDiskRoutines::FileExists(PostingFiles::SoldItems)) {
        host().message(QStringLiteral("No Items Found"), programTitle());
        return;
    }
    FlexGrid& grid = fgSalesItems();
    // The old lines go before the new ones are fetched, so a range without sales leaves a blank
    // sales row and not the earlier report.
    ClearGrids();
    StartDate = DTPicker1()(0).Value();
    EndDate = DTPicker1()(1).Value();
    m_shownSales = SoldItemsFile::ListSales(StartDate, EndDate, ticked);
    const SoldItemsFile::SalesListing& listing = m_shownSales;
    if (!listing.cells.empty()) {
        // The lines and the empty row after them come into a table of no rows, which the
        // grid takes in one change rather than row by row.
        grid.setRows(1);
        // One header row, the lines and the empty last row: 3 lines make 5 rows, of which row 4
        // stays blank and becomes the current one below.
        grid.setRows(int(listing.lineCount()) + 2);
        // The grid makes a day or an invoice text only when a cell showing it is drawn or
        // read.
        const std::shared_ptr<const SoldItemsFile::SalesListing::Texts> texts = listing.texts;
        // The function holds its own share of the texts, so they stay alive for the grid even
        // after ClearGrids has reset m_shownSales.
        grid.setTextBlock(1, {texts->size(), [texts](qsizetype text) { return texts->text(text); }},
                          listing.cells);
        grid.setRow(grid.Rows() - 1);
        cmdSales()(PrintReport).setEnabled(true);
    }
}

void frmSalesReport::ClearGrids()
{
    // The stored listing goes together with the rows, so that totals cannot be built from lines
    // the grid no longer shows.
    m_shownSales = {};
    for (FlexGrid* grid : {&fgSalesItems(), &fgTotals()}) {
        const RedrawPause pause(*grid);
        // Shrinking to the header drops the old contents; growing to two rows then adds one blank
        // row to serve as the current row.
        grid->setRows(1);
        grid->setRows(2);
        grid->setRow(1);
    }
}

void frmSalesReport::BuildTotals(const QStringList& ticked)
{
    // The totals come from the sales lines the grid shows, summed once per product; the
    // ticked entries then take their totals in list order, and only products with sales
    // get a row.
    const QHash<QString, qint64>& unitsSold = m_shownSales.unitsSold;
    std::vector<std::pair<QString, qint64>> products;
    for (const QString& entry : ticked) {
        // The entry is trimmed for the lookup, and the row takes its name from the key that was
        // found. Products without sales in the range have no key and are passed over.
        const auto found = unitsSold.constFind(entry.trimmed());
        if (found != unitsSold.cend())
            products.emplace_back(found.key(), *found);
    }
    QStringList texts;
    std::vector<int> cells;
    for (const auto& [name, units] : products) {
        // Each cell holds the position of its text, row by row. Bolt with 12 units and Tape with 4
        // give the texts Bolt, 12, Tape, 4 and the cells 0, 1, 2, 3.
        cells.push_back(int(texts.size()));
        texts << name;
        cells.push_back(int(texts.size()));
        texts << QString::number(units);
    }
    FlexGrid& totals = fgTotals();
    const RedrawPause pause(totals);
    // The extra row is the header, so without any product sold only the header remains.
    totals.setRows(int(products.size()) + 1);
    totals.setTextBlock(1, texts, cells);
    totals.setCol(0);
    totals.setColAlignment(0, flexAlignLeftCenter);
}

void frmSalesReport::PrintSalesReport()
{
    SalesReportPrinting::SalesReport report;
    report.start = DTPicker1()(0).Value();
    report.end = DTPicker1()(1).Value();
    const auto rows = [](FlexGrid& grid, int columns) {
        std::vector<QStringList> texts;
        // Starts below the header in row 0. The blank last row of the sales grid is handed over
        // with the others.
        for (int row = 1; row < grid.Rows(); ++row) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << grid.TextMatrix(row, c);
            texts.push_back(cells);
        }
        return texts;
    };
    report.sales = rows(fgSalesItems(), 4);
    report.totals = rows(fgTotals(), 2);
    try {
        // A failed print leaves by the handler below with the button still enabled, so the same
        // report can be tried again. After a successful one the button stays off until sales lines
        // are loaded again.
        SalesReportPrinting::PrintSalesReport(report);
    } catch (const RuntimeError& error) {
        InvoicePrinting::endFailedPrint(error);
        return;
    }
    cmdSales()(PrintReport).setEnabled(false);
}

void frmSalesReport::mnuDelete_Click()
{
    // The prompt shows the picker dates that DeleteRange is given later. The ticks play no part:
    // the deletion covers the range for all products, and two separate confirmations must be
    // answered with Yes.
    const QString start = shortDateText(DTPicker1()(0).Value());
    const QString end = shortDateText(DTPicker1()(1).Value());
    const QString prompt = QStringLiteral("This will delete ALL Sales Item Records dated\r\n") + start
                           + QStringLiteral(" through ") + end + QStringLiteral("\r\nClick Yes to Delete");
    if (host().message(prompt, QStringLiteral("Delete Sales Records"), MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    if (host().message(QStringLiteral("Are you Sure?"), QStringLiteral("Delete Verification"),
                       MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    const qint64 kept = SoldItemsFile::DeleteRange(DTPicker1()(0).Value(), DTPicker1()(1).Value());
    // With no records kept there is nothing left to report, so the window gives way to the menu.
    // Otherwise activation is run again, which resets the range and reloads the grids.
    if (kept == 0)
        cmdSales_Click(MenuButton);
    else
        Form_Activate();
}

void frmSalesReport::setPicker(int index, const QDate& date)
{
    // The flag is up just while the value is set. Callers that need StartDate, EndDate or the
    // range check to follow must see to that themselves.
    m_settingPicker = true;
    DTPicker1()(index).setValue(date);
    m_settingPicker = false;
}

void frmSalesReport::hookWheel(FlexGrid& grid)
{
    // Any earlier hook is removed first, because a click on a grid can arrive after its GotFocus
    // has already hooked it.
    FlexGridRoutines::UnhookGridWheel();
    FlexGridRoutines::HookGridWheel(*this, grid);
}

void frmSalesReport::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    // Closing the window from its control menu ends the whole program; other ways of unloading go
    // on without that.
    if (UnloadMode == UnloadMode::FormControlMenu)
        OrvaneMasterModule::ExitProgram();
}

void frmSalesReport::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The hook was given this window and one of its grids, so it has to go before they do.
    FlexGridRoutines::UnhookGridWheel();
    saveLayout(kLayoutKey);
}

} // namespace orvane
