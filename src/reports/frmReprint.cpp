/*
 * Runs the window that lists completed invoices, shows one in detail, reprints it, prints the list
 * and deletes old invoices. Activation reads the listing into m_entries and the grid, which must
 * keep the same row order, because a click turns the grid row into an index of m_entries. The
 * clicked invoice is loaded from its file and kept in m_shown, which is what a reprint prints. The
 * list panel and the details panel share one page and take turns being visible. The widgets
 * outlive a visit, so resetControls() and dropControls() have to undo whatever a visit changes.
 */
#include "reports/frmReprint.h"

#include "customers/frmNewCustomer.h"
#include "invoice/frmInvoice.h"
#include "platform/RuntimeError.h"
#include "platform/forms/Twips.h"
#include "platform/host/Host.h"
#include "platform/values/DateValue.h"
#include "platform/values/NumberText.h"
#include "printing/InvoicePrinting.h"
#include "printing/InvoicesReport.h"
#include "printing/PrintLayoutFiles.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/ApplicationRoutines.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/FlexGridRoutines.h"
#include "shell/KeyFilters.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/frmStartup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace orvane {

namespace {

// Form_Load() restores the layout under this key and both unload procedures save under it, so a
// change here has to serve all of them.
const QString kLayoutKey = executableName();

// The bars separate six headings, matching kListColumns. The first five follow the order of an
// entry's head texts and the last takes the date key.
const QString kListFormat = QStringLiteral(
    "^Invoice Number           |^Account Number     |Account Name                             "
    "|^ Invoice Date|^Amount|^Sort       ");
// Five headings, matching kItemColumns and the order in which an invoice line's cell() is asked
// for its texts.
const QString kItemsFormat = QStringLiteral(
    "^Units     |<Description                                              |^Date        "
    "|^Unit Cost     |^Extension              ");
constexpr int kListColumns = 6;
// Position of "Amount" in kListFormat, counted from 0, and also the index of the amount in an
// entry's head.
constexpr int kAmountColumn = 4;
// The "Sort" column holds the DateKey() texts. A sort by date uses it instead of the date shown in
// column 3.
constexpr int kDateKeyColumn = 5;
constexpr int kItemColumns = 5;

// The fifth address label: the state beside the zip in the USA layout, the fourth address
// line across in the international one.
constexpr int kStateWidth = 435;
// Both widths are in twips, 1440 to the inch: at 96 dots per inch 435 twips are 29 pixels and 2235
// are 149.
constexpr int kFourthLineWidth = 2235;

// The value labels of the details panel, beside their captions, in reading order.
struct DetailValue {
    // Element number in the Label1 array, not a position in the panel; ShowDetails() writes its
    // texts by these same numbers.
    int index;
    const char* caption;
};
constexpr DetailValue kDetailValues[] = {
    {27, "Invoice No"}, {17, "Account Number"}, {19, "Creation Date"},
    {9, "Reference or PO #"}, {32, "Ship Via"}, {33, "Date"},
};

// The totals labels: lblInvoice index, and the caption beside it (none: a tax heading).
struct TotalValue {
    int index;
    const char* caption;
    int headingIndex;   // the Label1 element that holds the caption, -1 for a fixed one
};
// The first number belongs to lblInvoice and the last to Label1, so equal numbers do not clash:
// {9, nullptr, 22} puts the amount in lblInvoice(9) and its heading in Label1(22). The two tax
// headings get their text from PrepareDetailLabels().
constexpr TotalValue kTotalValues[] = {
    {0, "Item Sub Total", -1}, {1, nullptr, 1}, {9, nullptr, 22}, {2, "Total", -1},
    {4, "Shipping Charge", -1}, {5, "Handling", -1}, {6, "Discount Offered", -1},
};

// A grid of one heading row and no fixed column, as a load leaves it.
void emptyGrid(FlexGrid& grid, const QString& format)
{
    grid.setRows(1);
    grid.setFormatString(format);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setRows(1);
    // Row 0 is the heading, which fgReceivables_Click() ignores, so a grid in this state has no
    // invoice selected.
    grid.setRow(0);
    grid.setCol(0);
    grid.setRedraw(true);
}

} // namespace

// A visit changes a grid's rows, its current cell, its column widths (fitted, or dragged by
// the user) and an alignment at most; its columns and headings stay as emptyGrid() made
// them. Setting back only what changed spares measuring every heading again at each load.
void frmReprint::GridAsLoaded::record(const FlexGrid& grid)
{
    widths.clear();
    alignments.clear();
    for (int c = 0; c < grid.Cols(); ++c) {
        widths.push_back(grid.ColWidth(c));
        alignments.push_back(grid.ColAlignment(c));
    }
}

