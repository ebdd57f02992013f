/*
 * Runs the main menu window: it offers the program's routines, enables those whose files exist and
 * swaps itself for the chosen routine's window. Form_Activate works out the enabled options afresh
 * at each activation. The Goto button and a double-click on an option both end in
 * optMainMenuSub_DblClick, which gets the window from RoutineWindow and passes it to
 * ShowWorkWindow. The order and help menus open web addresses instead. The routine numbers tie
 * kRoutines, the option buttons and RoutineWindow together, so a change to one must be made in all
 * three.
 */
#include "shell/frmStartup.h"

#include "catalogue/CatalogueFiles.h"

#include "shell/ProgramLogo.h"

#include "catalogue/frmServices.h"
#include "customers/frmCustomerSelection.h"
#include "customers/frmNewCustomer.h"
#include "invoice/frmIncomplete.h"
#include "platform/RuntimeError.h"
#include "platform/files/FileSystem.h"
#include "platform/host/Host.h"
#include "printing/frmBlanks.h"
#include "reports/frmReprint.h"
#include "reports/frmSalesReport.h"
#include "reports/frmInvoiceReport.h"
#include "settings/frmSetup.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/FlexGridRoutines.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/WebLinks.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

namespace orvane {

using CommonDiskRoutines::FileExists;

namespace {

// Most windows keep their layout under the program's name.
const QString kLayoutKey = executableName();

struct RoutineOption {
    const char* caption;
    const char* tip;
};

// Indexed by routine number, so the order must follow the enumerators of frmStartup; a swapped
// pair would put one routine's text on the other's button. A missing entry still compiles and
// leaves a button with an empty caption, because the rest of the array is filled with null
// pointers.
const std::array<RoutineOption, frmStartup::RoutineCount> kRoutines = {{
    {"Create a C&ustomer Invoice", "Select Customer and Create Invoice"},
    {"&Add to a Partial Invoice", "Add Items to a Partially Created Invoice"},
    {"&View or Reprint Completed Invoices", "Displays Completed Invoices"},
    {"&Create and Manage - Sales Items,  Custom Items, Services, and Labor Rates",
     "Items that you will add to an Invoice"},
    {"Create an &Invoice Report", "Shows Sales, Tax, Discounts, etc"},
    {"Create an Item &Sales Report", "Display and Print a Report by Items Sold"},
    {"Print Blank Invoices", "Shows tax(es) by date range"},
}};

// The supplier pages of the Order Forms menu. An entry with message lines asks first and
// opens its page only on Yes.
struct OrderPage {
    // The control name given to the menu entry; the caption below is the text the user sees.
    const char* name;
    const char* caption;
    QStringList messageLines;
    // The title of the question box, read only when there are message lines.
    const char* title;
    ApplicationRoutines::SupplierPage page;
};

// Positions in orderPages(), and so also in the entries array of createMenus. The order decides
// the placing as well: entries up to DepositSlips go into the Deluxe submenu, so a new entry put
// before it would land there too.
enum OrderEntry : int {
    ChecksAndEnvelopes,
    DepositSlips,
    PlainPaper,
    PerforatedPaper,
    ProposalSets,
    AddressLabels,
    ShippingLabels,
};

// The table is built on the first call and kept until the program ends, so the references its
// callers take stay valid.
const std::array<OrderPage, 7>& orderPages()
{
    static const std::array<OrderPage, 7> pages = {{
        {"mnuDeluxe", "Checks and Envelopes", {}, "",
         ApplicationRoutines::SupplierPage::LaserChecks},
        {"mnuDepositSlips", "Deposit Slips", {}, "",
         ApplicationRoutines::SupplierPage::DepositSlips},
        {"mnuPPaper", "Plain Paper",
         {QStringLiteral("Use Plain Paper for Reports (etc)"),
          QStringLiteral("Click Yes to connect to a Supplier")},
         "Order Paper", ApplicationRoutines::SupplierPage::CopyPaper},
        {"mnuPPPaper", "Perforated Paper",
         {QStringLiteral("Perforated Response Paper is used to create"),
          QStringLiteral("Invoices with a Remittance Slip"),
          QStringLiteral("Click Yes to connect to a Supplier")},
         "Order Paper", ApplicationRoutines::SupplierPage::PerforatedPaper},
        {"mnuGraytex", "Proposal Sets",
         {QStringLiteral("Graytex offers 2 and 3 part carbonless paper"),
          QStringLiteral("Suitable for creating a Proposal Form on which"),
          QStringLiteral("information can be hand written as well as printed"),
          QStringLiteral("Connect to Graytex Now")},
         "Order Graytex Forms", ApplicationRoutines::SupplierPage::CarbonlessSets},
        {"mnuAddress", "Address Labels",
         {QStringLiteral("30 to a Page Mailing Labels"),
          QStringLiteral("Click Yes to connect to a Supplier")},
         "Order Paper",
         ApplicationRoutines::SupplierPage::AddressLabels},
        {"mnuLabels", "Shipping Labels", {QStringLiteral("Click YES to Connect to a Supplier")},
         "Order Labels",
         ApplicationRoutines::SupplierPage::ShippingLabels},
    }};
    return pages;
}

// The program's mark, drawn rather than shipped as a picture file.

} // namespace

frmStartup::frmStartup(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmStartup"), registry, host)
{
}

void frmStartup::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Orvane Invoicer Main Menu"));
    c().dlgPrint = new CommonDialog(host(), client, QStringLiteral("dlgPrint"));

    const QString headingTip = QStringLiteral("Select a Routine Below");
    // Adds a bold label to Label1 under the given index and returns it, so that the caller can
    // restyle it afterwards, as the main heading and the "Existing" label do.
    auto heading = [&](int index, const QString& caption) -> Label& {
        Label& label = c().Label1.add(index, new Label(client, {}, caption));
        label.setToolTipText(headingTip);
        QFont font = label.font();
        font.setBold(true);
        label.setFont(font);
        return label;
    };

    // Title band: the logo on both sides of the heading.
    auto* title = new QHBoxLayout;
    for (int i : {0, 1}) {
        ImageBox& logo = c().Image1.add(i, new ImageBox(client));
        logo.setPicture(programLogo(72));
        logo.setToolTipText(QStringLiteral("I'm the LOGO"));
        logo.setAccessibleName(QStringLiteral("Logo"));
    }
    Label& mainHeading = heading(0, QStringLiteral("Orvane Invoicer Routines"));
    {
        QFont font = mainHeading.font();
        // One and a half times the heading size: 10 points become 15.
        font.setPointSizeF(font.pointSizeF() * 1.5);
        mainHeading.setFont(font);
        mainHeading.setAlignment(Qt::AlignCenter);
    }
    title->addWidget(&c().Image1(0));
    title->addWidget(&mainHeading, 1);
    title->addWidget(&c().Image1(1));

    // The routines: one group of option buttons under two headings. They share one
    // parent widget, so at most one of them is selected.
    auto* routines = new QGridLayout;
    // The next free grid row. Headings, options, the partial-invoice line and the spacer each take
    // one, so the order of the statements below is the order on the screen.
    int row = 0;
    // Creates and registers an option without placing it, because the partial-invoice option goes
    // into a line of its own with the count, while addOption gives the others a whole row.
    auto makeOption = [&](int index) -> OptionButton& {
        auto* option = new OptionButton(client, {}, QString::fromUtf8(kRoutines[index].caption));
        c().optMainMenuSub.add(index, option);
        option->setToolTipText(QString::fromUtf8(kRoutines[index].tip));
        // Brings the button's double-clicks to eventFilter, which starts the routine.
        option->installEventFilter(this);
        return *option;
    };
    auto addOption = [&](int index) { routines->addWidget(&makeOption(index), row++, 0); };
    routines->addWidget(&heading(1, QStringLiteral("Invoice Routines")), row++, 0);
    addOption(CustomerInvoice);
    // The partial-invoice routine carries the count of partial invoices beside it.
    auto* partial = new QHBoxLayout;
    partial->setSpacing(6);
    partial->addWidget(&makeOption(PartialInvoice));
    // The zero stands only until Form_Activate puts in the real count.
    c().lblIncomplete = new Label(client, QStringLiteral("lblIncomplete"), QStringLiteral("0"));
    c().lblIncomplete->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c().lblIncomplete->setAccessibleName(QStringLiteral("Existing partial invoices"));
    QFont countFont = c().lblIncomplete->font();
    countFont.setBold(true);
    c().lblIncomplete->setFont(countFont);
    Label& existing = heading(7, QStringLiteral("Existing"));
    // heading() made this label bold; the client's font makes it plain again, so that only the
    // count beside it stands out.
    existing.setFont(client->font());
    partial->addSpacing(12);
    partial->addWidget(c().lblIncomplete);
    partial->addWidget(&existing);
    partial->addStretch(1);
    routines->addLayout(partial, row++, 0);
    addOption(CompletedInvoices);
    addOption(Catalogue);
    // An empty row at least 8 pixels high, which sets the report routines apart from the invoice
    // routines.
    routines->setRowMinimumHeight(row++, 8);
    routines->addWidget(&heading(2, QStringLiteral("Report Routines")), row++, 0);
    addOption(InvoiceReport);
    addOption(ItemSalesReport);
    addOption(BlankInvoices);

    c().cmdGoto = new CommandButton(client, QStringLiteral("cmdGoto"),
                                  QStringLiteral("Goto the Selected Routine"));
    c().cmdGoto->setToolTipText(QStringLiteral("Starts the Selected Routine"));
    c().cmdGoto->setDefault(true);
    // Half as high again as the button asks for, in whole pixels: a hint of 25 gives 75 / 2 = 37.
    c().cmdGoto->setMinimumHeight(c().cmdGoto->sizeHint().height() * 3 / 2);
    c().cmdGoto->Click = [this] { cmdGoto_Click(); };

    c().fraInstructions = new Frame(client, QStringLiteral("fraInstructions"));
    auto* instructions = new QVBoxLayout(c().fraInstructions);
    auto* first = new QLabel(
        QStringLiteral("In order to create invoices, you first need to create at least one "
                       "Inventoried Item"),
        c().fraInstructions);
    first->setWordWrap(true);
    auto* second = new QLabel(QStringLiteral("Click the Goto Button"), c().fraInstructions);
    QFont strong = second->font();
    strong.setBold(true);
    second->setFont(strong);
    instructions->addWidget(first);
    instructions->addWidget(second);

    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(18, 12, 18, 18);
    column->setSpacing(10);
    column->addLayout(title);
    column->addLayout(routines);
    column->addWidget(c().fraInstructions);
    column->addWidget(c().cmdGoto);
    column->addStretch(1);

    // After the last option the Tab key goes to the Goto button.
    QWidget::setTabOrder(&c().optMainMenuSub(BlankInvoices), c().cmdGoto);
    createMenus();
}

void frmStartup::createMenus()
{
    c().mnuFiles = new Menu(menuBar(), QStringLiteral("mnuFiles"), QStringLiteral(" Files"));
    c().mnuCreate = new Menu(*c().mnuFiles, QStringLiteral("mnuCreate"), QStringLiteral("Create/Modify"));
    c().mnuExit = new Menu(*c().mnuFiles, QStringLiteral("mnuExit"), QStringLiteral("Exit"));
    c().mnuCreate->Click = [this] { mnuCreate_Click(); };
    c().mnuExit->Click = [this] { mnuExit_Click(); };

    c().mnuOrder = new Menu(menuBar(), QStringLiteral("mnuOrder"), QStringLiteral("Order Forms"));
    c().mnuDeluxeForms = new Menu(*c().mnuOrder, QStringLiteral("mnuDeluxeForms"),
                                QStringLiteral("Deluxe Business Forms"));
    // The addresses of the menu fields, in the order of orderPages(). The loop below runs to the
    // size of that table and stores each new menu through this array, so a page added there needs
    // a field here at the same position, or the loop reads past the end.
    Menu** entries[] = {&c().mnuDeluxe, &c().mnuDepositSlips, &c().mnuPPaper, &c().mnuPPPaper,
                        &c().mnuGraytex, &c().mnuAddress, &c().mnuLabels};
    for (int i = 0; i < int(orderPages().size()); ++i) {
        const OrderPage& page = orderPages()[i];
        // Entries 0 and 1 go into the Deluxe submenu, 2 to 6 directly under Order Forms.
        Menu& parent = i <= DepositSlips ? *c().mnuDeluxeForms : *c().mnuOrder;
        *entries[i] = new Menu(parent, QString::fromUtf8(page.name),
                               QString::fromUtf8(page.caption));
        (*entries[i])->Click = [this, i] { orderPage_Click(i); };
    }

    c().mnuHelp = new Menu(menuBar(), QStringLiteral("mnuHelp"), QStringLiteral("Help"));
    c().mnuHelp->Click = [this] { mnuHelp_Click(); };
}

void frmStartup::Form_Load()
{
    // The answer is ignored: on a first run nothing is kept under the key yet, and the window
    // opens without a restored layout.
    restoreLayout(kLayoutKey);
}

// Runs at each activation and not just at load, because work done in the other windows can create
// or remove the files and partial invoices that the options depend on.
void frmStartup::Form_Activate()
{
    // Everything is switched off first, so the branches below need to name only what may be used.
    // Without an items file that leaves the catalogue alone.
    DisableMenuOptions();
    c().optMainMenuSub(Catalogue).setEnabled(true);
    if (FileExists(CatalogueFiles::ItemsFile())) {
        c().fraInstructions->setVisible(false);
        c().optMainMenuSub(CustomerInvoice).setEnabled(true);
        // The customer invoice becomes the selected routine at each activation, whatever was
        // selected before.
        c().optMainMenuSub(CustomerInvoice).setValue(true);
        // A public variable of the partial-invoices window: reading it does not load it.
        c().lblIncomplete->setCaption(QString::number(program().frmIncomplete().IncompleteCount));
        // Tests the caption set just above, so the option and the number shown beside it cannot
        // disagree: a count of 3 enables the option, 0 disables it.
        if (c().lblIncomplete->Caption() != QLatin1String("0")) {
            c().optMainMenuSub(PartialInvoice).setEnabled(true);
        } else {
            c().optMainMenuSub(PartialInvoice).setEnabled(false);
            c().optMainMenuSub(PartialInvoice).setValue(false);
        }
        // Completed invoices are looked for as they are: the mirror's copies do not count.
        const bool completed = !fs::listFiles(program().folder() + QStringLiteral("/CompletedInvoices"),
                                              QStringLiteral("*.txt"))
                                    .isEmpty();
        c().optMainMenuSub(CompletedInvoices).setEnabled(completed);
        c().optMainMenuSub(InvoiceReport).setEnabled(
            FileExists(QStringLiteral("/InvoiceSalesJournal.txt")));
        c().optMainMenuSub(ItemSalesReport).setEnabled(FileExists(QStringLiteral("\\SoldItems.txt")));
        c().optMainMenuSub(BlankInvoices).setEnabled(true);
    } else {
        c().fraInstructions->setVisible(true);
        // The catalogue is the only enabled option here, and selecting it makes the Goto button
        // lead to where the first item is created.
        c().optMainMenuSub(Catalogue).setValue(true);
    }
}

void frmStartup::DisableMenuOptions()
{
    // Only the enabled state changes. A selected option stays selected while disabled, so
    // Form_Activate has to select a usable one afterwards.
    for (const auto& [index, option] : c().optMainMenuSub)
        option->setEnabled(false);
}

ProgramWindow* frmStartup::RoutineWindow(int index)
{
    Program& prog = program();
    switch (index) {
    case CustomerInvoice: {
        const bool proposals = !fs::listFiles(prog.folder() + QStringLiteral("/OrvaneProposals"),
                                              QStringLiteral("*.txt"))
                                    .isEmpty();
        if (proposals)
            return &prog.frmCustomerSelection();
        return &prog.frmNewCustomer();
    }
    case PartialInvoice: return &prog.frmIncomplete();
    case CompletedInvoices: return &prog.frmReprint();
    case Catalogue: return &prog.frmServices();
    case InvoiceReport: return &prog.frmInvoiceReport();
    case ItemSalesReport: return &prog.frmSalesReport();
    case BlankInvoices: return &prog.frmBlanks();
    default: return nullptr;
    }
}

void frmStartup::optMainMenuSub_DblClick(int Index)
{
    // The Goto button comes through here too, so this check covers both ways in. The index is
    // tested first, so the array is not asked for an option it does not hold.
    if (!c().optMainMenuSub.contains(Index) || !c().optMainMenuSub(Index).isEnabled())
        return;
    if (ProgramWindow* window = RoutineWindow(Index))
        ShowWorkWindow(*window);
}

void frmStartup::cmdGoto_Click()
{
    // The options exclude each other, so the first selected one found is the only one. With none
    // selected the button does nothing.
    for (const auto& [index, option] : c().optMainMenuSub) {
        if (option->Value()) {
            optMainMenuSub_DblClick(index);
            return;
        }
    }
}

// Shows the routine's window in place of the menu and answers whether the swap took place. On
// false the menu is still on the screen, so the user is not left without a window.
bool frmStartup::ShowWorkWindow(ProgramWindow& window)
{
    window.Show();
    // The menu goes only when something stands in its place.
    if (!window.isVisible())
        return false;
    // Hidden and not unloaded, so the menu stays loaded behind the work window and Form_Unload
    // does not run here.
    Hide();
    return true;
}

void frmStartup::mnuCreate_Click()
{
    // The tab is chosen before the window is shown, so that it appears on this page whatever tab
    // was used last.
    program().frmSetup().tabInfo().setTab(0);   // "Business Info"
    ShowWorkWindow(program().frmSetup());
}

void frmStartup::mnuExit_Click()
{
    OrvaneMasterModule::ExitProgram();
}

void frmStartup::mnuHelp_Click()
{
    // The manual takes the same way as a web page, so Temp.url is rewritten for it as well.
    ApplicationRoutines::OpenWebPage(ApplicationRoutines::ManualAddress());
}

// The entry is the table position that createMenus captured for the menu item. It is used without
// a range check, so it must come from that loop.
void frmStartup::orderPage_Click(int entry)
{
    const OrderPage& page = orderPages()[entry];
    if (!page.messageLines.isEmpty()) {
        // The lines become one text with line breaks: Plain Paper asks its question in two lines,
        // Perforated Paper in three.
        const MsgAnswer answer = host().message(page.messageLines.join(QLatin1Char('\n')),
                                                QString::fromUtf8(page.title), MsgButtons::YesNo);
        // An answer other than Yes leaves before anything is written or opened.
        if (answer != MsgAnswer::Yes)
            return;
    }
    ApplicationRoutines::OpenWebPage(ApplicationRoutines::SupplierAddress(page.page));
}

void frmStartup::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    if (UnloadMode == UnloadMode::FormControlMenu) {
        // The layout is saved before ExitProgram is called, while the window is still loaded,
        // because saveLayout skips a window that is not.
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmStartup::Form_Unload(int& Cancel)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    // Covers the unloads that do not come from the control menu, for which Form_QueryUnload saves
    // nothing.
    saveLayout(kLayoutKey);
}

// Catches double-clicks on the option buttons. The watched object is compared with each button to
// find its index; other events, and double-clicks on other objects, go on to the base class.
bool frmStartup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (const auto& [index, option] : c().optMainMenuSub) {
            if (option == watched) {
                // The index is copied into the lambda, so the procedure does not depend on the
                // loop's own variable.
                runEventProcedure(option, [this, i = index] { optMainMenuSub_DblClick(i); });
                // True ends the event here, so the button does not handle the double-click as
                // well. The first click of the pair has already selected it.
                return true;
            }
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

} // namespace orvane
