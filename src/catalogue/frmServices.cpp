/*
 * Edits the three catalogue lists and the labour rates in a tabbed window whose grids are the
 * working copy of the files. Form_Load fills the grids; an entry goes through addNew or
 * modifyItem, then saveEntry or cancelEntry, with ModifyMode and m_entryOpen holding its state per
 * panel. saveEntry changes the grid, while SaveCatalogue writes the files and loads them again.
 * Loading also refills the invoice window's pick lists and the shared volume-price tables, which
 * depend on record order. Once m_unloading is set, the invoice window is left alone.
 */
#include "catalogue/frmServices.h"

#include "catalogue/CatalogueFiles.h"

#include "shell/FlexGridRoutines.h"

#include "catalogue/CatalogueRecords.h"
#include "invoice/InvoiceState.h"
#include "invoice/frmInvoice.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileTable.h"
#include "platform/host/Host.h"
#include "platform/values/NumberText.h"
#include "platform/values/TypedNumber.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/DataContext.h"
#include "shell/KeyFilters.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/frmStartup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPolygon>
#include <QSet>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

namespace orvane {

using CommonDiskRoutines::DeleteFileAndBackup;
using CommonDiskRoutines::FileExists;
using CommonDiskRoutines::ReplaceDataFile;

namespace {

// kPanels keeps pointers to these strings, so they have to remain objects that live as long as the
// program and cannot become temporaries returned by a call.
const QString kServicesFile = CatalogueFiles::ServicesFile();
const QString kItemsFile = CatalogueFiles::ItemsFile();
const QString kCustomFile = CatalogueFiles::CustomItemsFile();
const QString kLaborFile = QStringLiteral("/Labor.txt");
// Most windows keep their layout under the program's name.
const QString kLayoutKey = executableName();

// These values index kPanels, m_entryOpen, ModifyMode and the description boxes. They are not tab
// positions: Services is panel 0 but tab 2, Items is panel 1 but tab 0, and Custom is panel 2 but
// tab 1.
enum Panel { ServicesPanel = 0, ItemsPanel = 1, CustomPanel = 2 };

// The buttons and boxes of one entry panel.
struct PanelInfo {
    int priceBox;   // the argument of ClearCatalogueEntry
    int addNew, save, remove, modify, clear, cancel;
    std::array<int, 2> prices;   // -1: none
    const QString* file;
    const char* question;
    const char* title;
};

// One row per Panel value, in the enum's order. The second row reads: clear through charge box 1,
// Add New is button 8, Save 13, Delete 10, Modify 9, Clear 11, Cancel 14, and the charge boxes are
// 1 and 2. The numbers have to agree with those given to button() and switched on in
// cmdServices_Click.
const PanelInfo kPanels[3] = {
    {0, 1, 4, 2, 3, 5, 7, {0, -1}, &kServicesFile, "This will DELETE the Selected Service",
     "Delete Service Item"},
    {1, 8, 13, 10, 9, 11, 14, {1, 2}, &kItemsFile, "This will DELETE the Selected Sales Item",
     "Delete Sales Item"},
    {3, 18, 22, 20, 19, 21, 23, {3, 4}, &kCustomFile,
     "This will DELETE the Selected Custom Item", "Delete Sales Item"},
};

QString zeroText() { return formatCurrency(Currency()); }

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// A typed or stored amount; an amount too large for money, or one whose grouping
// separators stand out of place ("19,99"), is no number.
std::optional<Currency> amountOf(const QString& text) { return parseTypedAmount(text); }

// An unreadable amount silently becomes zero, so code that has to refuse one tests amountOf first,
// as the check functions do before a row is written.
Currency moneyOf(const QString& text) { return amountOf(text).value_or(Currency()); }

// A count typed or shown as text, rounded to a whole number with halves to even; nothing
// when the text is no number or the whole number lies outside [low, high].
std::optional<qint64> wholeNumber(const QString& text, qint64 low, qint64 high)
{
    const auto amount = amountOf(text);
    if (!amount)
        return std::nullopt;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double whole = std::nearbyint(amount->toDouble());
    // The range is tested while the value is still a double, because converting a double outside
    // the target type's range is undefined. With 16-bit limits 40000 gives nothing here instead of
    // a wrapped negative count.
    if (whole < double(low) || whole > double(high))
        return std::nullopt;
    return qint64(whole);
}

// Text that is no number and a count outside 16 bits both give 0, so "40000" is stored as 0 if it
// gets this far; checkItemEntry refuses such a count at Save.
qint16 int16Of(const QString& text)
{
    return qint16(wholeNumber(text, INT16_MIN, INT16_MAX).value_or(0));
}

qint32 int32Of(const QString& text)
{
    return qint32(wholeNumber(text, INT32_MIN, INT32_MAX).value_or(0));
}

// Keys that move about or only modify others leave a zero in a box alone; any other key
// clears it first, so that typing replaces it.
bool typesIntoBox(int keyCode, int shift)
{
    // A Ctrl combination is a command, not typed text: copying from a box that shows zero must not
    // empty it first.
    if (shift & ShiftState::Ctrl)
        return false;
    return !(keyCode == 0 || keyCode == 9 || keyCode == 13 || keyCode == 27
             || (keyCode >= 16 && keyCode <= 18) || (keyCode >= 33 && keyCode <= 40));
}

frmInvoice& invoice() { return program().frmInvoice(); }

// The data rows of a grid, row 0 being the header.
int dataRows(FlexGrid& grid) { return grid.Rows() - 1; }

// A record's text as the lists show it, trimmed: the spaces that pad it to its field are
// passed over first, four units at a time, before the general trim looks at what is left.
QString fieldText(const QString& field)
{
    // A 50-wide field holding "Bolt" ends in 46 spaces: eleven steps of four take it from 50 to 6
    // characters, and the single steps below take the last two. Only pointers move, so nothing is
    // copied until the end.
    const QChar* begin = field.constData();
    const QChar* end = begin + field.size();
    const auto fourSpacesBefore = [](const QChar* at) {
        std::uint64_t units = 0;
        // memcpy reads the four characters without needing 8-byte alignment. The comparison value
        // repeats the same 16-bit space four times, so it holds in either byte order.
        std::memcpy(&units, at - 4, sizeof units);
        return units == 0x0020002000200020ULL;
    };
    while (end - begin >= 4 && fourSpacesBefore(end))
        end -= 4;
    while (end != begin && end[-1] == u' ')
        --end;
    // The general trim also removes leading white space and trailing characters such as tabs.
    // toString copies the characters out, which matters because the field belongs to a record
    // buffer that the next record overwrites.
    return QStringView(begin, end).trimmed().toString();
}

// A count as the lists show it. The small counts most records hold (none on hand, no
// volume price, no reorder) are written once and shared by every row that shows them.
QString countText(int count)
{
    // Slots for 0 to 999 are filled on first use, and a null string marks one not yet filled. The
    // array is per thread, so filling it needs no lock. Counts such as -2 or 1500 are formatted
    // afresh each time.
    thread_local std::array<QString, 1000> small;
    if (count < 0 || count >= int(small.size()))
        return QString::number(count);
    QString& text = small[std::size_t(count)];
    if (text.isNull())
        text = QString::number(count);
    return text;
}

// Writes the data rows of a list's grid from its first row on: `texts` holds every cell's
// text, row after row.
void writeRows(FlexGrid& grid, const QStringList& texts)
{
    // The index list is the identity, so cell k takes text k: in a three-column list text 4
    // belongs to the second data row, second column. The loaders set the grid's row count before
    // they call this, so that the block has rows to land in.
    std::vector<int> cells(std::size_t(texts.size()));
    std::iota(cells.begin(), cells.end(), 0);
    grid.setTextBlock(1, texts, cells);
}

QPixmap toggleArrow()
{
    QPixmap pixmap(32, 32);
    // A new QPixmap starts with undefined pixels, so it is made transparent before the arrow is
    // drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 70, 140), 2));
    painter.setBrush(QColor(60, 130, 200));
    painter.drawPolygon(QPolygon({QPoint(4, 10), QPoint(18, 10), QPoint(18, 3), QPoint(29, 16),
                                  QPoint(18, 29), QPoint(18, 22), QPoint(4, 22)}));
    return pixmap;
}

Label* fixedText(QWidget* parent, const QString& text, bool heading = false)
{
    auto* label = new Label(parent, {}, text);
    label->setWordWrap(true);
    // A wrapped label can shrink to a very narrow column; the minimum keeps the guide texts
    // readable beside the entry boxes.
    label->setMinimumWidth(180);
    if (heading) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

Label* boxLabel(QWidget* parent, const QString& caption, QWidget* buddy)
{
    auto* label = new Label(parent, {}, caption);
    label->setBuddy(buddy);
    return label;
}

// The three lists run in parallel, one element a column, and headings sets the column count, so
// alignments and widths need at least as many elements. The grid starts with its header alone; the
// loaders add the data rows.
FlexGrid* makeGrid(QWidget* parent, const QString& name, const QString& tip,
                   const QStringList& headings, const QList<int>& alignments,
                   const QList<int>& widths)
{
    auto* grid = new FlexGrid(parent);
    grid->setObjectName(name);
    grid->setToolTip(tip);
    grid->setAccessibleName(tip);
    grid->setCols(int(headings.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < headings.size(); ++c) {
        grid->setTextMatrix(0, c, headings[c]);
        grid->setColAlignment(c, alignments[c]);
        grid->setFixedAlignment(c, flexAlignCenterCenter);
        grid->setColWidth(c, widths[c]);
    }
    grid->setMinimumHeight(160);
    return grid;
}

} // namespace

frmServices::frmServices(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmServices"), registry, host)
{
}

// ---- Building the window ------------------------------------------------------------------

CommandButton& frmServices::button(QWidget* page, int index, const QString& caption,
                                   const QString& tip, bool enabled)
{
    // The index is what ties a button to its action: the click handler captures it and
    // cmdServices_Click switches on it. A new index needs a case there, and an entry button also
    // needs its place in kPanels.
    auto& b = c().cmdServices.add(index, new CommandButton(page, {}, caption));
    b.setToolTipText(tip);
    b.setEnabled(enabled);
    b.Click = [this, index] { cmdServices_Click(index); };
    return b;
}

void frmServices::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Services & Products Creation Screen"));
    auto* column = new QVBoxLayout(client);
    c().tabServices = new TabControl(client);
    c().tabServices->setObjectName(QStringLiteral("tabServices"));
    // The order of the addPage calls sets the tab numbers: Items 0, Custom 1, Services 2, Labor 3,
    // Instructions 4. FocusTabEntry and the setTab calls use those numbers, so a page moved here
    // has to be renumbered there.
    buildItemsPage(c().tabServices->addPage(QStringLiteral("Inventoried Items")));
    buildCustomPage(c().tabServices->addPage(QStringLiteral("Custom Items")));
    buildServicesPage(c().tabServices->addPage(QStringLiteral("Services")));
    buildLaborPage(c().tabServices->addPage(QStringLiteral("Labor Rates")));
    buildInstructionsPage(c().tabServices->addPage(QStringLiteral("Instructions")));
    // The window opens on the Instructions page. The tab is chosen before Click is assigned, so
    // this change cannot reach tabServices_Click while the window is still being built.
    c().tabServices->setTab(4);
    c().tabServices->Click = [this](int) { tabServices_Click(); };
    column->addWidget(c().tabServices, 1);

    auto* bottom = new QHBoxLayout;
    c().Image1 = new ImageBox(client, QStringLiteral("Image1"));
    c().Image1->setPicture(toggleArrow());
    c().Image1->setToolTipText(QStringLiteral("Toggles the Tab Selection"));
    c().Image1->setAccessibleName(QStringLiteral("Toggles the Tab Selection"));
    c().Image1->setCursor(Qt::PointingHandCursor);
    c().Image1->Click = [this] { Image1_Click(); };
    c().Label7 = new Label(client, QStringLiteral("Label7"), QStringLiteral("Toggles Tab  >"));
    bottom->addWidget(c().Label7);
    bottom->addWidget(c().Image1);
    bottom->addStretch(1);
    auto& menuButton = button(client, 0, QStringLiteral("Menu"),
                              QStringLiteral("Returns to the main menu"), true);
    menuButton.setMinimumWidth(120);
    bottom->addWidget(&menuButton);
    column->addLayout(bottom);

    // Runs after the pages are built because it attaches handlers to boxes from several of them; a
    // box added to these arrays later would get none.
    wireBoxes();
    window()->resize(1060, 660);
}

void frmServices::buildServicesPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* entry = new QGridLayout;
    auto& description = c().txtDescription.add(0, new TextBox(page));
    // Shorter than the record's field of 60, so a description typed here fits the file with room
    // to spare.
    description.setMaxLength(34);
    description.setToolTipText(QStringLiteral("Enter the Description of the Service"));
    auto& charge = c().txtCharge.add(0, new TextBox(page));
    charge.setAlignment(Qt::AlignRight);
    charge.setToolTipText(QStringLiteral("Service Price"));
    c().lstTime = new ListBox(page, QStringLiteral("lstTime"));
    c().lstTime->setToolTipText(QStringLiteral("How Long to Perform this Service"));
    c().lstTime->setMaximumWidth(120);
    c().lstTime->setFixedHeight(120);
    entry->addWidget(boxLabel(page, QStringLiteral("Description"), &description), 0, 0);
    entry->addWidget(&description, 0, 1);
    entry->addWidget(boxLabel(page, QStringLiteral("Charge"), &charge), 1, 0);
    entry->addWidget(&charge, 1, 1);
    entry->addWidget(boxLabel(page, QStringLiteral("Time Req"), c().lstTime), 2, 0,
                     Qt::AlignTop);
    entry->addWidget(c().lstTime, 2, 1);
    entry->setColumnMinimumWidth(1, 260);
    top->addLayout(entry, 2);

    auto* buttons = new QGridLayout;
    buttons->addWidget(&button(page, 1, QStringLiteral("Add New"),
                               QStringLiteral("Allows addtion of an Item"), true), 0, 0);
    buttons->addWidget(&button(page, 3, QStringLiteral("Modify Item"),
                               QStringLiteral("Make Changes to the current item"), false), 0, 1);
    buttons->addWidget(&button(page, 4, QStringLiteral("Save"),
                               QStringLiteral("Save the current item"), false), 1, 0);
    buttons->addWidget(&button(page, 2, QStringLiteral("Delete Item"),
                               QStringLiteral("Deletes this item from file"), false), 1, 1);
    buttons->addWidget(&button(page, 5, QStringLiteral("Clear"),
                               QStringLiteral("Clears Description, and Charge"), true), 2, 0);
    buttons->addWidget(&button(page, 7, QStringLiteral("Cancel Add New or Modify"),
                               QStringLiteral("Cancels the current action"), true), 2, 1);
    buttons->setRowStretch(3, 1);
    top->addLayout(buttons, 2);

    auto* guides = new QVBoxLayout;
    guides->addWidget(fixedText(page, QStringLiteral("ADD A SERVICE"), true));
    guides->addWidget(
        fixedText(page, QStringLiteral("Click on Add New,enter Data then click Save Service")));
    guides->addWidget(fixedText(page, QStringLiteral("MODIFY A SERVICE"), true));
    guides->addWidget(fixedText(page, QStringLiteral("Click on a Service in the Grid to Select it.")));
    guides->addWidget(
        fixedText(page, QStringLiteral("Click Modify Item, enter Data then click Save Service")));
    guides->addWidget(fixedText(page, QStringLiteral("The Allotted Time is not used by this Program.  "
                                                     "It is Used by other programs and may appear "
                                                     "Automatically")));
    guides->addStretch(1);
    top->addLayout(guides, 2);
    column->addLayout(top);

    c().fgServices = makeGrid(page, QStringLiteral("fgServices"),
                            QStringLiteral("displays services that can be scheduled"),
                            {QStringLiteral("Service Description"), QStringLiteral("Charge"),
                             QStringLiteral("Allotted Time")},
                            {flexAlignLeftCenter, flexAlignRightCenter, flexAlignCenterCenter},
                            {5400, 1800, 1800});
    c().fgServices->Click = [this] { grid_Click(ServicesPanel); };
    // The mouse wheel serves one grid at a time: gaining focus hands it to this grid and losing
    // focus releases it. The other two grids are wired the same way.
    c().fgServices->GotFocus = [this] { handWheelTo(*c().fgServices); };
    c().fgServices->LostFocus = [] { FlexGridRoutines::UnhookGridWheel(); };
    column->addWidget(c().fgServices, 1);
}

void frmServices::buildItemsPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* entry = new QGridLayout;
    auto& description = c().txtDescription.add(1, new TextBox(page));
    // Equal to the width of the record's Description field; the codec would cut a longer name, and
    // that name is the key by which posting finds the item.
    description.setMaxLength(50);
    description.setToolTipText(QStringLiteral("the items name"));
    // The user may pick a category or type a new one. saveEntry passes the text to AddCategory,
    // which adds it to the list if it is not there yet.
    c().cboCategory = new ComboBox(page, QStringLiteral("cboCategory"), ComboBox::DropdownCombo);
    c().cboCategory->setSorted(true);
    c().cboCategory->setToolTipText(
        QStringLiteral("displays all categories for selection or enter new"));
    c().txtCost = new TextBox(page, QStringLiteral("txtCost"));
    c().txtCost->setToolTipText(QStringLiteral("What you pay for each unit of this item"));
    auto& sell = c().txtCharge.add(1, new TextBox(page));
    sell.setToolTipText(QStringLiteral("What will print on invoices"));
    auto& discount = c().txtCharge.add(2, new TextBox(page));
    discount.setToolTipText(QStringLiteral("Price applied when sell qty => Discount Qty"));
    c().txtDiscountQty = new TextBox(page, QStringLiteral("txtDiscountQty"));
    c().txtDiscountQty->setToolTipText(
        QStringLiteral("Discount price will be applied when qty => than this"));
    c().txtOnHand = new TextBox(page, QStringLiteral("txtOnHand"));
    c().txtOnHand->setToolTipText(QStringLiteral("amount in inventory now"));
    c().txtReorderAmount = new TextBox(page, QStringLiteral("txtReorderAmount"));
    c().txtReorderAmount->setToolTipText(QStringLiteral("how many to reorder"));
    c().txtReorderAt = new TextBox(page, QStringLiteral("txtReorderAt"));
    c().txtReorderAt->setToolTipText(QStringLiteral("when to reorder"));
    // Ticked, with value 1, means keep the category, the reverse of what the variable name
    // suggests; modifyItem tests for that value.
    c().ckClearItem = new CheckBox(page, QStringLiteral("ckClearItem"),
                                 QStringLiteral("Do not clear Category when Saving"));
    c().ckClearItem->setToolTipText(
        QStringLiteral("Category data remains constant when changing items"));
    c().ckClearItem->setValue(1);
    for (TextBox* box : {c().txtCost, &sell, &discount, c().txtDiscountQty, c().txtOnHand,
                         c().txtReorderAmount, c().txtReorderAt})
        box->setAlignment(Qt::AlignRight);