// The recorded values are read without a bounds check, so record() must have run on this grid and
// the number of columns must still be the same.
void frmReprint::GridAsLoaded::restore(FlexGrid& grid) const
{
    // Drops every row below the heading, and with them the texts of the last visit.
    grid.setRows(1);
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.ColWidth(c) != widths[std::size_t(c)])
            grid.setColWidth(c, widths[std::size_t(c)]);
        if (grid.ColAlignment(c) != alignments[std::size_t(c)])
            grid.setColAlignment(c, alignments[std::size_t(c)]);
    }
    grid.setRow(0);
    grid.setCol(0);
    grid.setRedraw(true);
}

namespace {

CommandButton* button(QWidget* parent, const QString& name, const QString& caption,
                      const QString& tip)
{
    auto* b = new CommandButton(parent, name, caption);
    b->setToolTipText(tip);
    return b;
}

Label* caption(QWidget* parent, const QString& text)
{
    return new Label(parent, {}, text);
}

// The heading of an area of the list panel.
Label* heading(QWidget* parent, const QString& text)
{
    Label* label = caption(parent, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A value label that names itself after its caption for assistive technology.
Label& valueLabel(QWidget* parent, ControlArray<Label>& array, int index, const QString& what)
{
    Label& label = array.add(index, new Label(parent));
    label.setAccessibleName(what);
    label.setFrameShape(QFrame::Panel);
    label.setFrameShadow(QFrame::Sunken);
    // Keeps a label without text wide enough to be seen. The state label is exempted in
    // createAddressBlock().
    label.setMinimumWidth(120);
    return label;
}

} // namespace

frmReprint::frmReprint(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmReprint"), registry, host)
{
    // Every visit loads the window afresh; its widgets are built once and set back as
    // new at each load.
    keepWidgetsWhenUnloaded();
}

// ---- Controls -------------------------------------------------------------------------

void frmReprint::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Completed Invoices Details and Reprint Routine"));
    // The details panel takes the memo box in when it is built.
    c().txtMemo = new TextBox(client, QStringLiteral("txtMemo"), true);
    c().txtMemo->setToolTip(QStringLiteral("Typically displays Stored Memo"));
    c().txtMemo->setMaximumHeight(90);
    // The memo box can receive text before this body has run, so whatever concerns the other
    // widgets belongs inside it.
    buildWhenNeeded([this, client] {
        auto* page = new QVBoxLayout(client);
        page->setContentsMargins(16, 16, 16, 16);
        // The panels have equal stretch, but a hidden widget takes no space in a Qt layout, so the
        // visible one fills the page.
        page->addWidget(createListPanel(client), 1);
        page->addWidget(createDetailsPanel(client), 1);

        c().mnuSort = new Menu(menuBar(), QStringLiteral("mnuSort"), QStringLiteral("Toggle Sort"));
        c().mnuSort->Click = [this] { mnuSort_Click(); };
    });
}

QWidget* frmReprint::createListPanel(QWidget* client)
{
    c().listPanel = new QWidget(client);
    c().listPanel->setObjectName(QStringLiteral("listPanel"));
    auto* layout = new QHBoxLayout(c().listPanel);
    layout->setContentsMargins(0, 0, 0, 0);

    c().fgReceivables = new FlexGrid(c().listPanel);
    c().fgReceivables->setObjectName(QStringLiteral("fgReceivables"));
    c().fgReceivables->setAccessibleName(QStringLiteral("Completed Invoices"));
    c().fgReceivables->setToolTip(QStringLiteral("Displays all Completed Invoices"));
    emptyGrid(*c().fgReceivables, kListFormat);
    // Must come straight after emptyGrid(): a width changed in between would be recorded as new
    // and brought back by each later restore().
    m_listAsLoaded.record(*c().fgReceivables);
    c().fgReceivables->setMinimumSize(820, 420);
    c().fgReceivables->Click = [this] { fgReceivables_Click(); };
    layout->addWidget(c().fgReceivables, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(caption(c().listPanel, QStringLiteral("Click on an Account to View the Invoice")));

    auto* deletion = new QGridLayout;
    deletion->addWidget(heading(c().listPanel, QStringLiteral("INVOICE DELETION")), 0, 0, 1, 2);
    Label* select = caption(c().listPanel, QStringLiteral("Select a Date"));
    select->setToolTip(QStringLiteral("Select a deletion date"));
    c().DTPicker1 = new DatePicker(c().listPanel);
    c().DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    c().DTPicker1->setToolTip(QStringLiteral("Invoices prior to this date will be deleted"));
    // A new picker holds the cut-off that a visit proposes, so that a visit on the day the
    // window was made finds it there and, at its end, leaves it as new.
    m_newPickerDate = defaultCutOff();
    // Set before Change is connected. The date is tomorrow, and DTPicker1_Change() would pull it
    // back to today.
    c().DTPicker1->setValue(m_newPickerDate);
    c().DTPicker1->Change = [this] { DTPicker1_Change(); };
    select->setBuddy(c().DTPicker1);
    deletion->addWidget(select, 1, 0);
    deletion->addWidget(c().DTPicker1, 1, 1);
    Label* before = caption(c().listPanel, QStringLiteral("All Invoices before this Date will be Deleted"));
    before->setWordWrap(true);
    deletion->addWidget(before, 2, 0, 1, 2);
    c().cmdKill = button(c().listPanel, QStringLiteral("cmdKill"), QStringLiteral("Delete"),
                       QStringLiteral("Deletes all Invoices created before the above date"));
    c().cmdKill->Click = [this] { cmdKill_Click(); };
    deletion->addWidget(c().cmdKill, 3, 0, 1, 2);
    side->addLayout(deletion);
    side->addSpacing(12);

    side->addWidget(heading(c().listPanel, QStringLiteral("INVOICE REPORT")));
    c().cmdReport = button(c().listPanel, QStringLiteral("cmdReport"), QStringLiteral("Print&Report"),
                         QStringLiteral("Prints all Invoices in Summary Report"));
    c().cmdReport->Click = [this] { cmdReport_Click(); };
    side->addWidget(c().cmdReport);
    side->addSpacing(12);

    side->addWidget(createSortFrame(c().listPanel));
    side->addStretch(1);
    // Element 0 is this panel's button and element 1 the one on the details panel. Both lead to
    // cmdExit_Click(), which ignores the index.
    CommandButton& menu = c().cmdExit.add(
        0, button(c().listPanel, {}, QStringLiteral("&Menu"), QStringLiteral("Returns ro Main Menu")));
    menu.Click = [this] { cmdExit_Click(0); };
    side->addWidget(&menu);
    layout->addLayout(side);
    return c().listPanel;
}

Frame* frmReprint::createSortFrame(QWidget* parent)
{
    c().fraSort = new Frame(parent, QStringLiteral("fraSort"), QStringLiteral("Sort Option"));
    auto* layout = new QVBoxLayout(c().fraSort);
    layout->addWidget(caption(c().fraSort, QStringLiteral("Select Sort by Column")));
    // The two groups of options each sit in a container of their own.
    auto* columns = new QWidget(c().fraSort);
    // Option buttons under one parent exclude each other, so in a shared container picking an
    // order would clear the chosen column.
    auto* columnsLayout = new QVBoxLayout(columns);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    // The positions are the optCol indexes that cmdMode_Click() tests, not grid columns: option 1,
    // the date, sorts by column 5.
    const char* columnCaptions[] = {"Invoice Number", "Invoice Date", "Account Name"};
    for (int i = 0; i < 3; ++i)
        columnsLayout->addWidget(&c().optCol.add(
            i, new OptionButton(columns, {}, QString::fromLatin1(columnCaptions[i]))));
    layout->addWidget(columns);
    auto* orders = new QWidget(c().fraSort);
    auto* ordersLayout = new QVBoxLayout(orders);
    ordersLayout->setContentsMargins(0, 0, 0, 0);
    const char* orderCaptions[] = {"Asending Order", "Desending Order"};
    for (int i = 0; i < 2; ++i)
        ordersLayout->addWidget(&c().optSort.add(
            i, new OptionButton(orders, {}, QString::fromLatin1(orderCaptions[i]))));
    layout->addWidget(orders);
    c().cmdMode = button(c().fraSort, QStringLiteral("cmdMode"), QStringLiteral("Sort Grid"),
                       QStringLiteral("Resorts the Grid"));
    c().cmdMode->Click = [this] { cmdMode_Click(); };
    layout->addWidget(c().cmdMode);
    // Comes last because it sets option buttons and hides the frame, which all have to exist by
    // then.
    showSortFrameAsLoaded();
    return c().fraSort;
}

QWidget* frmReprint::createAddressBlock(QWidget* parent, ControlArray<Label>& labels,
                                        const QString& name)
{
    auto* block = new QWidget(parent);
    auto* rows = new QGridLayout(block);
    rows->setContentsMargins(0, 0, 0, 0);
    const char* parts[] = {"name", "street", "second address line", "city", "state", "zip code"};
    for (int i = 0; i < 6; ++i) {
        Label& label = valueLabel(block, labels, i, name + QLatin1Char(' ') + QString::fromLatin1(parts[i]));
        // Parts 0 to 3 take a row each across both columns. Parts 4 and 5 share row 4, in columns
        // 4 - 4 = 0 and 5 - 4 = 1.
        if (i < 4)
            rows->addWidget(&label, i, 0, 1, 2);
        else
            rows->addWidget(&label, 4, i - 4);
    }
    // Lifts the minimum of 120 that valueLabel() sets, as a state needs far less.
    // PrepareDetailLabels() later gives this label a fixed width.
    labels(4).setMinimumWidth(0);
    return block;
}

Frame* frmReprint::createDetailsPanel(QWidget* client)
{
    c().fraInvoice = new Frame(client, QStringLiteral("fraInvoice"), QStringLiteral("Invoice Details"));
    c().fraInvoice->setToolTip(QStringLiteral("Image of the Invoice"));
    auto* layout = new QVBoxLayout(c().fraInvoice);

    auto* top = new QHBoxLayout;
    auto* values = new QGridLayout;
    int row = 0;
    for (const DetailValue& v : kDetailValues) {
        const QString text = QString::fromLatin1(v.caption);
        values->addWidget(caption(c().fraInvoice, text), row, 0);
        values->addWidget(&valueLabel(c().fraInvoice, c().Label1, v.index, text), row, 1);
        ++row;
    }
    top->addLayout(values);

    auto* addresses = new QGridLayout;
    addresses->addWidget(caption(c().fraInvoice, QStringLiteral("Billed to")), 0, 0);
    addresses->addWidget(createAddressBlock(c().fraInvoice, c().lblBillTo, QStringLiteral("Billed to")), 1, 0);
    addresses->addWidget(caption(c().fraInvoice, QStringLiteral("Shipped  to")), 0, 1);
    addresses->addWidget(createAddressBlock(c().fraInvoice, c().lblShipTo, QStringLiteral("Shipped to")), 1, 1);
    Label* attn = caption(c().fraInvoice, QStringLiteral("To the Attn of:"));
    c().txtAttn = new TextBox(c().fraInvoice, QStringLiteral("txtAttn"));
    attn->setBuddy(c().txtAttn);
    addresses->addWidget(attn, 2, 0);
    addresses->addWidget(c().txtAttn, 2, 1);
    addresses->setColumnStretch(0, 1);
    addresses->setColumnStretch(1, 1);
    top->addLayout(addresses, 1);

    auto* totals = new QGridLayout;
    // The totals fill a grid of their own, so the row count starts again.
    row = 0;
    for (const TotalValue& t : kTotalValues) {
        // A negative heading index means a fixed caption. Otherwise the heading joins Label1
        // without text, because the tax names come from the setup window at activation.
        Label* head = t.headingIndex < 0
                          ? caption(c().fraInvoice, QString::fromLatin1(t.caption))
                          : &c().Label1.add(t.headingIndex, new Label(c().fraInvoice));
        if (t.index == 2)
            head->setToolTip(QStringLiteral("Invoice Grand Total"));
        totals->addWidget(head, row, 0);
        // A tax has no caption in the table, and its heading is still blank at this point, so
        // "Tax" stands in as the accessible name. The test also keeps a null pointer away from
        // fromLatin1().
        Label& value = valueLabel(c().fraInvoice, c().lblInvoice, t.index,
                                  t.caption ? QString::fromLatin1(t.caption) : QStringLiteral("Tax"));
        value.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(&value, row, 1);
        ++row;
    }
    top->addLayout(totals);
    layout->addLayout(top);

    c().fgItems = new FlexGrid(c().fraInvoice);
    c().fgItems->setObjectName(QStringLiteral("fgItems"));
    c().fgItems->setAccessibleName(QStringLiteral("Body of the Selected Invoice"));
    c().fgItems->setToolTip(QStringLiteral("Body of the Selected Invoice"));
    emptyGrid(*c().fgItems, kItemsFormat);
    // Recorded before any invoice is shown, so that restore() also undoes the column alignment
    // that fgReceivables_Click() sets.
    m_itemsAsLoaded.record(*c().fgItems);
    c().fgItems->setMinimumHeight(200);
    layout->addWidget(c().fgItems, 1);

    auto* bottom = new QHBoxLayout;
    auto* memo = new QVBoxLayout;
    Label* memoCaption = caption(
        c().fraInvoice, QStringLiteral("This is the Currently LOADED Memo It may not be the Original Memo"));
    memoCaption->setBuddy(c().txtMemo);
    // Qt's default tab order follows creation, and the memo box was made before the widgets above
    // it.
    takeTabPlace(c().txtMemo);
    memo->addWidget(memoCaption);
    // The box was created as a child of the client. Once this layout is part of the frame's
    // layout, Qt makes the frame its parent, so it hides and shows with the details.
    memo->addWidget(c().txtMemo);
    c().cmdMemo = button(c().fraInvoice, QStringLiteral("cmdMemo"), QStringLiteral("Clear&M&emo"),
                       QStringLiteral("Clears the Memo Box"));
    c().cmdMemo->Click = [this] { cmdMemo_Click(); };
    memo->addWidget(c().cmdMemo, 0, Qt::AlignLeft);
    bottom->addLayout(memo, 1);

    auto* buttons = new QVBoxLayout;
    c().cmdPrint = button(c().fraInvoice, QStringLiteral("cmdPrint"), QStringLiteral("&RePrint"),
                        QStringLiteral("Prints a copy of this Invoice"));
    c().cmdPrint->Click = [this] { cmdPrint_Click(); };
    c().cmdHide = button(c().fraInvoice, QStringLiteral("cmdHide"), QStringLiteral("Re-&Select"),
                       QStringLiteral("Displays the Invoice Selection Grid"));
    c().cmdHide->Click = [this] { cmdHide_Click(); };
    CommandButton& menu = c().cmdExit.add(1, button(c().fraInvoice, {}, QStringLiteral("&Menu"),
                                                   QStringLiteral("Returns ro Main Menu")));
    menu.Click = [this] { cmdExit_Click(1); };
    buttons->addWidget(c().cmdPrint);
    buttons->addWidget(c().cmdHide);
    buttons->addWidget(&menu);
    buttons->addStretch(1);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);

    // The window opens on the list; ShowDetails() makes this panel visible.
    c().fraInvoice->setVisible(false);
    return c().fraInvoice;
}

// Serves the first build as well as each reset, so both start alike: by number, ascending, with
// the frame hidden. That matches the order in which LoadCompletedInvoices() leaves the list.
void frmReprint::showSortFrameAsLoaded()
{
    c().optCol(0).setValue(true);
    c().optSort(0).setValue(true);
    c().fraSort->setVisible(false);
}

// The kept widgets as createControls() leaves them: the list panel with an empty list and
// its options at their first choice, the details panel hidden and empty. Only what differs
// is set, as most visits touch few of them.
void frmReprint::resetControls()
{
    m_listAsLoaded.restore(*c().fgReceivables);
    // This is the date from when the picker was built, which may be days old by now;
    // PrepareDetailLabels() moves it on to the current cut-off at activation.
    if (c().DTPicker1->Value() != m_newPickerDate) {
        m_preparing = true;
        c().DTPicker1->setValue(m_newPickerDate);
        m_preparing = false;
    }
    showSortFrameAsLoaded();
    c().mnuSort->setEnabled(true);
    c().listPanel->setVisible(true);

    c().fraInvoice->setVisible(false);
    c().fraInvoice->setCaption(QStringLiteral("Invoice Details"));
    // This also blanks the tax headings, Label1 elements 1 and 22, which PrepareDetailLabels()
    // fills again.
    for (ControlArray<Label>* labels : {&c().Label1, &c().lblBillTo, &c().lblShipTo, &c().lblInvoice}) {
        for (const auto& [index, label] : *labels) {
            if (!label->Caption().isEmpty())
                label->setCaption(QString());
        }
    }
    // Undoes PrepareDetailLabels(). A fixed width sets both the minimum and the maximum, so both
    // have to be released.
    for (ControlArray<Label>* block : {&c().lblBillTo, &c().lblShipTo}) {
        (*block)(4).setMinimumWidth(0);
        (*block)(4).setMaximumWidth(QWIDGETSIZE_MAX);
        (*block)(5).setVisible(true);
    }
    for (TextBox* box : {c().txtAttn, c().txtMemo}) {
        if (!box->Text().isEmpty())
            box->setText(QString());
    }
    m_itemsAsLoaded.restore(*c().fgItems);
}

// Forgets the data behind the list and the details, so no entry or invoice of one visit can be
// used in the next. m_amountsFitted is left alone, because fitAmountColumn() compares the next
// listing with it.
void frmReprint::dropControls()
{
    m_entries.clear();
    m_shown.reset();
    m_shownDate.clear();
}

// ---- Loading and activation ---------------------------------------------------------------

void frmReprint::Form_Load()
{
    restoreLayout(kLayoutKey);
}

void frmReprint::Form_Activate()
{
    // The labels come first because the listing can end the visit: with no invoices it goes back
    // to the menu and unloads the window.
    PrepareDetailLabels();
    LoadCompletedInvoices();
}

// Tomorrow, so that the deletion takes every invoice up to today.
QDate frmReprint::defaultCutOff()
{
    return host().now().date().addDays(1);
}

void frmReprint::PrepareDetailLabels()
{
    // The clamp is for the user's own choice.
    const QDate cutOff = defaultCutOff();
    if (DTPicker1().Value() != cutOff) {
        // While the flag is set DTPicker1_Change() returns at once. Without it the handler would
        // find tomorrow later than today and set the picker back to today.
        m_preparing = true;
        DTPicker1().setValue(cutOff);
        m_preparing = false;
    }
    frmSetup& setup = program().frmSetup();
    Label1()(1).setCaption(setup.cboTaxHeading1().Text());
    Label1()(22).setCaption(setup.cboTaxHeading2().Text());
    const bool usa = program().frmNewCustomer().USAStyle;
    // In the USA layout the fifth label is narrow and the zip stands beside it. In the
    // international one it is wide enough for an address line and the zip label is hidden.
    for (ControlArray<Label>* block : {&lblBillTo(), &lblShipTo()}) {
        (*block)(4).setFixedWidth(twipsToPixelsX(usa ? kStateWidth : kFourthLineWidth));
        (*block)(5).setVisible(usa);
    }
}

void frmReprint::LoadCompletedInvoices()
{
    const CompletedInvoices::Listing listing = CompletedInvoices::List();
    // Unreadable files are reported but do not stop the listing; the entries that could be read
    // are still shown.
    if (!listing.unreadable.isEmpty())
        host().message(CompletedInvoices::UnreadableMessage(listing.unreadable), programTitle(),
                       MsgButtons::OK, MsgIcon::Exclamation);
    // Leaves before the grid is touched. The return matters, as ReturnToMenu() has already
    // unloaded the window by then.
    if (listing.entries.empty()) {
        host().message(QStringLiteral("No Completed Invoices Exist"), programTitle());
        ReturnToMenu();
        return;
    }
    m_entries = listing.entries;
    FlexGrid& grid = fgReceivables();
    // Redrawing stays off until the rows are filled, fitted and sorted, so the intermediate states
    // are not painted.
    grid.setRedraw(false);
    grid.setRows(1 + int(m_entries.size()));
    QStringList texts;
    texts.reserve(qsizetype(m_entries.size()) * kListColumns);
    // The texts run row by row, six to an entry: with two invoices there are 12, and the second
    // one's amount is at 6 + 4 = 10.
    for (const CompletedInvoices::Entry& entry : m_entries)
        texts << entry.head << CompletedInvoices::DateKey(entry.date);
    std::vector<int> cells(std::size_t(texts.size()));
    // The indexes run 0, 1, 2 and so on, pairing each cell with the text at its own position.
    std::iota(cells.begin(), cells.end(), 0);
    grid.setTextBlock(1, texts, cells);
    // Done before any sorting, so the amounts are compared in the order of the listing, which is
    // also how the last visit stored them.
    fitAmountColumn();
    grid.setCol(0);
    // Sorted by number in the generic ascending order; a listing already in that order
    // (the usual one) stays as it is.
    if (!CompletedInvoices::InNumberOrder(m_entries))
        sortList(0, flexSortGenericAscending);
    grid.setRedraw(true);
}

// The heading leaves room for short amounts only: the column is widened to the widest
// amount. Measuring every amount is the dearest step of a listing, and its result depends on
// the amounts and the column's width before alone; a visit that lists the same amounts as the
// last one (the folder unchanged since) takes the width they were fitted to then.
void frmReprint::fitAmountColumn()
{
    FlexGrid& grid = fgReceivables();
    const int before = grid.ColWidth(kAmountColumn);
    // With both ends given, std::equal also requires equal lengths, so a listing that gained or
    // lost an invoice does not match. On the first visit the stored list is empty and cannot match
    // either, since an empty listing never gets here.
    const bool sameAmounts = std::equal(
        m_entries.begin(), m_entries.end(), m_amountsFitted.amounts.begin(), m_amountsFitted.amounts.end(),
        [](const CompletedInvoices::Entry& entry, const QString& amount) { return entry.head[kAmountColumn] == amount; });
    // The starting width has to match too. If the column was dragged, or is still fitted from an
    // earlier activation, the stored result may not apply and the column is measured again.
    if (sameAmounts && before == m_amountsFitted.before) {
        if (m_amountsFitted.after != before)
            grid.setColWidth(kAmountColumn, m_amountsFitted.after);
        return;
    }
    grid.fitColWidth(kAmountColumn);
    // The width from before the fit is stored, because that is what the next visit starts from
    // once restore() has set the column back.
    m_amountsFitted.before = before;
    m_amountsFitted.after = grid.ColWidth(kAmountColumn);
    m_amountsFitted.amounts.clear();
    m_amountsFitted.amounts.reserve(m_entries.size());
    for (const CompletedInvoices::Entry& entry : m_entries)
        m_amountsFitted.amounts.push_back(entry.head[kAmountColumn]);
}

// Sorts the grid and then puts m_entries in the same order. Sorting the grid alone would make a
// click open the invoice of another row.
void frmReprint::sortList(int column, int order)
{
    // Gives, for each new row, the entry's former index, counted from 0: {2, 0, 1} turns A, B, C
    // into C, A, B. Each index may occur only once, because the entries are moved out of the old
    // list.
    const std::vector<int> moved = fgReceivables().sortByColumn(column, order);
    std::vector<CompletedInvoices::Entry> sorted;
    sorted.reserve(m_entries.size());
    for (int from : moved)
        sorted.push_back(std::move(m_entries[std::size_t(from)]));
    m_entries = std::move(sorted);
}

// ---- The details ----------------------------------------------------------------------------

void frmReprint::fgReceivables_Click()
{
    FlexGrid& grid = fgReceivables();
    const int row = grid.Row();
    // Row 0 is the heading and the rows from 1 to the number of entries are invoices. This also
    // covers an empty list.
    if (row < 1 || row > int(m_entries.size()))
        return;
    // The heading shifts the rows by one, so grid row 1 is entry 0.
    const CompletedInvoices::Entry& entry = m_entries[std::size_t(row - 1)];
    // A missing file is told apart from one that exists but cannot be read, and each gets its own
    // message. In both cases the list panel stays up.
    if (!CompletedInvoices::Exists(entry.file)) {
        OrvaneMasterModule::ShowMessage(
            QStringLiteral("An Image does not exist for this Transaction\r\n"
                           "It most likely is a result of\r\n"
                           "a Service Attention Completion Posting\r\n"
                           "or an E-Funds Received\r\n"
                           "Shown for Reference Only"),
            QStringLiteral("Invoice Image Not Found"));
    } else if (const std::optional<InvoiceDocument> invoice = CompletedInvoices::Load(entry.file)) {
        ShowDetails(*invoice, entry);
    } else {
        host().message(CompletedInvoices::UnreadableMessage({entry.file}), programTitle(),
                       MsgButtons::OK, MsgIcon::Exclamation);
    }
    // Runs after all three outcomes, even when no details were shown. Column 1 is the description.
    fgItems().setCol(1);
    fgItems().setColAlignment(1, flexAlignLeftCenter);
}

void frmReprint::ShowDetails(const InvoiceDocument& invoice, const CompletedInvoices::Entry& entry)
{
    // Keeps a copy, since the invoice passed in lives only as long as the click that loaded it,
    // while cmdPrint_Click() needs it later.
    m_shown = invoice;
    // Column 3 of the list. The text is taken as shown there and also goes with the reprint.
    m_shownDate = entry.head[3];
    Label1()(19).setCaption(m_shownDate);
    for (int i = 0; i < 6; ++i) {
        lblBillTo()(i).setCaption(invoice.SoldTo[std::size_t(i)]);
        lblShipTo()(i).setCaption(invoice.ShipTo[std::size_t(i)]);
    }
    Label1()(32).setCaption(invoice.Carrier);
    // An invoice without a valid ship date shows a blank instead of a formatted date.
    Label1()(33).setCaption(invoice.ShipDate.isValid() ? shortDateText(invoice.ShipDate) : QString());
    Label1()(27).setCaption(invoice.InvoiceNo);
    Label1()(17).setCaption(invoice.AcctNo);
    Label1()(9).setCaption(invoice.Reference);
    txtAttn().setText(invoice.Attention);

    FlexGrid& items = fgItems();
    items.setRedraw(false);
    items.setRows(1 + int(invoice.Lines.size()));
    // Line r goes to grid row r + 1, below the heading. An invoice without lines leaves just the
    // heading row.
    for (int r = 0; r < int(invoice.Lines.size()); ++r) {
        for (int c = 0; c < kItemColumns; ++c)
            items.setTextMatrix(r + 1, c, invoice.Lines[std::size_t(r)].cell(c));
    }
    items.setRedraw(true);

    // Pairs of lblInvoice index and amount. The indexes must be those of kTotalValues, which
    // created the labels.
    const std::pair<int, Currency> totals[] = {
        {0, invoice.Total}, {1, invoice.Tax},  {9, invoice.Tax2},    {2, invoice.GrandTotal},
        {4, invoice.Ship},  {5, invoice.Misc}, {6, invoice.Discount},
    };
    for (const auto& [index, amount] : totals)
        lblInvoice()(index).setCaption(formatCurrency(amount));

    // The number comes from the grid's current row, so that row must still be the one of the entry
    // passed in.
    fraInvoice().setCaption(QStringLiteral("Details for Invoice ") + fgReceivables().TextMatrix(
                                                                         fgReceivables().Row(), 0));
    c().listPanel->setVisible(false);
    fraInvoice().setVisible(true);
    // The sort frame sits on the list panel, which is now hidden, so the menu would have nothing
    // to show until cmdHide_Click() enables it again.
    mnuSort().setEnabled(false);
}

// Only swaps the panels back. The list keeps its rows, order and selection, and nothing is read
// again.
void frmReprint::cmdHide_Click()
{
    fraInvoice().setVisible(false);
    c().listPanel->setVisible(true);
    mnuSort().setEnabled(true);
}

// ---- Printing -------------------------------------------------------------------------------

void frmReprint::cmdPrint_Click()
{
    // Nothing to print until ShowDetails() has stored an invoice in this visit.
    if (!m_shown)
        return;
    const QString memo = txtMemo().Text();
    // The memo file is written before the printing starts. An empty box leaves the existing file
    // untouched; cmdMemo_Click() is the way to remove it.
    if (!memo.isEmpty())
        ApplicationRoutines::WriteTextFile(PrintLayoutFiles::Memo, memo);
    InvoicePrinting::NameDocument(QStringLiteral("Invoice"), m_shown->InvoiceNo);
    try {
        PrinterRoutines::ShowPrinterDialog();
        PrinterRoutines::SetupPrinter(QStringLiteral("Portrait"),
                                      qint16(program().frmSetup().ckColor().Value()));
        // Carries an edit of the attention line over to the invoice window before the copy is
        // printed. m_shown still holds the text as it was stored.
        program().frmInvoice().txtShipto()(6).setText(txtAttn().Text());
        InvoicePrinting::PrintInvoiceCopy(*m_shown, m_shownDate);
    } catch (const RuntimeError& error) {
        // A RuntimeError from the dialog, the printer set-up or the printing ends here; other
        // exceptions pass through.
        InvoicePrinting::endFailedPrint(error);
    }
}

void frmReprint::cmdReport_Click()
{
    try {
        // The report is given the grid itself, not m_entries.
        OIPrint::PrintInvoicesReport(QStringLiteral("Invoices Report"), fgReceivables());
    } catch (const RuntimeError& error) {
        InvoicePrinting::endFailedPrint(error);
    }
}

// ---- Deleting, the memo, sorting ------------------------------------------------------------

void frmReprint::cmdKill_Click()
{
    // Read once before the question, so the date the user confirms is the date the deletion uses.
    const QDate cutOff = DTPicker1().Value();
    if (host().message(QStringLiteral("This will Delete All Invoices before ") + shortDateText(cutOff),
                       QStringLiteral("Delete Invoice Records"), MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    DeleteInvoicesBefore(cutOff);
    // The grid and m_entries still name the deleted invoices, so the window closes and the next
    // visit reads a new listing.
    ReturnToMenu();
}

void frmReprint::DeleteInvoicesBefore(const QDate& cutOff)
{
    CompletedInvoices::DeleteBefore(m_entries, cutOff);
}

void frmReprint::cmdMemo_Click()
{
    txtMemo().setText(QString());
    // Emptying the box is not enough: cmdPrint_Click() skips an empty memo, so the old text would
    // stay in the file.
    CommonDiskRoutines::DeleteFileAndBackup(PrintLayoutFiles::Memo);
}

void frmReprint::mnuSort_Click()
{
    // Only shows the frame; cmdMode_Click() hides it again once the list is sorted.
    fraSort().setVisible(true);
}

void frmReprint::cmdMode_Click()
{
    // Column 0, the invoice number, holds unless another option is chosen: the date goes to key
    // column 5 and the account name to column 2.
    int column = 0;
    if (optCol()(1).Value())
        column = kDateKeyColumn;
    else if (optCol()(2).Value())
        column = 2;
    sortList(column, optSort()(1).Value() ? flexSortGenericDescending : flexSortGenericAscending);
    fraSort().setVisible(false);
}

void frmReprint::DTPicker1_Change()
{
    if (m_preparing)
        return;
    const QDate today = host().now().date();
    // A user's choice stops at today, while the proposed cut-off is tomorrow: picking a date next
    // week gives today. Should setting the value raise Change again, the second call finds today,
    // which is not later than today, and ends.
    if (DTPicker1().Value() > today)
        DTPicker1().setValue(today);
}

// ---- Leaving --------------------------------------------------------------------------------

void frmReprint::cmdExit_Click(int Index)
{
    (void)Index;
    ReturnToMenu();
}

void frmReprint::ReturnToMenu()
{
    // The start-up window appears first, so unloading this one does not leave the user without a
    // window.
    program().frmStartup().Show();
    Unload();
}

void frmReprint::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    // The parameter has the same name as its type, but C++ ignores variables when it looks up a
    // name before ::, so this still reaches the enumeration. Only closing from the control menu
    // ends the program; ReturnToMenu() unloads without it.
    if (UnloadMode == UnloadMode::FormControlMenu) {
        // Saved before ExitProgram(), so the layout is kept even if the exit does not come to
        // Form_Unload().
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmReprint::Form_Unload(int& Cancel)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    // Covers the ways out that skip the control-menu branch above, such as ReturnToMenu().
    saveLayout(kLayoutKey);
}

} // namespace orvane