    entry->addWidget(boxLabel(page, QStringLiteral("Description"), &description), 0, 0);
    entry->addWidget(&description, 0, 1, 1, 3);
    entry->addWidget(boxLabel(page, QStringLiteral("Category"), c().cboCategory), 1, 0);
    entry->addWidget(c().cboCategory, 1, 1);
    entry->addWidget(c().ckClearItem, 1, 2, 1, 2);
    entry->addWidget(boxLabel(page, QStringLiteral("Cost per Unit (what you pay)"), c().txtCost),
                     2, 0);
    entry->addWidget(c().txtCost, 2, 1);
    entry->addWidget(boxLabel(page, QStringLiteral("Currently On Hand (Units)"), c().txtOnHand), 2,
                     2);
    entry->addWidget(c().txtOnHand, 2, 3);
    entry->addWidget(boxLabel(page, QStringLiteral("Sell Price"), &sell), 3, 0);
    entry->addWidget(&sell, 3, 1);
    entry->addWidget(boxLabel(page, QStringLiteral("Reorder (Units)"), c().txtReorderAmount), 3, 2);
    entry->addWidget(c().txtReorderAmount, 3, 3);
    entry->addWidget(boxLabel(page, QStringLiteral("Quantity Discount Price"), &discount), 4, 0);
    entry->addWidget(&discount, 4, 1);
    entry->addWidget(boxLabel(page, QStringLiteral("when On Hand (Units) falls to:"),
                              c().txtReorderAt),
                     4, 2);
    entry->addWidget(c().txtReorderAt, 4, 3);
    entry->addWidget(boxLabel(page, QStringLiteral("Apply  Discount when"), c().txtDiscountQty), 5,
                     0);
    entry->addWidget(c().txtDiscountQty, 5, 1);
    entry->addWidget(fixedText(page, QStringLiteral("or more Units Sold")), 5, 2, 1, 2);
    entry->addWidget(fixedText(page, QStringLiteral("(Set to 0 to Disable)")), 6, 1, 1, 3);
    entry->setColumnMinimumWidth(1, 150);
    entry->setColumnMinimumWidth(3, 80);
    // Prices first, then the stock counts, as an item is usually entered.
    QWidget* order[] = {&description, c().cboCategory, c().txtCost, &sell, &discount,
                        c().txtDiscountQty, c().txtOnHand, c().txtReorderAmount, c().txtReorderAt,
                        c().ckClearItem};
    // Each call puts the second widget directly after the first, so the chain is linked from front
    // to back: description to category, category to cost, and so on.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    top->addLayout(entry, 3);

    auto* buttons = new QGridLayout;
    buttons->addWidget(&button(page, 8, QStringLiteral("Add New"),
                               QStringLiteral("Alows addition of an item"), true), 0, 0);
    buttons->addWidget(&button(page, 9, QStringLiteral("Modify Item"),
                               QStringLiteral("Allows changes to the current selected item"),
                               false), 0, 1);
    buttons->addWidget(&button(page, 13, QStringLiteral("Save Sales Item"),
                               QStringLiteral("Save the currently selected item"), false), 1, 0);
    buttons->addWidget(&button(page, 10, QStringLiteral("Delete Item"),
                               QStringLiteral("removes the item from the grid"), false), 1, 1);
    buttons->addWidget(&button(page, 11, QStringLiteral("Clear Item"),
                               QStringLiteral("clears the description"), false), 2, 0);
    buttons->addWidget(&button(page, 14, QStringLiteral("Cancel Add New or Modify"),
                               QStringLiteral("Cancels the current action"), true), 2, 1);
    buttons->addWidget(&button(page, 24, QStringLiteral("Clear Prices"),
                               QStringLiteral("Clears the cost, sell and discount prices"), true),
                       3, 0);
    buttons->addWidget(&button(page, 25, QStringLiteral("No Discount"),
                               QStringLiteral("Sets discount quantity to 0"), true), 3, 1);
    buttons->setRowStretch(4, 1);
    top->addLayout(buttons, 2);

    auto* guides = new QVBoxLayout;
    guides->addWidget(fixedText(page, QStringLiteral("ADD AN ITEM"), true));
    guides->addWidget(
        fixedText(page, QStringLiteral("Click on Add New,enter Data then click Save Sales Item")));
    guides->addWidget(fixedText(page, QStringLiteral("MODIFY AN ITEM"), true));
    guides->addWidget(fixedText(page, QStringLiteral("Click on an Item in the Grid to Select it.")));
    guides->addWidget(
        fixedText(page, QStringLiteral("Click Modify Item, enter Data then click Save Sales Item")));
    guides->addStretch(1);
    top->addLayout(guides, 2);
    column->addLayout(top);

    c().fgItems = makeGrid(
        page, QStringLiteral("fgItems"),
        QStringLiteral("Displays Items that can be added during invoice creation"),
        {QStringLiteral("Description"), QStringLiteral("Category"), QStringLiteral("Cost (Unit)"),
         QStringLiteral("Price"), QStringLiteral("On-Hand"), QStringLiteral("Disc Price"),
         QStringLiteral("Disc Qty"), QStringLiteral("Reorder"), QStringLiteral("When At")},
        {flexAlignLeftCenter, flexAlignLeftCenter, flexAlignRightCenter, flexAlignRightCenter,
         flexAlignCenterCenter, flexAlignRightCenter, flexAlignCenterCenter,
         flexAlignCenterCenter, flexAlignCenterCenter},
        {3600, 1800, 1250, 1250, 1000, 1250, 1000, 1000, 1000});
    c().fgItems->Click = [this] { grid_Click(ItemsPanel); };
    c().fgItems->GotFocus = [this] { handWheelTo(*c().fgItems); };
    c().fgItems->LostFocus = [] { FlexGridRoutines::UnhookGridWheel(); };
    column->addWidget(c().fgItems, 1);
}

void frmServices::buildCustomPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* entry = new QGridLayout;
    auto& description = c().txtDescription.add(2, new TextBox(page));
    description.setMaxLength(50);
    description.setAccessibleName(QStringLiteral("Description"));
    // Charge boxes are numbered across the pages: 0 is the service charge, 1 and 2 are the item's
    // sell and discount prices, 3 and 4 the custom item's. kPanels, the check functions and
    // txtCharge_LostFocus rely on this numbering.
    auto& sell = c().txtCharge.add(3, new TextBox(page));
    sell.setToolTipText(QStringLiteral("Single Unit Sell Price"));
    auto& discount = c().txtCharge.add(4, new TextBox(page));
    discount.setToolTipText(QStringLiteral("Price applied when qty => Discount Qty"));
    c().txtCustomDiscItems = new TextBox(page, QStringLiteral("txtCustomDiscItems"));
    c().txtCustomDiscItems->setToolTipText(
        QStringLiteral("Discount price will be applied when qty => than this"));
    for (TextBox* box : {&sell, &discount, c().txtCustomDiscItems})
        box->setAlignment(Qt::AlignRight);
    entry->addWidget(boxLabel(page, QStringLiteral("Description"), &description), 0, 0);
    entry->addWidget(&description, 0, 1, 1, 2);
    entry->addWidget(boxLabel(page, QStringLiteral("Sell Price"), &sell), 1, 0);
    entry->addWidget(&sell, 1, 1);
    entry->addWidget(boxLabel(page, QStringLiteral("Quantity Discount Price"), &discount), 2, 0);
    entry->addWidget(&discount, 2, 1);
    entry->addWidget(
        boxLabel(page, QStringLiteral("Apply Quantity Discount when"), c().txtCustomDiscItems), 3,
        0);
    entry->addWidget(c().txtCustomDiscItems, 3, 1);
    entry->addWidget(fixedText(page, QStringLiteral("or more Units Sold")), 3, 2);
    entry->addWidget(fixedText(page, QStringLiteral("(Set to 0 to Disable)")), 4, 1, 1, 2);
    entry->setColumnMinimumWidth(1, 150);
    entry->setRowStretch(5, 1);
    top->addLayout(entry, 3);

    auto* buttons = new QGridLayout;
    buttons->addWidget(&button(page, 18, QStringLiteral("Add New"),
                               QStringLiteral("Alows addition of an item"), true), 0, 0);
    buttons->addWidget(&button(page, 19, QStringLiteral("Modify Item"),
                               QStringLiteral("Allows changes to the current selected item"),
                               false), 0, 1);
    buttons->addWidget(&button(page, 22, QStringLiteral("Save Custom Item"),
                               QStringLiteral("Save the currently selected item"), false), 1, 0);
    buttons->addWidget(&button(page, 20, QStringLiteral("Delete Item"),
                               QStringLiteral("Deletes item from File"), false), 1, 1);
    buttons->addWidget(
        &button(page, 21, QStringLiteral(" Clear Item"),
                QStringLiteral("Clears the description, Price, Quantity and Discount At"), false),
        2, 0);
    buttons->addWidget(&button(page, 23, QStringLiteral("Cancel Add New or Modify "),
                               QStringLiteral("cancels the current action"), true), 2, 1);
    buttons->setRowStretch(3, 1);
    top->addLayout(buttons, 2);

    auto* guides = new QVBoxLayout;
    guides->addWidget(fixedText(page, QStringLiteral("ADD AN ITEM"), true));
    guides->addWidget(
        fixedText(page, QStringLiteral("Click on Add New,enter Data then click Save Sales Item")));
    guides->addWidget(fixedText(page, QStringLiteral("MODIFY AN ITEM"), true));
    guides->addWidget(fixedText(page, QStringLiteral("Click on an Item in the Grid to Select it.")));
    guides->addWidget(
        fixedText(page, QStringLiteral("Click Modify Item, enter Data then click Save Sales Item")));
    guides->addStretch(1);
    top->addLayout(guides, 2);
    column->addLayout(top);

    c().fgCustom = makeGrid(page, QStringLiteral("fgCustom"),
                          QStringLiteral("Displays Custom Items you have Created"),
                          {QStringLiteral("Description"), QStringLiteral("Price"),
                           QStringLiteral("Discount Price"), QStringLiteral("Discount Qty")},
                          {flexAlignLeftCenter, flexAlignRightCenter, flexAlignRightCenter,
                           flexAlignCenterCenter},
                          {5000, 1700, 1700, 1500});
    c().fgCustom->Click = [this] { grid_Click(CustomPanel); };
    c().fgCustom->GotFocus = [this] { handWheelTo(*c().fgCustom); };
    c().fgCustom->LostFocus = [] { FlexGridRoutines::UnhookGridWheel(); };
    column->addWidget(c().fgCustom, 1);
}

void frmServices::buildLaborPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* boxes = new QGridLayout;
    auto* headingLabel = fixedText(page, QStringLiteral("Labor Heading"), true);
    auto* rateLabel = fixedText(page, QStringLiteral("Hourly Rate"), true);
    rateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boxes->addWidget(headingLabel, 0, 0);
    boxes->addWidget(rateLabel, 0, 1);
    // Heading i and rate i form one pair on layout row i + 1, below the captions. Loading, saving
    // and clearing the rates loop over the same three pairs, so another pair would mean changing
    // those loops and the stored file together.
    for (int i = 0; i < 3; ++i) {
        auto& heading = c().txtLabor.add(i, new TextBox(page));
        heading.setAccessibleName(QStringLiteral("Labor Heading %1").arg(i + 1));
        auto& rate = c().txtLaborRate.add(i, new TextBox(page));
        rate.setAlignment(Qt::AlignRight);
        rate.setAccessibleName(QStringLiteral("Hourly Rate %1").arg(i + 1));
        boxes->addWidget(&heading, i + 1, 0);
        boxes->addWidget(&rate, i + 1, 1);
    }
    boxes->setColumnMinimumWidth(0, 300);
    boxes->setColumnMinimumWidth(1, 130);
    top->addLayout(boxes);
    top->addSpacing(24);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(&button(page, 12, QStringLiteral("Create General Labor"),
                               QStringLiteral("Sets 1st Heading to General Labor, enter Rate"),
                               true));
    buttons->addWidget(&button(page, 15, QStringLiteral("&Clear All"),
                               QStringLiteral("Clears all Headings and Rates"), true));
    // Starts disabled because there may be no file to reload; LoadLaborRates switches it according
    // to whether the labour file exists.
    buttons->addWidget(&button(page, 16, QStringLiteral("Reload from File"),
                               QStringLiteral("Loads boxes with Labor Headings and Rates"), false));
    buttons->addWidget(&button(page, 17, QStringLiteral("Save &Labor Rates"),
                               QStringLiteral("Sets 1st Heading to Genereal Labor, enter Rate"),
                               true));
    buttons->addStretch(1);
    top->addLayout(buttons);
    top->addStretch(1);
    column->addLayout(top);
    column->addSpacing(16);
    column->addWidget(fixedText(page, QStringLiteral("If you do not have specialized labor "
                                                     "categories, enter an hourly rate for "
                                                     "general labor")));
    column->addStretch(1);
}

void frmServices::buildInstructionsPage(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    const QString sameList = QStringLiteral("Create a List of Items which will appear in a drop "
                                            "down list for easy selection when creating "
                                            "Invoices.");
    const std::pair<QString, bool> lines[] = {
        {QStringLiteral("INVENTORIED ITEMS"), true},
        {sameList, false},
        {QStringLiteral("The On-hand quantity will be decremented when an Invoice is created."),
         false},
        {QStringLiteral("The Cost, Reorder Amount and Reorder When fields will be used when "
                        "Restocking via a Purchase Order."),
         false},
        {QStringLiteral("CUSTOM ITEMS"), true},
        {sameList, false},
        {QStringLiteral("These items might be sub-assemblies you fabricate"), false},
        {QStringLiteral("These items are not inventoried"), false},
        {QStringLiteral("CREATING SERVICES"), true},
        {QStringLiteral("Create a List of Services which will appear in a drop down list for "
                        "easy selection when creating Invoices."),
         false},
        {QStringLiteral("Keep the description to 20 characters or Less"), false},
        {QStringLiteral("The Time Field is not used by Orvane Invoicer.   It may be used in the "
                        "future by other Programs."),
         false},
        {QStringLiteral("CREATING LABOR"), true},
        {QStringLiteral("Create three categories of Specialized Labor. Enter a heading and hourly "
                        "rate for each."),
         false},
        {QStringLiteral("When creating an Invoice, you simply enter the hours for each category"),
         false},
    };
    bool first = true;
    for (const auto& [text, heading] : lines) {
        // Extra space sets a heading off from the section before it; the first heading has none
        // above it and stays at the top.
        if (heading && !first)
            column->addSpacing(8);
        column->addWidget(fixedText(page, text, heading));
        first = false;
    }
    column->addStretch(1);
}

void frmServices::wireBoxes()
{
    for (const auto& [index, box] : c().txtCharge) {
        const int i = index;
        // The key-down handler empties a box showing zero before the character arrives, so typing
        // 5 leaves 5 and not 5 joined to the old zero. It also lets the numeric filter judge the
        // new text without that zero.
        box->KeyDown = [this, i](int& KeyCode, int Shift) {
            if (typesIntoBox(KeyCode, Shift) && c().txtCharge(i).Text() == zeroText())
                c().txtCharge(i).setText(QString());
        };
        box->KeyPress = [this, i](int& KeyAscii) {
            KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, c().txtCharge(i));
        };
        box->LostFocus = [this, i] { txtCharge_LostFocus(i); };
    }
    c().txtCost->KeyDown = [this](int& KeyCode, int Shift) {
        if (typesIntoBox(KeyCode, Shift) && c().txtCost->Text() == zeroText())
            c().txtCost->setText(QString());
    };
    c().txtCost->KeyPress = [this](int& KeyAscii) {
        KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, *c().txtCost);
    };
    c().txtCost->LostFocus = [this] { txtCost_LostFocus(); };
    // These boxes hold whole counts, so their resting text is a plain "0" and not a zero amount.
    // No key filter is attached here; checkItemEntry judges the text when the entry is saved.
    for (TextBox* box : {c().txtDiscountQty, c().txtOnHand, c().txtReorderAmount, c().txtReorderAt}) {
        box->KeyDown = [box](int& KeyCode, int Shift) {
            if (typesIntoBox(KeyCode, Shift) && box->Text() == QLatin1String("0"))
                box->setText(QString());
        };
    }
    // Zero units means no volume price, so a quantity left empty switches the discount off.
    c().txtDiscountQty->LostFocus = [this] {
        if (c().txtDiscountQty->Text().isEmpty())
            c().txtDiscountQty->setText(QStringLiteral("0"));
    };
    for (const auto& [index, box] : c().txtLabor) {
        TextBox* heading = box;
        // The heading is stored between double quotes.
        heading->KeyPress = [heading](int& KeyAscii) {
            KeyAscii = KeyFilters::QuoteKeyFilter(KeyAscii, *heading);
        };
    }
    for (const auto& [index, box] : c().txtLaborRate) {
        const int i = index;
        box->KeyDown = [this, i](int& KeyCode, int Shift) {
            if (typesIntoBox(KeyCode, Shift) && c().txtLaborRate(i).Text() == zeroText())
                c().txtLaborRate(i).setText(QString());
        };
        box->KeyPress = [this, i](int& KeyAscii) {
            KeyAscii = KeyFilters::NumericKeyFilter(KeyAscii, c().txtLaborRate(i));
        };
        box->LostFocus = [this, i] { txtLaborRate_LostFocus(i); };
    }
    // All three panels start closed. Closing one calls updateRowButtons, which looks at every
    // panel's grid and buttons, so this can run only when all three entry pages have been built.
    for (int panel = 0; panel < 3; ++panel) {
        m_entryOpen[std::size_t(panel)] = true;
        DisableEntry(panel);
    }
}

void frmServices::dropControls()
{
    // The flags describe controls that no longer exist; with all of them false, entryOpen reports
    // no entry in progress.
    m_entryOpen = {};
}

// ---- The window's lifecycle ---------------------------------------------------------------

void frmServices::Form_Load()
{
    // A window loaded again after an unload would still have the flag set, and the loaders would
    // then skip the invoice window's lists.
    m_unloading = false;
    restoreLayout(kLayoutKey);
    lstTime().Clear();
    // Each grid is cut back to its header here because a loader runs only when its file exists;
    // without this, rows from an earlier load would stay on show for a missing file.
    fgItems().setRows(1);
    fgServices().setRows(1);
    fgCustom().setRows(1);
    // Position k in the list box has to be entry k, since modifyItem selects a service's time by
    // the index TimeList gives it.
    for (int k = 0; k < TimeList::Entries; ++k)
        lstTime().AddItem(TimeList::entry(k));
    LoadLaborRates();
    if (FileExists(kServicesFile))
        LoadServices();
    if (FileExists(kItemsFile))
        LoadAdditionalItems();
    if (FileExists(kCustomFile))
        LoadCustomItems();
}

void frmServices::Form_Activate()
{
    DisableEntry(ServicesPanel);
    DisableEntry(ItemsPanel);
    DisableEntry(CustomPanel);
}

void frmServices::handWheelTo(FlexGrid& grid)
{
    // Releasing first keeps a single hook in place when the wheel passes from one grid straight to
    // another, or when the same grid is focused and then clicked.
    FlexGridRoutines::UnhookGridWheel();
    FlexGridRoutines::HookGridWheel(*this, grid);
}

void frmServices::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    // Set before saving, so that SaveCatalogue returns once the files are written and the sales
    // names rebuilt, without loading everything again into a window that is going away.
    m_unloading = true;
    try {
        SaveCatalogue();
        SaveLaborRates();
    } catch (const RuntimeError& error) {
        // The run still ends; the Backup copies keep the last catalogue that was saved.
        host().message(error.description(), programTitle(), MsgButtons::OK,
                       MsgIcon::Critical);
    }
    // Only this way of closing ends the program from here. The layout is saved before ExitProgram
    // is called, since nothing after that call can be counted on; other unloads save it in
    // Form_Unload.
    if (UnloadMode == orvane::UnloadMode::FormControlMenu) {
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmServices::Form_Unload(int& Cancel)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    saveLayout(kLayoutKey);
}

// ---- Catalogue files and pick lists -------------------------------------------------------

void frmServices::LoadServices()
{
    // The invoice lists are filled by appending, so they are emptied first; otherwise each save
    // and reload would list every service once more.
    ClearInvoiceServiceLists();
    FlexGrid& grid = fgServices();
    QStringList texts;
    texts.reserve(qsizetype(MaxListRecords) * grid.Cols());
    CatalogueFiles::ForEachRecord(kServicesFile, dataContext().catalogue().ServiceRec,
                                  [&texts](const ServiceRecord& r) {
                                      // The visitor takes copies of the texts, because the record
                                      // handed to it is the shared buffer that the next record
                                      // replaces.
                                      texts << fieldText(r.Description) << fieldText(r.Charge)
                                            << TimeList::entry(TimeList::storedIndex(r.AllottedTime));
                                  });
    grid.setRedraw(false);
    // Each record added one text per column: six texts in three columns are two records, which
    // with the header makes three rows.
    grid.setRows(int(texts.size()) / grid.Cols() + 1);
    writeRows(grid, texts);
    // This first sort, ignoring case, sets the order of the invoice window's service lists, which
    // are read from the grid just below. It has to come before that loop.
    grid.sortByColumn(0, flexSortStringNoCaseAscending);
    if (!m_unloading) {
        QStringList descriptions, prices;
        descriptions.reserve(grid.Rows() - 1);
        prices.reserve(grid.Rows() - 1);
        for (int i = 1; i < grid.Rows(); ++i) {
            descriptions << grid.TextMatrix(i, 0);
            prices << grid.TextMatrix(i, 1);
        }
        // Both lists are filled from the same pass over the rows, so a description and its price
        // share an index; filling them from different orders would put wrong prices on services.
        invoice().cboDescription()(0).AddItems(descriptions);
        invoice().cboPrice()(0).AddItems(prices);
    }
    // The second sort sets the order the user sees here, and also the order in which the next
    // SaveCatalogue writes the file. The invoice lists filled above keep theirs.
    grid.sortByColumn(0, flexSortGenericAscending);
    grid.setRedraw(true);
    updateRowButtons();
}

namespace {
// Fills a price list's grid from its file, a row per record in the file's order, and its
// volume-price tables: element i for record i, as the price text shows it. `rowTexts`
// appends the texts of the row of record i (from 1), one a column.
template <typename Record, typename Row>
void loadPriceList(const QString& name, Record& buffer, FlexGrid& grid,
                   const CurrencyFormatter& money, std::vector<Currency>& volumePrice,
                   std::vector<qint32>& volumeUnits, Row&& rowTexts)
{
    // Both tables begin with an unused element, so element i belongs to record i counted from 1.
    // They are built in locals, and the shared tables stay as they were until the file has been
    // read to its end.
    std::vector<Currency> prices{Currency()};
    std::vector<qint32> units{0};
    QStringList texts;
    // Room for the most a list keeps; a longer file written elsewhere still reads whole.
    prices.reserve(frmServices::MaxListRecords + 1);
    units.reserve(frmServices::MaxListRecords + 1);
    texts.reserve(qsizetype(frmServices::MaxListRecords) * grid.Cols());
    CatalogueFiles::ForEachRecord(name, buffer, [&](const Record& r) {
        // The size before the append is the record's number: with only the unused element present
        // it is 1 for the first record. Calling rowTexts after the push would number every record
        // one too high.
        rowTexts(r, int(prices.size()), texts);
        prices.push_back(money.shown(r.DiscountPrice));
        units.push_back(r.DiscountQty);
    });
    const int records = int(prices.size()) - 1;
    // The new tables replace the old ones whole, so an error while reading cannot leave the tables
    // half old and half new.
    volumePrice = std::move(prices);
    volumeUnits = std::move(units);
    grid.setRedraw(false);
    grid.setRows(records + 1);
    writeRows(grid, texts);
}
} // namespace

void frmServices::LoadAdditionalItems()
{
    // Runs before the file is read, because the category and invoice lists are filled by appending
    // and would otherwise hold their old entries beside the new ones.
    ClearItemLists();
    CatalogueTables& tables = dataContext().catalogue();
    FlexGrid& grid = fgItems();
    const CurrencyFormatter money;
    // The invoice window's lists take their entries in one insertion each; so do the two
    // category lists, emptied above, each distinct category once in order of appearance.
    QStringList descriptions, prices, categories;
    descriptions.reserve(MaxListRecords);
    prices.reserve(MaxListRecords);
    QSet<QString> seen;
    loadPriceList(kItemsFile, tables.ItemRec, grid, money, tables.ItemVolumePrice,
                  tables.ItemVolumeUnits, [&](const InventoryItemRecord& r, int, QStringList& row) {
                      const QString description = fieldText(r.Description);
                      const QString category = fieldText(r.Category);
                      const QString price = money.text(r.Price);
                      // The set answers whether a category has been met, while the list keeps the
                      // order of first appearance. Records without a category add none, so the
                      // lists show no blank line.
                      if (!category.isEmpty() && !seen.contains(category)) {
                          seen.insert(category);
                          categories << category;
                      }
                      row << description << category << money.text(r.Cost) << price
                          << countText(r.OnHand) << money.text(r.DiscountPrice)
                          << countText(r.DiscountQty) << countText(r.ReorderAmount)
                          << countText(r.ReorderAt);
                      descriptions << description;
                      prices << price;
                  });
    cboCategory().AddItems(categories);
    if (!m_unloading) {
        // These follow the "All" entry that ClearItemLists has already put in, so that entry stays
        // first.
        for (const QString& category : std::as_const(categories))
            invoice().lstCategories().AddItem(category);
        // Descriptions and prices go in by file order, the order of the volume tables too: the
        // item at list position 0 is record 1 and uses element 1 of those tables.
        invoice().cboDescription()(1).AddItems(descriptions);
        invoice().cboPrice()(1).AddItems(prices);
    }
    // Sorts by category, and only the grid: the invoice lists and volume tables keep the file's
    // order. The next SaveCatalogue writes the sorted order and loads again, which brings all of
    // them into line.
    grid.sortByColumn(1, flexSortGenericAscending);
    grid.setRedraw(true);
    updateRowButtons();
}

void frmServices::LoadCustomItems()
{
    ClearInvoiceCustomLists();
    CatalogueTables& tables = dataContext().catalogue();
    FlexGrid& grid = fgCustom();
    const CurrencyFormatter money;
    // The sorted description list carries each entry's position in the price list.
    QStringList descriptions, prices;
    QList<int> positions;
    descriptions.reserve(MaxListRecords);
    prices.reserve(MaxListRecords);
    positions.reserve(MaxListRecords);
    loadPriceList(kCustomFile, tables.CustomItemRec, grid, money, tables.CustomVolumePrice,
                  tables.CustomVolumeUnits, [&](const CustomItemRecord& r, int i, QStringList& row) {
                      const QString description = fieldText(r.Description);
                      const QString price = money.text(r.Price);
                      row << description << price << money.text(r.DiscountPrice)
                          << countText(r.DiscountQty);
                      descriptions << description;
                      // Record numbers start at 1 and list positions at 0. If the file holds
                      // Widget and then Bracket, Bracket carries position 1: price entry 1 and
                      // volume element 2, wherever sorting places its name.
                      positions << i - 1;
                      prices << price;
                  });
    if (!m_unloading) {
        invoice().cboDescription()(2).AddItems(descriptions, positions);
        invoice().cboPrice()(2).AddItems(prices);
    }
    grid.sortByColumn(0, flexSortGenericAscending);
    grid.setRedraw(true);
    updateRowButtons();
}

void frmServices::ClearInvoiceServiceLists()
{
    if (m_unloading)
        return;
    invoice().cboDescription()(0).Clear();
    invoice().cboPrice()(0).Clear();
}

void frmServices::ClearItemLists()
{
    cboCategory().Clear();
    if (m_unloading)
        return;
    invoice().cboDescription()(1).Clear();
    invoice().cboPrice()(1).Clear();
    invoice().lstCategories().Clear();
    // This entry belongs to no item, so it is put back each time the list is emptied, even when no
    // category follows.
    invoice().lstCategories().AddItem(QStringLiteral("All"));
}

void frmServices::ClearInvoiceCustomLists()
{
    if (m_unloading)
        return;
    invoice().cboDescription()(2).Clear();
    invoice().cboPrice()(2).Clear();
}

void frmServices::AddCategory(const QString& category)
{
    // An item may be saved without a category; that must not put an empty choice into either list.
    if (category.isEmpty())
        return;
    ComboBox& categories = cboCategory();
    // The comparison is exact and heeds case, so "Tools" and "tools" count as two categories. The
    // window's own list decides, and a new name goes to both lists so that the two stay alike
    // before the next load.
    for (int i = 0; i < categories.ListCount(); ++i) {
        if (categories.List(i) == category)
            return;
    }
    categories.AddItem(category);
    if (!m_unloading)
        invoice().lstCategories().AddItem(category);
}

void frmServices::SaveCatalogue()
{
    // Every list is written whichever one was changed, so a call for one panel also stores what is
    // waiting in the other grids.
    saveServices();
    saveItems();
    saveCustomItems();
    // Posting decides by these names which lines were sales of catalogue items.
    dataContext().invoice().SalesItems.rebuild();
    if (m_unloading)
        return;
    // Loading again sorts new rows into place, drops rows left out for want of a description, and
    // lines the invoice lists and volume tables up with the file just written. A list saved
    // without records has no file, so its invoice lists are emptied instead.
    if (FileExists(kServicesFile))
        LoadServices();
    else
        ClearInvoiceServiceLists();
    if (FileExists(kItemsFile))
        LoadAdditionalItems();
    else
        ClearItemLists();
    if (FileExists(kCustomFile))
        LoadCustomItems();
    else
        ClearInvoiceCustomLists();
}

namespace {
// Writes the grid's rows in their order through the record buffer, leaving out rows
// without a description; a list with none leaves no file at all.
template <typename Record, typename Fill>
void saveList(const QString& name, FlexGrid& grid, Record& buffer, Fill&& fill)
{
    QByteArray bytes;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (isBlank(grid.TextMatrix(row, 0)))
            continue;
        // The buffer is shared and still holds the record before it; a fresh record keeps old
        // values out of any field the filler does not set.
        buffer = Record();
        fill(buffer, row);
        // Records have a fixed length and no separators, so the file is their plain sequence:
        // three services make 3 x 72 = 216 bytes.
        bytes += buffer.encode();
    }
    CatalogueFiles::SaveList(name, bytes);
}
} // namespace

void frmServices::saveServices()
{
    FlexGrid& grid = fgServices();
    saveList(kServicesFile, grid, dataContext().catalogue().ServiceRec, [&](ServiceRecord& r, int row) {
        r.Description = grid.TextMatrix(row, 0);
        r.Charge = grid.TextMatrix(row, 1);
        // A blank time is not found and gives -1, which becomes 0, the value for a time never
        // chosen; "1:15" gives 5. After the next load a 0 is shown as 0:15.
        r.AllottedTime = qint16(std::max(0, TimeList::indexOf(grid.TextMatrix(row, 2))));
    });
}

void frmServices::saveItems()
{
    FlexGrid& grid = fgItems();
    saveList(kItemsFile, grid, dataContext().catalogue().ItemRec, [&](InventoryItemRecord& r, int row) {
        r.Description = grid.TextMatrix(row, 0);
        r.Category = grid.TextMatrix(row, 1);
        // The grid's text is the source for the file, so amounts and counts are parsed back here.
        // Text that cannot be read becomes zero and does not stop the save.
        r.Cost = moneyOf(grid.TextMatrix(row, 2));
        r.Price = moneyOf(grid.TextMatrix(row, 3));
        r.OnHand = int16Of(grid.TextMatrix(row, 4));
        r.DiscountPrice = moneyOf(grid.TextMatrix(row, 5));
        r.DiscountQty = int32Of(grid.TextMatrix(row, 6));
        r.ReorderAmount = int16Of(grid.TextMatrix(row, 7));
        r.ReorderAt = int16Of(grid.TextMatrix(row, 8));
    });
}

void frmServices::saveCustomItems()
{
    FlexGrid& grid = fgCustom();
    saveList(kCustomFile, grid, dataContext().catalogue().CustomItemRec, [&](CustomItemRecord& r, int row) {
        r.Description = grid.TextMatrix(row, 0);
        r.Price = moneyOf(grid.TextMatrix(row, 1));
        r.DiscountPrice = moneyOf(grid.TextMatrix(row, 2));
        r.DiscountQty = int32Of(grid.TextMatrix(row, 3));
    });
}

// ---- Editor -------------------------------------------------------------------------------

void frmServices::cmdServices_Click(int Index)
{
    switch (Index) {
    case 0: menu(); break;
    case 1: addNew(ServicesPanel); break;
    case 8: addNew(ItemsPanel); break;
    case 18: addNew(CustomPanel); break;
    case 3: modifyItem(ServicesPanel); break;
    case 9: modifyItem(ItemsPanel); break;
    case 19: modifyItem(CustomPanel); break;
    case 4: saveEntry(ServicesPanel); break;
    case 13: saveEntry(ItemsPanel); break;
    case 22: saveEntry(CustomPanel); break;
    case 2: deleteItem(ServicesPanel); break;
    case 10: deleteItem(ItemsPanel); break;
    case 20: deleteItem(CustomPanel); break;
    // Unlike ClearCatalogueEntry(0), this leaves the chosen time selected and puts the focus in
    // the description for the next entry.
    case 5:
        txtDescription()(0).setText(QString());
        txtCharge()(0).setText(QString());
        txtDescription()(0).SetFocus();
        break;
    // The argument is a charge box index, not a panel number: the items panel happens to use 1 for
    // both, but the custom panel is 2 and its box is 3.
    case 11: ClearCatalogueEntry(1); break;
    case 21: ClearCatalogueEntry(3); break;
    case 7: cancelEntry(ServicesPanel); break;
    case 14: cancelEntry(ItemsPanel); break;
    case 23: cancelEntry(CustomPanel); break;
    // The other headings and rates are emptied too, so General Labor stands alone. The focus goes
    // to its rate, the one thing still to be entered.
    case 12:
        ClearLaborBoxes();
        txtLabor()(0).setText(QStringLiteral("General Labor"));
        txtLaborRate()(0).setText(QString());
        txtLaborRate()(0).SetFocus();
        break;
    case 15:
        ClearLaborBoxes();
        txtLabor()(0).SetFocus();
        break;
    case 16: LoadLaborRates(); break;
    // The rates are written at once, apart from the catalogue files, and the window then turns to
    // tab 0, the inventoried items.
    case 17:
        SaveLaborRates();
        tabServices().setTab(0);
        break;
    case 24:
        txtCharge()(1).setText(zeroText());
        txtCharge()(2).setText(zeroText());
        txtCost().setText(zeroText());
        txtCost().SetFocus();
        break;
    // The quantity of 0 is what disables the volume price; the discount price is zeroed with it,
    // so the grid does not show a price that never applies.
    case 25:
        txtDiscountQty().setText(QStringLiteral("0"));
        txtCharge()(2).setText(zeroText());
        break;
    default: break;
    }
}

void frmServices::menu()
{
    // Hiding does not unload the window, so the grids are written here. Labour rates are not: they
    // are saved by their own button or when the window unloads.
    SaveCatalogue();
    Hide();
    program().frmStartup().Show();
}

FlexGrid& frmServices::gridOf(int panel)
{
    switch (panel) {
    case ServicesPanel: return fgServices();
    case ItemsPanel: return fgItems();
    default: return fgCustom();
    }
}

bool frmServices::entryOpen() const
{
    // One open panel is enough, because saving or deleting in one list can load all three grids
    // again and move the rows under an entry in another.
    return m_entryOpen[0] || m_entryOpen[1] || m_entryOpen[2];
}

// While any panel takes an entry, no row may be deleted or opened: a Save must overwrite
// the row it opened and nothing else.
void frmServices::updateRowButtons()
{
    const bool open = entryOpen();
    for (int panel = 0; panel < 3; ++panel) {
        const PanelInfo& p = kPanels[panel];
        // Modify needs a row to open, so an empty list keeps it disabled even when no entry is in
        // progress.
        c().cmdServices(p.modify).setEnabled(!open && dataRows(gridOf(panel)) > 0);
        // Delete is only ever switched off here. It comes back when grid_Click sees a data row
        // chosen, so that a deletion follows a deliberate choice of row.
        if (open)
            c().cmdServices(p.remove).setEnabled(false);
    }
}

bool frmServices::refuseFullList(int panel)
{
    // Rows still waiting to be saved count as well, since the grid is what becomes the file. With
    // exactly MaxListRecords data rows the list is full and the message is shown.
    if (dataRows(gridOf(panel)) < MaxListRecords)
        return false;
    host().message(QStringLiteral("This list already holds %1 entries, the most it can keep. "
                                  "Delete an entry before adding a new one.")
                       .arg(MaxListRecords),
                   programTitle());
    return true;
}

void frmServices::addNew(int panel)
{
    if (refuseFullList(panel))
        return;
    // With this false, saveEntry appends a row instead of overwriting the one selected in the
    // grid.
    ModifyMode[std::size_t(panel)] = false;
    // The boxes are enabled before the focus is set, because a disabled widget does not accept
    // focus. A full list has already returned above, so no panel is opened that could not be
    // saved.
    EnableEntry(panel);
    ClearCatalogueEntry(kPanels[panel].priceBox);
    txtDescription()(panel).SetFocus();
}

void frmServices::modifyItem(int panel)
{
    FlexGrid& grid = gridOf(panel);
    const int row = grid.Row();
    // Row 0 is the header and holds no entry, so without a selected data row nothing is opened and
    // no state changes.
    if (dataRows(grid) < 1 || row < 1)
        return;
    // The services Clear button is enabled from the start; the other two work only while an
    // existing row is being changed, and saveEntry disables them again.
    if (panel != ServicesPanel)
        cmdServices()(kPanels[panel].clear).setEnabled(true);
    EnableEntry(panel);
    ModifyMode[std::size_t(panel)] = true;
    switch (panel) {
    case ServicesPanel: {
        txtDescription()(0).setText(grid.TextMatrix(row, 0));
        txtCharge()(0).setText(grid.TextMatrix(row, 1));
        // A time text outside the list leaves the current selection as it is; a blank cell is such
        // a case.
        const int time = TimeList::indexOf(grid.TextMatrix(row, 2));
        if (time >= 0)
            lstTime().setListIndex(time);
        break;
    }
    case ItemsPanel:
        txtDescription()(1).setText(grid.TextMatrix(row, 0));
        // With the box ticked, a category already on show is kept, so saving moves the opened item
        // into it. That allows a run of items to be given one category; otherwise the row's own
        // category is loaded.
        if (cboCategory().Text().isEmpty() || ckClearItem().Value() != 1)
            cboCategory().setText(grid.TextMatrix(row, 1));
        txtCost().setText(grid.TextMatrix(row, 2));
        txtCharge()(1).setText(grid.TextMatrix(row, 3));
        txtOnHand().setText(grid.TextMatrix(row, 4));
        txtCharge()(2).setText(grid.TextMatrix(row, 5));
        txtDiscountQty().setText(grid.TextMatrix(row, 6));
        txtReorderAmount().setText(grid.TextMatrix(row, 7));
        txtReorderAt().setText(grid.TextMatrix(row, 8));
        break;
    default:
        txtDescription()(2).setText(grid.TextMatrix(row, 0));
        txtCharge()(3).setText(grid.TextMatrix(row, 1));
        txtCharge()(4).setText(grid.TextMatrix(row, 2));
        txtCustomDiscItems().setText(grid.TextMatrix(row, 3));
        break;
    }
    // The grid stays disabled until saveEntry or cancelEntry, so the selection cannot move.
    // saveEntry asks the grid for its row again and would otherwise overwrite whichever row had
    // been clicked since.
    grid.setEnabled(false);
}

namespace {
// A refused box: a beep and the focus back in it.
void refuse(Host& host, QWidget& box)
{
    host.beep();
    box.setFocus(Qt::OtherFocusReason);
}
} // namespace

bool frmServices::checkServiceEntry()
{
    TextBox& charge = txtCharge()(0);
    const auto amount = amountOf(charge.Text());
    if (!amount) {
        refuse(host(), charge);
        return false;
    }
    // The charge is stored as its currency text in a field of 10 bytes; a longer text
    // would come back as a different price.
    const QString text = formatCurrency(*amount);
    if (text.size() > 10) {
        host().message(QStringLiteral("The charge %1 is too long to be kept: a service charge "
                                      "may take at most 10 characters.")
                           .arg(text),
                       programTitle());
        charge.SetFocus();
        return false;
    }
    return true;
}

bool frmServices::checkItemEntry()
{
    // The item's sell and discount prices. The first one that is no amount gets the focus, and
    // nothing is written.
    for (int i : {1, 2}) {
        if (!amountOf(txtCharge()(i).Text())) {
            refuse(host(), txtCharge()(i));
            return false;
        }
    }
    // The record stores this count in 16 bits, so 40000 is refused. A refused count is replaced by
    // 0 and the save stops, which lets the user see the 0 before trying again.
    if (!wholeNumber(txtOnHand().Text(), INT16_MIN, INT16_MAX)) {
        host().beep();
        txtOnHand().setText(QStringLiteral("0"));
        return false;
    }
    // An empty cost is allowed and means zero, so it is filled in before the test below;
    // unreadable text is refused there.
    if (isBlank(txtCost().Text()))
        txtCost().setText(zeroText());
    if (!amountOf(txtCost().Text())) {
        host().beep();
        txtCost().setText(zeroText());
        txtCost().SetFocus();
        return false;
    }
    for (TextBox* box : {&txtReorderAmount(), &txtReorderAt(), &txtDiscountQty()}) {
        if (isBlank(box->Text()))
            box->setText(QStringLiteral("0"));
    }
    // The limits follow the record's field types: a discount quantity has 32 bits, the reorder
    // fields 16. So 70000 passes as a discount quantity but is refused as a reorder amount. Blank
    // boxes were set to "0" above and pass.
    const std::pair<TextBox*, std::pair<qint64, qint64>> counts[] = {
        {&txtDiscountQty(), {INT32_MIN, INT32_MAX}},
        {&txtReorderAmount(), {INT16_MIN, INT16_MAX}},
        {&txtReorderAt(), {INT16_MIN, INT16_MAX}},
    };
    for (const auto& [box, range] : counts) {
        if (!wholeNumber(box->Text(), range.first, range.second)) {
            host().beep();
            box->setText(QStringLiteral("0"));
            return false;
        }
    }
    return true;
}

bool frmServices::checkCustomEntry()
{
    for (int i : {3, 4}) {
        if (!amountOf(txtCharge()(i).Text())) {
            refuse(host(), txtCharge()(i));
            return false;
        }
    }
    TextBox& units = txtCustomDiscItems();
    if (isBlank(units.Text()))
        units.setText(QStringLiteral("0"));
    // Only the 32-bit range is checked, matching the record's DiscountQty. As with the items, a
    // refused quantity becomes 0 and needs another Save.
    if (!wholeNumber(units.Text(), INT32_MIN, INT32_MAX)) {
        host().beep();
        units.setText(QStringLiteral("0"));
        return false;
    }
    return true;
}

// Moves a checked entry from the boxes into the grid. Nothing reaches the disk yet: the files
// change when SaveCatalogue runs, from the menu button, a deletion that leaves rows, or the
// unload. Until then a new row stays at the end, unsorted.
void frmServices::saveEntry(int panel)
{
    TextBox& description = txtDescription()(panel);
    if (isBlank(description.Text())) {
        refuse(host(), description);
        return;
    }
    // The checks may fill in blank boxes with zero as well as refuse, so they have to run before
    // the writers read the boxes. When one refuses, the panel stays open with what was typed.
    const bool checked = panel == ServicesPanel ? checkServiceEntry()
                         : panel == ItemsPanel  ? checkItemEntry()
                                                : checkCustomEntry();
    if (!checked)
        return;
    FlexGrid& grid = gridOf(panel);
    int row = grid.Row();
    // Appends for a new entry, and also when no data row is selected, so the header is never
    // overwritten. The list's limit is tested again because this is the point where it actually
    // grows.
    if (!ModifyMode[std::size_t(panel)] || row < 1) {
        if (refuseFullList(panel))
            return;
        // A grid with the header and three entries has four rows; it grows to five and the new
        // entry takes row 4, which also becomes the selected one.
        grid.setRows(grid.Rows() + 1);
        row = grid.Rows() - 1;
        grid.setRow(row);
    }
    // Ends the lock that modifyItem put on the grid; for a new entry the grid was not locked and
    // this changes nothing.
    grid.setEnabled(true);
    switch (panel) {
    case ServicesPanel: writeServiceRow(row); break;
    case ItemsPanel:
        // Makes a newly typed category available for the next item and in the invoice window at
        // once, without waiting for the catalogue to be saved and loaded.
        AddCategory(cboCategory().Text());
        writeItemRow(row);
        break;
    default: writeCustomRow(row); break;
    }
    ClearCatalogueEntry(kPanels[panel].priceBox);
    DisableEntry(panel);
    if (panel != ServicesPanel)
        cmdServices()(kPanels[panel].clear).setEnabled(false);
}

namespace {
// Shows the count as it will be stored, so "3.5" turns into "4" in the grid. The 32-bit range is
// wide enough for every count column, since the narrower limits were applied by the check
// functions.
QString wholeText(const QString& text)
{
    return QString::number(wholeNumber(text, INT32_MIN, INT32_MAX).value_or(0));
}
} // namespace

void frmServices::writeServiceRow(int row)
{
    FlexGrid& grid = fgServices();
    grid.setTextMatrix(row, 0, txtDescription()(0).Text());
    grid.setTextMatrix(row, 1, formatCurrency(moneyOf(txtCharge()(0).Text())));
    // Without a selection the index is negative and the cell stays blank, which saveServices
    // stores as 0.
    const int time = lstTime().ListIndex();
    grid.setTextMatrix(row, 2, time >= 0 ? lstTime().List(time) : QString());
}

void frmServices::writeItemRow(int row)
{
    // These column numbers are shared with makeGrid's headings, LoadAdditionalItems, modifyItem
    // and saveItems. Moving a column means changing all of them together, or values would land in
    // the wrong field of the file.
    FlexGrid& grid = fgItems();
    grid.setTextMatrix(row, 0, txtDescription()(1).Text());
    grid.setTextMatrix(row, 1, cboCategory().Text());
    grid.setTextMatrix(row, 2, formatCurrency(moneyOf(txtCost().Text())));
    grid.setTextMatrix(row, 3, formatCurrency(moneyOf(txtCharge()(1).Text())));
    grid.setTextMatrix(row, 4, wholeText(txtOnHand().Text()));
    grid.setTextMatrix(row, 5, formatCurrency(moneyOf(txtCharge()(2).Text())));
    grid.setTextMatrix(row, 6, wholeText(txtDiscountQty().Text()));
    grid.setTextMatrix(row, 7, wholeText(txtReorderAmount().Text()));
    grid.setTextMatrix(row, 8, wholeText(txtReorderAt().Text()));
}

void frmServices::writeCustomRow(int row)
{
    FlexGrid& grid = fgCustom();
    grid.setTextMatrix(row, 0, txtDescription()(2).Text());
    grid.setTextMatrix(row, 1, formatCurrency(moneyOf(txtCharge()(3).Text())));
    grid.setTextMatrix(row, 2, formatCurrency(moneyOf(txtCharge()(4).Text())));
    grid.setTextMatrix(row, 3, wholeText(txtCustomDiscItems().Text()));
}

void frmServices::deleteItem(int panel)
{
    const PanelInfo& p = kPanels[panel];
    FlexGrid& grid = gridOf(panel);
    // Tested here as well as through the button's state: removing a row during a modification
    // would shift the rows and make the later Save overwrite a different entry.
    if (entryOpen() || grid.Row() < 1)
        return;
    if (host().message(QString::fromLatin1(p.question), QString::fromLatin1(p.title),
                       MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    // The last entry takes the list's file and its Backup copy with it, so nothing is loaded for
    // this list next time. The selection goes to the header row, which the editing methods ignore.
    if (grid.Row() == 1 && dataRows(grid) == 1) {
        DeleteFileAndBackup(*p.file);
        for (int c = 0; c < grid.Cols(); ++c)
            grid.setTextMatrix(1, c, QString());
        grid.setRows(1);
        grid.setRow(0);
    } else {
        grid.RemoveItem(grid.Row());
        // Writes the shortened list at once and loads it again, so the invoice window's lists and
        // the volume tables lose the entry too and later entries move up by one.
        SaveCatalogue();
    }
    // The selected row may now be a different entry, so another deletion needs a new click in the
    // grid.
    cmdServices()(p.remove).setEnabled(false);
    updateRowButtons();
}

void frmServices::cancelEntry(int panel)
{
    // modifyItem only copied the row's texts into the boxes, so dropping them is enough to undo
    // the edit; the grid row was never changed. The grid is unlocked in case a modification had
    // disabled it.
    gridOf(panel).setEnabled(true);
    DisableEntry(panel);
    ClearCatalogueEntry(kPanels[panel].priceBox);
}

void frmServices::EnableEntry(int panel)
{
    if (panel < 0 || panel > 2)
        return;
    const PanelInfo& p = kPanels[panel];
    c().cmdServices(p.save).setEnabled(true);
    c().txtDescription(panel).setEnabled(true);
    // The services panel has a single charge box, and -1 fills its second place in the table; it
    // must not be used as a control index.
    for (int box : p.prices) {
        if (box >= 0)
            c().txtCharge(box).setEnabled(true);
    }
    // The flag is set before updateRowButtons, which reads it to disable Modify and Delete on all
    // three panels, not just on this one.
    m_entryOpen[std::size_t(panel)] = true;
    updateRowButtons();
}

void frmServices::DisableEntry(int panel)
{
    if (panel < 0 || panel > 2)
        return;
    const PanelInfo& p = kPanels[panel];
    c().cmdServices(p.save).setEnabled(false);
    // Save, the description and the charge boxes are what follows the panel's state. The cost,
    // category, time and count boxes are not switched here and stay as they are.
    c().txtDescription(panel).setEnabled(false);
    for (int box : p.prices) {
        if (box >= 0)
            c().txtCharge(box).setEnabled(false);
    }
    // Cleared before updateRowButtons, so that Modify can come back on lists that have rows,
    // provided no other panel is open.
    m_entryOpen[std::size_t(panel)] = false;
    updateRowButtons();
}

void frmServices::ClearCatalogueEntry(int priceBox)
{
    // The given box is emptied first, so case 1 below need not name the sell price again. An index
    // without a control is passed over.
    if (txtCharge().contains(priceBox))
        txtCharge()(priceBox).setText(QString());
    switch (priceBox) {
    // The time goes back to the first entry, "0:00", so a new service does not inherit the time of
    // the one edited before.
    case 0:
        lstTime().setListIndex(0);
        txtDescription()(0).setText(QString());
        txtCharge()(0).setText(QString());
        break;
    // The category, cost and discount price are left standing for the next item; the Clear Prices
    // button empties the amounts when they are not wanted.
    case 1:
        txtDescription()(1).setText(QString());
        txtOnHand().setText(QString());
        txtDiscountQty().setText(QString());
        txtReorderAmount().setText(QString());
        txtReorderAt().setText(QString());
        break;
    case 3:
        txtDescription()(2).setText(QString());
        txtCharge()(3).setText(QString());
        txtCharge()(4).setText(QString());
        txtCustomDiscItems().setText(QString());
        break;
    default: break;
    }
}

void frmServices::grid_Click(int panel)
{
    FlexGrid& grid = gridOf(panel);
    // The wheel follows the click even when the rest is skipped, so a list can still be scrolled
    // while an entry is open on another panel.
    handWheelTo(grid);
    if (grid.Row() < 1 || entryOpen())
        return;
    const PanelInfo& p = kPanels[panel];
    cmdServices()(p.remove).setEnabled(true);
    if (panel != ServicesPanel)
        cmdServices()(p.modify).setEnabled(true);
}

void frmServices::txtCharge_LostFocus(int Index)
{
    TextBox& box = txtCharge()(Index);
    // A blank box counts as no amount and takes the same path as unreadable text.
    const auto amount = isBlank(box.Text()) ? std::nullopt : amountOf(box.Text());
    switch (Index) {
    case 0:
    case 1:
        if (amount) {
            box.setText(formatCurrency(*amount));
        } else {
            host().beep();
            box.setText(zeroText());
            returnFocusLater(&box);
        }
        break;
    // A discount price that is missing or unreadable falls back to the sell price: with 12.50 as
    // sell price the box then shows 12.50 too, so no reduction is given. A sell price that is
    // itself unreadable gives zero.
    case 2:
        if (amount) {
            box.setText(formatCurrency(*amount));
        } else {
            host().beep();
            box.setText(formatCurrency(moneyOf(txtCharge()(1).Text())));
        }
        break;
    // The custom item's boxes, 3 and 4, are left as typed. checkCustomEntry refuses bad amounts at
    // Save, and writeCustomRow formats the good ones.
    default: break;
    }
}

void frmServices::txtCost_LostFocus()
{
    TextBox& box = txtCost();
    // A blank cost is let through without a beep, since checkItemEntry turns it into zero when the
    // item is saved.
    if (isBlank(box.Text()))
        return;
    if (const auto amount = amountOf(box.Text())) {
        box.setText(formatCurrency(*amount));
    } else {
        host().beep();
        box.setText(zeroText());
        returnFocusLater(&box);
    }
}

// ---- Labour rates and page changes --------------------------------------------------------

void frmServices::LoadLaborRates()
{
    // Without a file the boxes get a usable start: General Labor as the first heading, the others
    // empty, and all rates at zero. Reload is disabled because there is nothing to read.
    if (!FileExists(kLaborFile)) {
        for (int i = 0; i < 3; ++i) {
            txtLabor()(i).setText(QString());
            txtLaborRate()(i).setText(zeroText());
        }
        txtLabor()(0).setText(QStringLiteral("General Labor"));
        cmdServices()(16).setEnabled(false);
        return;
    }
    cmdServices()(16).setEnabled(true);
    VerifyDataRoutines::OpenForInput(kLaborFile);
    FileTable& files = program().files();
    // The number is taken from the data context after OpenForInput has run, and every read below
    // goes through it.
    const int number = dataContext().FileNumber;
    // A short file leaves the missing headings empty and their rates at zero.
    auto next = [&]() { return files.eof(number) ? QString() : files.inputText(number); };
    // The file holds heading, rate, heading, rate and so on, the order in which SaveLaborRates
    // writes its pairs. Every next() moves the position on, so the rate has to be read straight
    // after its heading.
    for (int i = 0; i < 3; ++i) {
        txtLabor()(i).setText(next());
        const QString rate = next();
        txtLaborRate()(i).setText(isBlank(rate) ? zeroText() : rate);
    }
    // The call names no file number and so is not limited to the labour file; a caller should not
    // hold another file of this table open across a load.
    files.closeAll();
}

void frmServices::SaveLaborRates()
{
    // The texts are collected and formatted before the file is replaced, so the writer below has
    // nothing left to work out and no longer depends on the boxes.
    std::vector<std::pair<QString, QString>> lines;
    for (int i = 0; i < 3; ++i) {
        const QString rate = txtLaborRate()(i).Text();
        // A blank or unreadable rate is stored as zero and does not stop the save, since this also
        // runs while the window unloads, when nobody can correct the box.
        const auto amount = isBlank(rate) ? std::nullopt : amountOf(rate);
        lines.emplace_back(txtLabor()(i).Text(), formatCurrency(amount.value_or(Currency())));
    }
    ReplaceDataFile(kLaborFile, [&](int number) {
        for (const auto& [heading, rate] : lines)
            program().files().write(number, {WriteItem(heading), WriteItem(rate)});
    });
}

void frmServices::ClearLaborBoxes()
{
    // Rates are left blank, not at zero. Leaving a blank rate box calls for an amount, while
    // saving one that stayed blank stores zero.
    for (int i = 0; i < 3; ++i) {
        txtLabor()(i).setText(QString());
        txtLaborRate()(i).setText(QString());
    }
}

void frmServices::txtLaborRate_LostFocus(int Index)
{
    TextBox& box = txtLaborRate()(Index);
    const auto amount = isBlank(box.Text()) ? std::nullopt : amountOf(box.Text());
    // An accepted rate is rewritten as currency text, which is also the form the key handler
    // compares with when it decides whether to clear a zero.
    if (amount) {
        box.setText(formatCurrency(*amount));
        return;
    }
    returnFocusLater(&box, [this] {
        host().message(QStringLiteral("Labor Rate must be greater than Zero"), programTitle());
    });
}

void frmServices::FocusTabEntry()
{
    // The item, custom and service pages start at their Add New buttons, 8, 18 and 1, and the
    // labour page at its first heading. The Instructions page has nothing to enter, so the focus
    // stays where it is.
    switch (tabServices().Tab()) {
    case 0: cmdServices()(8).SetFocus(); break;
    case 1: cmdServices()(18).SetFocus(); break;
    case 2: cmdServices()(1).SetFocus(); break;
    case 3: txtLabor()(0).SetFocus(); break;
    default: break;
    }
}

void frmServices::Image1_Click()
{
    // The remainder wraps the last page round to the first: with five tabs, tab 4 leads to (4 + 1)
    // % 5 = 0.
    tabServices().setTab((tabServices().Tab() + 1) % tabServices().Tabs());
    FocusTabEntry();
}

void frmServices::tabServices_Click() { FocusTabEntry(); }

} // namespace orvane
