/*
 * Shows one customer record at a time for viewing, editing, adding and deleting, and passes the
 * chosen account to the invoice window or its telephone number to the dialer. The controls are
 * built and wired once, then each activation counts the records in the customer file and shows the
 * current one, or an empty-file state. A record travels from the file through the shared
 * program().CustRec into m_shown and the boxes, and SaveCustomer takes it back the same way.
 * CurrentRecord and RecordCount hold the position; RecordCount runs one ahead of the file while
 * m_reservedRecord keeps a number for an unsaved new customer. Navigation and leaving the window
 * both call SaveCustomer and go on only when it has set SaveOk.
 */
#include "customers/frmNewCustomer.h"

#include "settings/frmSetup.h"

#include "platform/files/FileSystem.h"

#include "customers/CustomerFile.h"
#include "customers/frmDialer.h"
#include "invoice/frmInvoice.h"
#include "platform/RuntimeError.h"
#include "platform/files/Cp1252.h"
#include "platform/files/FileTable.h"
#include "platform/files/SafeName.h"
#include "platform/host/Host.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/GridWheel.h"
#include "shell/KeyFilters.h"
#include "shell/OrvaneMasterModule.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"
#include "shell/frmStartup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace orvane {

using namespace CommonDiskRoutines;
using VerifyDataRoutines::BuildPersonName;
using VerifyDataRoutines::OpenCustomerFile;

namespace {

const QString kStatesFile = QStringLiteral("/StatesList.txt");
// Most windows keep their layout under the program's name.
const QString kLayoutKey = executableName();
// These two words are stored in the records' AccountType as well as shown in lbLType.
// ShowAccountType and LoadAccountList compare against kBusiness, so changing its wording would
// make business accounts already on file read as individuals.
const QString kIndividual = QStringLiteral("Individual");
const QString kBusiness = QStringLiteral("Business");
const QString kAccountCaption = QStringLiteral("Account Information for Customer No ");
// Upper limit on what LoadStatesList reads; entries after the fiftieth are ignored.
constexpr int kStateEntries = 50;

// The boxes txtCustomer(0) to (11): caption beside the box and most characters typed.
struct BoxSpec {
    int index;
    const char* caption;
    int maxLength;
};
// The index is the box's fixed number throughout the class, for example 6 for the telephone and 11
// for the cell, and ShowCustomer, fillRecordFromBoxes and handOff rely on it. Renumbering a row
// here means changing them too.
constexpr BoxSpec kBoxes[] = {
    {0, "Account No", 20}, {1, "Name", 30},      {2, "Address1", 35},  {3, "Address2", 25},
    {4, "St", 2},          {5, "Postal", 10},    {6, "Telephone", 12}, {7, "Email", 30},
    {8, "First", 15},      {9, "M.I.", 1},       {10, "Last", 25},     {11, "Cell", 12},
};

const QString kPhoneTip =
    QStringLiteral("Enter telephone Number with Area Code FIRST (as AAA-EEE-NNNN)");

// A text of nothing but blanks counts as empty, so typing a space does not satisfy the
// required-field checks in SaveCustomer.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The two characters a record keeps of a state entry such as "AL - Alabama".
QString stateCode(const QString& entry) { return entry.trimmed().left(2); }

} // namespace

// Makes no controls: their pointers are filled by createControls and emptied again by
// dropControls, so nothing here may touch them.
frmNewCustomer::frmNewCustomer(FormRegistry& registry, Host& host)
    : ProgramWindow(QStringLiteral("frmNewCustomer"), registry, host)
{
}

frmNewCustomer::~frmNewCustomer() = default;

// ---- Building the window --------------------------------------------------------------

void frmNewCustomer::createControls(QWidget* client)
{
    setCaption(QStringLiteral("Customer Selection       "));

    auto* grid = new QGridLayout(client);
    auto* logo = new ImageBox(client);
    // Image 0 is the logo; buildAccountPanel adds the dial picture as image 1, the only one that
    // Image1_Click acts on.
    m_Image1.add(0, logo);
    logo->setAccessibleName(QStringLiteral("Logo"));
    grid->addWidget(logo, 0, 0, 1, 2);

    m_fraCustomer = new Frame(client, QStringLiteral("fraCustomer"),
                              QStringLiteral("Account Information"));
    auto* accountLayout = new QVBoxLayout(m_fraCustomer);
    accountLayout->addWidget(buildAccountPanel(m_fraCustomer));
    grid->addWidget(m_fraCustomer, 1, 0, 1, 2);

    // The search and results panels lie over the right half of the account panel; the
    // auxiliary-data panel covers the whole window.
    m_fraSearch = new Frame(client, QStringLiteral("fraSearch"), QStringLiteral("Customer Search"));
    // The panel shares grid cells with the account panel and is created after it, so it is stacked
    // on top. Without a filled background the account boxes would show through.
    m_fraSearch->setAutoFillBackground(true);
    buildSearchPanel();
    m_fraSearch->setVisible(false);
    grid->addWidget(m_fraSearch, 1, 1);

    m_fraCustomersFound = new Frame(client, QStringLiteral("fraCustomersFound"),
                                    QStringLiteral("Customers Search by Name Results"));
    auto* foundLayout = new QVBoxLayout(m_fraCustomersFound);
    m_fgCustomersFound = new FlexGrid(m_fraCustomersFound);
    m_fgCustomersFound->setObjectName(QStringLiteral("fgCustomersFound"));
    m_fgCustomersFound->setCols(3);
    // One row, which is also the fixed one: the grid starts with its headings and no results.
    m_fgCustomersFound->setRows(1);
    m_fgCustomersFound->setFixedRows(1);
    m_fgCustomersFound->setFixedCols(0);
    // The bars separate the headings, three of them to match the three columns set above.
    m_fgCustomersFound->setFormatString(
        QStringLiteral("Customer Name                         |Telephone         |Record"));
    m_fgCustomersFound->setToolTip(QStringLiteral("Displays all FOUND Customers"));
    foundLayout->addWidget(m_fgCustomersFound);
    m_fraCustomersFound->setAutoFillBackground(true);
    buildResultsPanel();
    m_fraCustomersFound->setVisible(false);
    grid->addWidget(m_fraCustomersFound, 1, 1);

    m_fraAux = new Frame(client, QStringLiteral("fraAux"), QStringLiteral("Additional Data"));
    m_fraAux->setAutoFillBackground(true);
    buildAuxPanel();
    m_fraAux->setVisible(false);
    grid->addWidget(m_fraAux, 1, 0, 1, 2);

    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    QMenuBar* bar = menuBar();
    m_menus.cust = new Menu(bar, QStringLiteral("mnuCust"), QStringLiteral("Customer Routines"));
    m_menus.add = new Menu(*m_menus.cust, QStringLiteral("mnuAdd"), QStringLiteral("Add New"));
    m_menus.del =
        new Menu(*m_menus.cust, QStringLiteral("mnuDelete"), QStringLiteral("Delete Current"));
    m_menus.print =
        new Menu(*m_menus.cust, QStringLiteral("mnuPrint"), QStringLiteral("View Customer List"));
    m_menus.aux =
        new Menu(*m_menus.cust, QStringLiteral("mnuAux"), QStringLiteral("Auxilary Screen"));
    m_menus.popup = new Menu(bar, QStringLiteral("mnupopup"), QStringLiteral("popup"));
    m_menus.select =
        new Menu(*m_menus.popup, QStringLiteral("mnuSelect"), QStringLiteral("Load Customer"));
    // The popup menu hangs on the menu bar only to have a parent; hiding it keeps its caption off
    // the bar.
    m_menus.popup->setVisible(false);

    client->window()->resize(1100, 440);
    // Must stay last: the wiring walks the control arrays and uses the menus, so anything added
    // afterwards would get no handler.
    wireEvents();
}

// Lays the account boxes out on a grid: columns 0 and 2 hold captions, 1 and 3 the boxes, and
// column 4 the command buttons beside rows 0 to 7. Controls that replace one another are put in
// the same cells, and visibility decides which is seen.
QWidget* frmNewCustomer::buildAccountPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    // Made in the visual order, so that the tab order follows it.
    std::map<int, Label*> labels;
    // Makes the box and its caption label for one index, but leaves placing them to the caller.
    // The index must have a row in kBoxes, because the search result is dereferenced at once. The
    // label is kept under the same index, since the boxes are not made in numeric order.
    auto box = [&](int index, QWidget* into) {
        const BoxSpec& spec = *std::find_if(std::begin(kBoxes), std::end(kBoxes),
                                            [index](const BoxSpec& b) { return b.index == index; });
        auto* text = new TextBox(into);
        m_txtCustomer.add(index, text);
        text->setMaxLength(spec.maxLength);
        auto* label = new Label(into, {}, QString::fromLatin1(spec.caption));
        label->setBuddy(text);
        labels[index] = label;
        return text;
    };
    auto rightAligned = [](Label* label) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };

    // Row 0: account number and account type.
    box(0, panel);
    grid->addWidget(rightAligned(labels[0]), 0, 0);
    grid->addWidget(&m_txtCustomer(0), 0, 1);
    auto* typeCaption = new Label(panel, {}, QStringLiteral("Account Type"));
    grid->addWidget(rightAligned(typeCaption), 0, 2);
    auto* typeRow = new QHBoxLayout;
    m_lbLType = new Label(panel, QStringLiteral("lbLType"), kIndividual);
    m_lbLType->setAccessibleName(QStringLiteral("Account Type"));
    m_lbLType->setFrameShape(QFrame::StyledPanel);
    m_lbLType->setMinimumWidth(90);
    typeRow->addWidget(m_lbLType);
    m_cmdAcctType = new CommandButton(panel, QStringLiteral("cmdAcctType"),
                                      QStringLiteral("Toggle Type"));
    typeRow->addWidget(m_cmdAcctType);
    typeRow->addStretch();
    grid->addLayout(typeRow, 0, 3);

    // Row 1: the business name, or title and the person's name; the name list lies over both.
    box(1, panel);
    m_lblName = rightAligned(labels[1]);
    grid->addWidget(m_lblName, 1, 0);
    grid->addWidget(&m_txtCustomer(1), 1, 1, 1, 3);
    // Shares its cell with the caption of box 1; setIndividualBoxesVisible shows one or the other
    // according to the account type.
    m_lblTitle = rightAligned(new Label(panel, {}, QStringLiteral("Title")));
    grid->addWidget(m_lblTitle, 1, 0);
    auto* nameRow = new QHBoxLayout;
    m_cboTitle = new ComboBox(panel, QStringLiteral("cboTitle"), ComboBox::DropdownCombo);
    m_lblTitle->setBuddy(m_cboTitle);
    m_cboTitle->setMinimumContentsLength(7);
    nameRow->addWidget(m_cboTitle);
    box(8, panel);
    m_lblFirst = labels[8];
    nameRow->addWidget(m_lblFirst);
    nameRow->addWidget(&m_txtCustomer(8), 3);
    box(9, panel);
    m_lblMiddle = labels[9];
    nameRow->addWidget(m_lblMiddle);
    m_txtCustomer(9).setMaximumWidth(36);
    nameRow->addWidget(&m_txtCustomer(9));
    box(10, panel);
    m_lblLast = labels[10];
    nameRow->addWidget(m_lblLast);
    nameRow->addWidget(&m_txtCustomer(10), 4);
    grid->addLayout(nameRow, 1, 1, 1, 3);
    m_cboAccounts = new ComboBox(panel, QStringLiteral("cboAccounts"), ComboBox::DropdownCombo);
    // Sorting means that a position in this list is not a record number, which is why
    // LoadAccountList hands the record numbers over along with the names.
    m_cboAccounts->setSorted(true);
    m_cboAccounts->setAccessibleName(QStringLiteral("Name list"));
    m_cboAccounts->setVisible(false);
    grid->addWidget(m_cboAccounts, 1, 1, 1, 3);
    m_lblNameList = rightAligned(new Label(panel, {}, QStringLiteral("Find")));
    m_lblNameList->setBuddy(m_cboAccounts);
    m_lblNameList->setVisible(false);
    grid->addWidget(m_lblNameList, 1, 0);

    // Rows 2 and 3: the street lines.
    for (int index : {2, 3}) {
        // The box index doubles as the grid row here: box 2 goes to row 2 and box 3 to row 3.
        box(index, panel);
        grid->addWidget(rightAligned(labels[index]), index, 0);
        grid->addWidget(&m_txtCustomer(index), index, 1, 1, 3);
    }

    // Row 4: the address frames of the two layouts, in the same place.
    // The frames are flat and their first caption as wide as the captions column, so that
    // their boxes line up with the boxes above and below.
    const QFontMetrics metrics = labels[2]->fontMetrics();
    const int captionWidth = std::max(metrics.horizontalAdvance(QStringLiteral("Telephone")),
                                      metrics.horizontalAdvance(QStringLiteral("Account No")));
    // Returns the frame together with its row layout, so that both address layouts are built alike
    // and each caller can keep the frame in its own member.
    auto flatFrame = [&](const QString& name, const QString& accessible) {
        auto* frame = new Frame(panel, name);
        frame->setFlat(true);
        frame->setAccessibleName(accessible);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        return std::pair{frame, row};
    };
    auto [usaFrame, usa] = flatFrame(QStringLiteral("fraUSAddress"), QStringLiteral("USA address"));
    m_fraUSAddress = usaFrame;
    auto* cityLabel = new Label(m_fraUSAddress, {}, QStringLiteral("City"));
    cityLabel->setMinimumWidth(captionWidth);
    cityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cboCity = new ComboBox(m_fraUSAddress, QStringLiteral("cboCity"), ComboBox::DropdownCombo);
    m_cboCity->setSorted(true);
    cityLabel->setBuddy(m_cboCity);
    usa->addWidget(cityLabel);
    usa->addWidget(m_cboCity, 3);
    auto* stateLabel = new Label(m_fraUSAddress, {}, QStringLiteral("St"));
    m_cboStates = new ComboBox(m_fraUSAddress, QStringLiteral("cboStates"), ComboBox::DropdownCombo);
    m_cboStates->setMinimumContentsLength(12);
    stateLabel->setBuddy(m_cboStates);
    usa->addWidget(stateLabel);
    usa->addWidget(m_cboStates, 2);
    box(5, m_fraUSAddress);
    usa->addWidget(labels[5]);
    usa->addWidget(&m_txtCustomer(5), 1);
    grid->addWidget(m_fraUSAddress, 4, 0, 1, 4);

    auto [intFrame, international] =
        flatFrame(QStringLiteral("fraIntAddress"), QStringLiteral("International address"));
    m_fraIntAddress = intFrame;
    auto* add3Label = new Label(m_fraIntAddress, {}, QStringLiteral("Address 3"));
    add3Label->setMinimumWidth(captionWidth);
    add3Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtAdd3 = new TextBox(m_fraIntAddress, QStringLiteral("txtAdd3"));
    m_txtAdd3->setMaxLength(25);
    add3Label->setBuddy(m_txtAdd3);
    auto* add4Label = new Label(m_fraIntAddress, {}, QStringLiteral("Address 4"));
    m_txtAdd4 = new TextBox(m_fraIntAddress, QStringLiteral("txtAdd4"));
    m_txtAdd4->setMaxLength(25);
    add4Label->setBuddy(m_txtAdd4);
    international->addWidget(add3Label);
    international->addWidget(m_txtAdd3, 1);
    international->addWidget(add4Label);
    international->addWidget(m_txtAdd4, 1);
    // The USA layout is the one seen until ApplyAddressStyle reads the setting on activation.
    m_fraIntAddress->setVisible(false);
    grid->addWidget(m_fraIntAddress, 4, 0, 1, 4);

    // The state as two characters: never shown, always following the state list.
    box(4, panel);
    labels[4]->setVisible(false);
    m_txtCustomer(4).setVisible(false);
    // Followed by code alone, the box must not catch the Tab key either.
    m_txtCustomer(4).setTabStop(false);

    // Rows 5 and 6: telephone, cell, e-mail and the dial picture.
    box(6, panel);
    m_txtCustomer(6).setToolTipText(kPhoneTip);
    grid->addWidget(rightAligned(labels[6]), 5, 0);
    grid->addWidget(&m_txtCustomer(6), 5, 1);
    box(11, panel);
    m_txtCustomer(11).setToolTipText(kPhoneTip);
    grid->addWidget(rightAligned(labels[11]), 5, 2);
    grid->addWidget(&m_txtCustomer(11), 5, 3);
    box(7, panel);
    grid->addWidget(rightAligned(labels[7]), 6, 0);
    grid->addWidget(&m_txtCustomer(7), 6, 1);
    auto* phone = new ImageBox(panel);
    m_Image1.add(1, phone);
    phone->setText(QStringLiteral("\u260E Dial"));
    phone->setToolTipText(QStringLiteral("Call Account Phone or Cell"));
    phone->setAccessibleName(QStringLiteral("Call Account Phone or Cell"));
    phone->setCursor(Qt::PointingHandCursor);
    phone->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(phone, 6, 3, Qt::AlignLeft);

    // Row 7: the navigation buttons, in the order they move.
    struct Nav {
        // The number that cmdNav_Click switches on; it is independent of the button's place in the
        // row.
        int index;
        const char* caption;
        const char* name;
    };
    static constexpr Nav navs[] = {
        {0, "|<<", "First customer"},   {7, "<<10", "Back ten customers"},
        {1, "&<1", "Previous customer"}, {5, "|<", "First quarter"},
        {4, "||", "Middle customer"},    {6, "|>", "Third quarter"},
        {2, "1&>", "Next customer"},     {8, "10>>", "Forward ten customers"},
        {3, ">>|", "Last customer"},
    };
    auto* navRow = new QHBoxLayout;
    for (const Nav& nav : navs) {
        auto* button = new CommandButton(panel, {}, QString::fromLatin1(nav.caption));
        m_cmdNav.add(nav.index, button);
        button->setAccessibleName(QString::fromLatin1(nav.name));
        button->setToolTipText(QString::fromLatin1(nav.name));
        navRow->addWidget(button);
    }
    grid->addLayout(navRow, 7, 0, 1, 4);

    // The command column.
    auto* commands = new QVBoxLayout;
    const char* lookups[] = {"&Search by Criteria,such as Street Address",
                             "&Find Account in Name List Alphbetically",
                             "&Locate Account in Name List "};
    // add returns the control itself, so its address can go straight on to the layout.
    for (int i = 0; i < 3; ++i)
        commands->addWidget(&m_Command1.add(i, new CommandButton(panel, {}, QString::fromLatin1(lookups[i]))));
    commands->addStretch();
    commands->addWidget(&m_cmdCustomer.add(
        1, new CommandButton(panel, {}, QStringLiteral("Select this &Account and Start  Routine"))));
    commands->addWidget(
        &m_cmdCustomer.add(13, new CommandButton(panel, {}, QStringLiteral("Cancel Add &New"))));
    // Stays hidden until StartNewCustomer has reserved a record number that could be cancelled.
    m_cmdCustomer(13).setVisible(false);
    commands->addWidget(&m_cmdCustomer.add(0, new CommandButton(panel, {}, QStringLiteral("&Menu"))));
    grid->addLayout(commands, 0, 4, 8, 1);
    // Row 8 is empty and takes up the spare height, so the rows above stay together when the
    // window grows.
    grid->setRowStretch(8, 1);
    return panel;
}

// Forgets the control pointers without deleting anything, since the widgets belong to their Qt
// parents. It mirrors createControls and the panel builders: a control member added there has to
// be reset here as well, or it would keep pointing at a destroyed widget.
void frmNewCustomer::dropControls()
{
    m_fraCustomer = m_fraSearch = m_fraCustomersFound = m_fraAux = nullptr;
    m_fraUSAddress = m_fraIntAddress = nullptr;
    m_txtCustomer.clear();
    m_txtAdd3 = m_txtAdd4 = nullptr;
    m_cboAccounts = m_cboTitle = m_cboCity = m_cboStates = nullptr;
    m_lbLType = nullptr;
    m_cmdAcctType = nullptr;
    m_Image1.clear();
    m_cmdNav.clear();
    m_Command1.clear();
    m_cmdCustomer.clear();
    m_fgCustomersFound = nullptr;
    m_optSearch.clear();
    m_txtSearchfor = nullptr;
    m_cmdStartSearch = m_cmdClearSearch = m_cmdHideSearch = m_cmdRetry = nullptr;
    m_txtHeading.clear();
    m_txtAux.clear();
    m_lblAccount = nullptr;
    m_ckSaveAux = nullptr;
    m_cmdSaveAux.clear();
    m_lblClear.clear();
    m_fraBig = nullptr;
    m_txtBig = nullptr;
    m_lblEditing = m_lblNameList = nullptr;
    m_menus = Menus{};
    m_lblName = m_lblTitle = m_lblFirst = m_lblMiddle = m_lblLast = nullptr;
}

void frmNewCustomer::wireEvents()
{
    for (const auto& [index, box] : m_txtCustomer) {
        // Copied into a plain variable because C++17 does not let a lambda capture a structured
        // binding.
        const int i = index;
        box->KeyPress = [this, i](int& KeyAscii) { txtCustomer_KeyPress(i, KeyAscii); };
    }
    // Boxes 0 and 1 are the two that txtCustomer_LostFocus checks. Both go through deferLostFocus,
    // so the check runs after the focus change is over.
    m_txtCustomer(0).LostFocus = [this] { deferLostFocus(0); };
    m_txtCustomer(1).LostFocus = [this] { deferLostFocus(1); };
    // The hidden state box follows the list whether the state was typed or picked.
    m_cboStates->Change = [this] { followStateList(); };
    m_cboStates->Click = [this] { followStateList(); };
    m_cmdAcctType->Click = [this] { cmdAcctType_Click(); };
    m_Image1(1).Click = [this] { Image1_Click(1); };
    for (const auto& [index, button] : m_cmdNav) {
        const int i = index;
        button->Click = [this, i] { cmdNav_Click(i); };
    }
    for (const auto& [index, button] : m_cmdCustomer) {
        const int i = index;
        button->Click = [this, i] { cmdCustomer_Click(i); };
    }
    m_menus.add->Click = [this] { mnuAdd_Click(); };
    m_menus.del->Click = [this] { mnuDelete_Click(); };
    wireLookupEvents();
    wireAuxEvents();
}

// ---- Load, activation, unload ---------------------------------------------------------

void frmNewCustomer::Form_Load()
{
    restoreLayout(kLayoutKey);
    // Titles and states do not depend on the customers, so they are filled once per load; the name
    // and city lists are rebuilt on each activation that finds customers.
    CurrentRecord = 1;
    LoadTitleList();
    LoadStatesList();
}

// Brings the window back in step with the file, which may have changed while another window was in
// use. Address style, account type and menu state are set first, then the records are counted anew
// and the current one is shown. With no file or no records it falls through to the empty-file
// state.
void frmNewCustomer::Form_Activate()
{
    // Activation can happen many times in one load; unhooking first keeps it to a single hook.
    FlexGridRoutines::UnhookGridWheel();
    FlexGridRoutines::HookGridWheel(*this, fgCustomersFound());
    ApplyAddressStyle();
    ShowAccountType(kIndividual);
    LoadAuxHeadings();
    ClearCustomerFields();
    // Disables the customer menu and drops a reserved number; ShowSelectionCaption on the next
    // line turns the menu on again.
    LockCustomerMenu();
    ShowSelectionCaption();
    if (FileExists(CustomerFile::fileName())) {
        RecordCount = CountRecords(CustomerFile::fileName(), CustomerRecord::Length);
        // A file emptied by deleting its last customer is as good as none; a reserved
        // number that the activation dropped is no record to show.
        if (RecordCount > 0) {
            // The file may have fewer records than when the window was last active: with 8 records
            // left, a CurrentRecord of 9 becomes 8. std::clamp needs its lower bound not above the
            // upper one, which the test for RecordCount > 0 guarantees.
            CurrentRecord = std::clamp(CurrentRecord, 1, RecordCount);
            LoadAccountList();
            ShowCustomer();
            return;
        }
    }
    showEmptyFileState();
}

void frmNewCustomer::Form_QueryUnload(int& Cancel, UnloadMode UnloadMode)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    // The parameter has the same name as the enum. This still compiles because a name in front of
    // :: is looked up among types and namespaces only, so the variable is passed over there.
    if (UnloadMode == UnloadMode::FormControlMenu) {
        // The layout is saved before ExitProgram, while the window still has its size and
        // position.
        saveLayout(kLayoutKey);
        OrvaneMasterModule::ExitProgram();
    }
}

void frmNewCustomer::Form_Unload(int& Cancel)
{
    (void)Cancel;
    FlexGridRoutines::UnhookGridWheel();
    saveLayout(kLayoutKey);
}

// The style is not kept as a value of its own: it is read from the caption of the address button
// in the setup window. USAStyle then also decides which boxes fillRecordFromBoxes and handOff
// read.
void frmNewCustomer::ApplyAddressStyle()
{
    USAStyle = program().frmSetup().cmdAddress().Caption() == frmSetup::UsaStyleCaption();
    fraIntAddress().setVisible(!USAStyle);
    fraUSAddress().setVisible(USAStyle);
}

// Switches the window to one account type. Anything other than kBusiness, including the empty type
// of a blank record, is treated as an individual. CurrentCustomer is built from m_shown and not
// from the boxes, so m_shown must be up to date before the call.
void frmNewCustomer::ShowAccountType(const QString& accountType)
{
    const bool business = accountType == kBusiness;
    if (business) {
        CurrentCustomer = m_shown.AccountName.trimmed();
    } else {
        CurrentCustomer = BuildPersonName(m_shown.Title, m_shown.FirstName, m_shown.MiddleInitial,
                                          m_shown.LastName);
    }
    setIndividualBoxesVisible(!business);
    lbLType().setCaption(business ? kBusiness : kIndividual);
    fraAux().setCaption(QStringLiteral("Data for ") + CurrentCustomer);
}

void frmNewCustomer::setIndividualBoxesVisible(bool individual)
{
    // The name list lies over the name boxes: while it is shown they stay out of sight.
    const bool covered = cboAccounts().Visible();
    txtCustomer()(1).setVisible(!individual && !covered);
    m_lblName->setVisible(!individual && !covered);
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_cboTitle, &m_txtCustomer(8), &m_txtCustomer(9), &m_txtCustomer(10), m_lblTitle,
             m_lblFirst, m_lblMiddle, m_lblLast})
        w->setVisible(individual && !covered);
}

void frmNewCustomer::cmdAcctType_Click()
{
    // The name list goes first, because setIndividualBoxesVisible keeps the name boxes hidden for
    // as long as cboAccounts is visible.
    setNameListVisible(false);
    ShowAccountType(lbLType().Caption() == kIndividual ? kBusiness : kIndividual);
}

// Keeps box 4 equal to the first two characters of the state list's text. Code that sets cboStates
// calls this itself rather than relying on the list's events.
void frmNewCustomer::followStateList()
{
    txtCustomer()(4).setText(stateCode(cboStates().Text()));
}

// Adds a city unless the list already has it. The list entries are trimmed for the comparison but
// the argument is not, so callers pass it trimmed; upper and lower case count as different.
void frmNewCustomer::AddCityToList(const QString& city)
{
    ComboBox& list = cboCity();
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i).trimmed() == city)
            return;
    }
    list.AddItem(city);
}

// Empties the boxes before another record is shown. Box 4 is left out because it follows the state
// list, and box 11, the cell, is not covered: callers set or clear it themselves.
void frmNewCustomer::ClearCustomerFields()
{
    for (int i = 0; i <= 10; ++i) {
        if (i != 4)
            txtCustomer()(i).setText(QString());
    }
    cboCity().setText(QString());
    txtAdd3().setText(QString());
    txtAdd4().setText(QString());
}

// Prepares the boxes for typing a new customer. Unlike ClearCustomerFields it includes the cell,
// proposes the company's own city and puts the cursor in the account number.
void frmNewCustomer::ResetEntryFields()
{
    cboCity().setText(program().CompanyAddress3);
    for (int i = 0; i <= 11; ++i) {
        if (i != 4)
            txtCustomer()(i).setText(QString());
    }
    txtAdd3().setText(QString());
    txtAdd4().setText(QString());
    txtCustomer()(0).SetFocus();
}

// Also gives up a reserved record number, but leaves RecordCount alone, which may still include
// it. Callers must set RecordCount again afterwards: Form_Activate recounts the file and
// showEmptyFileState sets it to 0.
void frmNewCustomer::LockCustomerMenu()
{
    mnuCust().setEnabled(false);
    cmdCustomer()(13).setVisible(false);
    m_reservedRecord = 0;
}

void frmNewCustomer::ShowSelectionCaption()
{
    // The base caption is set anew each time before the prefix goes in front of it, giving "Select
    // Customer for Managing Account Data". Without this, each activation would put one more prefix
    // on the last caption.
    setCaption(QStringLiteral("Managing Account Data"));
    mnuCust().setEnabled(true);
    setCaption(QStringLiteral("Select Customer for ") + Caption());
}

void frmNewCustomer::LoadTitleList()
{
    ComboBox& titles = cboTitle();
    titles.Clear();
    for (const char* title : {"Mr/Mrs", "Mr.", "Mrs", "Ms", "Miss"})
        titles.AddItem(QString::fromLatin1(title));
}

void frmNewCustomer::LoadStatesList()
{
    // Without the file the state list stays as it is, and a state can still be typed.
    if (!FileExists(kStatesFile))
        return;
    ComboBox& states = cboStates();
    states.Clear();
    FileTable& files = program().files();
    VerifyDataRoutines::OpenForInput(kStatesFile);
    // Taken after the open, so that it is the number of the file just opened.
    const int number = program().FileNumber;
    // A shorter list gives what it has.
    for (int i = 0; i < kStateEntries && !files.eof(number); ++i)
        states.AddItem(files.inputText(number));
    files.closeAll();
    // The list was emptied and refilled, so the hidden state box is brought in line with whatever
    // text it shows now.
    followStateList();
}

// Showing the account panel also closes the search and results panels that lie over it. Hiding it
// leaves those two as they are.
void frmNewCustomer::ShowAccountPanel(bool show)
{
    if (show) {
        fraSearch().setVisible(false);
        setResultsPanelVisible(false);
    }
    fraCustomer().setVisible(show);
}

// Rebuilds the name list and the city list from the customer file. Businesses are listed by
// account name and individuals as "Last, First M"; each different city appears once.
void frmNewCustomer::LoadAccountList()
{
    // Clearing the list may take the typed city with it, so the text is kept here and put back at
    // the end.
    const QString cityText = cboCity().Text();
    cboAccounts().Clear();
    cboCity().Clear();
    // RecordCount may include a reserved number that has no record in the file yet; the smaller
    // count keeps the loop to records that exist.
    const qint32 records = std::min(RecordCount, storedRecords());

    // The whole file at once, and only the bytes of the fields the lists need: the file may
    // hold 32,767 customers, and each name becomes one text.
    const QByteArray file = records > 0 ? fs::readFile(DataFilePath(CustomerFile::fileName()))
                                        : QByteArray();
    // Offset and width of each needed field within a record. They are the same for all records, so
    // they are worked out once for the life of the program.
    static const CustomerRecord::Span city = CustomerRecord::span(&CustomerRecord::Address3);
    static const CustomerRecord::Span type = CustomerRecord::span(&CustomerRecord::AccountType);
    static const CustomerRecord::Span account = CustomerRecord::span(&CustomerRecord::AccountName);
    static const CustomerRecord::Span last = CustomerRecord::span(&CustomerRecord::LastName);
    static const CustomerRecord::Span first = CustomerRecord::span(&CustomerRecord::FirstName);
    static const CustomerRecord::Span middle = CustomerRecord::span(&CustomerRecord::MiddleInitial);
    const QByteArray business = encodeCp1252(kBusiness);

    QStringList names;
    QList<int> recordNumbers;
    QStringList cities;
    // The views point into the bytes of file, so file must stay unchanged and alive for as long as
    // this set is used.
    QSet<QByteArrayView> seenCities;
    // Integer division leaves out a cut-off record at the end: bytes for two and a half records
    // give 2. It also guards against the file being shorter than when it was counted.
    const qint32 complete = qint32(std::min<qsizetype>(records, file.size() / CustomerRecord::Length));
    names.reserve(complete);
    recordNumbers.reserve(complete);
    for (qint32 r = 1; r <= complete; ++r) {
        // Record numbers start at 1 and bytes at 0, so record 3 begins at 2 * Length. The widening
        // to qsizetype comes before the multiplication, so the product is not limited to 32 bits.
        const char* record = file.constData() + qsizetype(r - 1) * CustomerRecord::Length;
        const auto field = [record](CustomerRecord::Span s) {
            return QByteArrayView(record + s.offset, s.width);
        };
        const QByteArrayView cityBytes = field(city).trimmed();
        const qsizetype known = seenCities.size();
        // Inserting a value already in the set leaves its size unchanged, so one lookup both tests
        // for a new city and remembers it. Only new ones are decoded to text.
        seenCities.insert(cityBytes);
        if (seenCities.size() != known)
            cities.append(decodeCp1252(cityBytes.data(), cityBytes.size()));
        QString name;
        if (field(type).trimmed() == business) {
            appendCp1252(name, field(account).trimmed());
        } else {
            const QByteArrayView lastBytes = field(last).trimmed();
            const QByteArrayView firstBytes = field(first).trimmed();
            // The 4 covers the comma, the two blanks and a one-letter initial, so that the text is
            // allocated once.
            name.reserve(lastBytes.size() + firstBytes.size() + 4);
            appendCp1252(name, lastBytes);
            name += QStringLiteral(", ");
            appendCp1252(name, firstBytes);
            name += QLatin1Char(' ');
            appendCp1252(name, field(middle));
        }
        names.append(std::move(name));
        recordNumbers.append(int(r));
    }
    // One sorted fill of each list rather than entry by entry.
    cboCity().AddItems(std::move(cities));
    // Names and numbers are in the same order here, entry by entry. The list sorts the names, and
    // the number is then the only way back from a name to its record.
    cboAccounts().AddItems(std::move(names), recordNumbers);
    cboCity().setText(cityText);
}

// ---- Showing and saving ---------------------------------------------------------------

qint32 frmNewCustomer::storedRecords() const
{
    // Counted from the file on each call, so it never includes a reserved number as RecordCount
    // may.
    return CountRecords(CustomerFile::fileName(), CustomerRecord::Length);
}

// Loads record CurrentRecord into m_shown and from there into the boxes, replacing whatever was
// typed. Callers that must keep edits run SaveCustomer first.
void frmNewCustomer::ShowCustomer()
{
    ClearCustomerFields();
    ShowAccountPanel(true);

    CustomerRecord& buffer = program().CustRec;
    if (CurrentRecord >= 1 && CurrentRecord <= storedRecords()) {
        OpenCustomerFile();
        buffer = CustomerRecord::decode(program().files().get(program().FileNumber, CurrentRecord));
        program().files().closeAll();
    } else {
        // A reserved number has no record yet: show it blank.
        buffer = CustomerRecord{};
    }
    // The shared buffer is overwritten by other reads, such as those in IsDuplicateAccount. This
    // window therefore keeps its own copy, and it has to be set before ShowAccountType, which
    // builds the customer's name from it.
    m_shown = buffer;

    lbLType().setCaption(m_shown.AccountType.trimmed());
    ShowAccountType(m_shown.AccountType.trimmed());

    txtCustomer()(0).setText(m_shown.AccountNumber.trimmed());
    txtCustomer()(1).setText(m_shown.AccountName.trimmed());
    txtCustomer()(2).setText(m_shown.Address1.trimmed());
    txtCustomer()(3).setText(m_shown.Address2.trimmed());
    // Address3 goes into both the city list and the international box, and Address4 below into
    // both the postal box and its counterpart. Whichever layout is visible then shows the stored
    // text.
    cboCity().setText(m_shown.Address3.trimmed());
    txtAdd3().setText(m_shown.Address3.trimmed());
    cboStates().setText(m_shown.State.trimmed());
    followStateList();
    txtCustomer()(5).setText(m_shown.Address4.trimmed());
    txtAdd4().setText(m_shown.Address4.trimmed());
    txtCustomer()(6).setText(m_shown.Phone.trimmed());
    txtCustomer()(7).setText(m_shown.Email.trimmed());
    txtCustomer()(8).setText(m_shown.FirstName.trimmed());
    txtCustomer()(9).setText(m_shown.MiddleInitial.trimmed());
    txtCustomer()(10).setText(m_shown.LastName.trimmed());
    txtCustomer()(11).setText(m_shown.Cell.trimmed());
    cboTitle().setText(m_shown.Title.trimmed());

    // Kept beside the boxes, and written back from here by fillRecordFromBoxes.
    Spare1Value = m_shown.Spare1;
    LoadAuxData();

    // A record without an account number needs typing, so the cursor goes there; otherwise the
    // button that selects the account gets the focus, ready for Enter.
    if (txtCustomer()(0).Text().isEmpty())
        txtCustomer()(0).SetFocus();
    else
        cmdCustomer()(1).SetFocus();
    fraCustomer().setCaption(kAccountCaption + QString::number(CurrentRecord));
}

// The reverse of ShowCustomer: copies the boxes into r without checking them, which SaveCustomer
// has done by then. Box 1 and the personal name boxes are copied for both account types, so hidden
// text is saved too.
void frmNewCustomer::fillRecordFromBoxes(CustomerRecord& r)
{
    const auto text = [this](int i) { return txtCustomer()(i).Text(); };
    r.AccountNumber = text(0);
    r.AccountName = text(1);
    r.Address1 = text(2);
    r.Address2 = text(3);
    r.City = cboCity().Text();
    r.PostalCode = text(5);
    // Address3, State and Address4 change their meaning with the style. In USA style they are
    // city, state code and postal code; otherwise they are two free address lines, and the state
    // is stored empty.
    if (USAStyle) {
        r.Address3 = cboCity().Text();
        r.State = text(4);
        r.Address4 = text(5);
    } else {
        r.Address3 = txtAdd3().Text();
        r.State = QString();
        r.Address4 = txtAdd4().Text();
    }
    r.Phone = text(6);
    r.Cell = text(11);
    r.Email = text(7);
    r.Title = cboTitle().Text();
    r.FirstName = text(8);
    r.MiddleInitial = text(9);
    r.LastName = text(10);
    r.AccountType = lbLType().Caption();
    r.Spare1 = Spare1Value;
    // Carried over from the record last read, so that saving an edit does not lose it.
    r.Spare2 = m_shown.Spare2;
}

// Checks the boxes and writes them to record CurrentRecord. The result comes back in members:
// SaveOk tells whether the record was written, and m_left whether the user chose to leave the
// window instead. Each path that sets m_left also leaves SaveOk false, so a caller that stops on a
// false SaveOk needs no second test.
void frmNewCustomer::SaveCustomer()
{
    m_left = false;
    Host& h = host();
    TextBox& account = txtCustomer()(0);
    TextBox& phone = txtCustomer()(6);

    if (isBlank(account.Text())) {
        // With neither account number nor telephone there is nothing to identify the customer by,
        // so the choice is to leave or to go on typing. With a telephone, that number becomes the
        // account number.
        if (isBlank(phone.Text())) {
            h.message(QStringLiteral("The Telephone Number cannot be blank"),
                      QStringLiteral("No number"));
            SaveOk = false;
            const MsgAnswer answer =
                h.message(QStringLiteral("Would you like to exit\r\nwithout creating a Customer?"),
                          QStringLiteral("No Customer"), MsgButtons::YesNo, MsgIcon::Question);
            if (answer == MsgAnswer::Yes) {
                m_left = true;
                Unload();
                program().frmStartup().Show();
            } else {
                phone.SetFocus();
            }
            return;
        }
        account.setText(phone.Text().trimmed());
        h.message(QStringLiteral("Telephone Number will be used as Acct No."),
                  QStringLiteral("Account not Entered"));
    }
    // The number names the customer's ledger and folders: judged whole, however it came in.
    if (!isSafeFileName(account.Text())) {
        // The test comes after the telephone may have been taken over as the account number, so a
        // number filled in that way is judged as well.
        h.message(unsafeFileNameMessage(QStringLiteral("account number")), programTitle(),
                  MsgButtons::OK, MsgIcon::Exclamation);
        SaveOk = false;
        account.SetFocus();
        return;
    }

    SaveOk = true;
    // showEmptyFileState turns Delete off; from here on there is about to be a customer to delete.
    mnuDelete().setEnabled(true);

    const bool business = lbLType().Caption() == kBusiness;
    TextBox& name = txtCustomer()(1);
    if (business && isBlank(name.Text())) {
        // The name parts of the account last read or written (blank after Add New), kept
        // by this window rather than taken from the shared buffer.
        name.setText(BuildPersonName(m_shown.Title, m_shown.FirstName, m_shown.MiddleInitial,
                                     m_shown.LastName));
    }
    if (business) {
        if (isBlank(name.Text())) {
            h.message(QStringLiteral("The Account Name Cannot be Blank"), programTitle());
            SaveOk = false;
            name.SetFocus();
            return;
        }
    } else if (isBlank(txtCustomer()(8).Text()) || isBlank(txtCustomer()(10).Text())) {
        h.message(QStringLiteral("Enter Account 1st and Last Name"), programTitle());
        // Individuals need a first and a last name, title and initial being optional. Answering No
        // puts the cursor in the first name.
        const MsgAnswer answer = h.message(
            QStringLiteral("Would you like to exit\r\nwithout creating a customer Record?"),
            QStringLiteral("No Customer Record"), MsgButtons::YesNo, MsgIcon::Question);
        SaveOk = false;
        if (answer == MsgAnswer::Yes) {
            m_left = true;
            Hide();
            program().frmStartup().Show();
        } else {
            txtCustomer()(8).SetFocus();
        }
        return;
    }

    CustomerRecord& buffer = program().CustRec;
    OpenCustomerFile();
    fillRecordFromBoxes(buffer);
    // Replaces the record in place, or extends the file when CurrentRecord is a reserved number
    // just past its end.
    program().files().put(program().FileNumber, CurrentRecord, buffer.encode());
    program().files().closeAll();
    // From here on the written values are what CurrentCustomer, the dial picture and the next save
    // start from.
    m_shown = buffer;

    AddCityToList(buffer.Address3.trimmed());
    // Needed for the first customer after an empty file: CurrentRecord is 1 and RecordCount 0, so
    // the count becomes 1.
    if (CurrentRecord > RecordCount)
        RecordCount = CurrentRecord;
    // The reserved number now has a real record, so there is nothing left to cancel and the next
    // Add New takes a fresh number.
    if (m_reservedRecord != 0 && CurrentRecord == m_reservedRecord) {
        m_reservedRecord = 0;
        cmdCustomer()(13).setVisible(false);
    }
}

// ---- New accounts and navigation ------------------------------------------------------

void frmNewCustomer::mnuAdd_Click()
{
    StartNewCustomer(QString());
}

// Saves the account on screen, then reserves the next record number and clears the boxes for a new
// customer. With 12 customers, RecordCount and CurrentRecord become 13, and record 13 reaches the
// file only when SaveCustomer succeeds. If the account box is blank, nothing is saved or reserved
// and the boxes stay as they are for the user to fill.
void frmNewCustomer::StartNewCustomer(const QString& telephone)
{
    if (!isBlank(txtCustomer()(0).Text())) {
        SaveCustomer();
        // The window may be unloaded by now, so its controls must not be touched any more, not
        // even by the call at the end.
        if (m_left)
            return;
        if (SaveOk) {
            if (RecordCount >= MaxRecords) {
                host().message(QStringLiteral("The customer file already holds %1 customers, the "
                                              "most it can hold.")
                                   .arg(MaxRecords),
                               programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
            } else {
                // A number already reserved by an earlier Add New is taken again, so that
                // no record number is skipped and left as a gap in the file.
                if (m_reservedRecord == 0)
                    m_reservedRecord = ++RecordCount;
                // Set only after the save above, which still had to write to the previous record.
                CurrentRecord = m_reservedRecord;
                CustomerRecord blank;
                blank.AccountType = kBusiness;
                program().CustRec = blank;
                // SaveCustomer falls back on the name parts in m_shown; blanking them keeps the
                // previous customer's name out of the new record.
                m_shown = blank;
                Spare1Value = 0;
                ClearCustomerFields();
                ResetEntryFields();
                // Must follow ResetEntryFields, which empties the telephone box along with the
                // others.
                txtCustomer()(6).setText(telephone);
                fraCustomer().setCaption(kAccountCaption + QString::number(CurrentRecord));
                cmdCustomer()(13).setVisible(true);
            }
        }
    }
    ShowAccountPanel(true);
}

// Gives back the number that StartNewCustomer reserved and returns to the last customer: from 13
// the count drops to 12 and record 12 is shown. Nothing is removed from the file, because a
// reserved number has no record there.
void frmNewCustomer::cancelAddNew()
{
    cmdCustomer()(13).setVisible(false);
    m_reservedRecord = 0;
    if (RecordCount != 0) {
        --RecordCount;
        CurrentRecord = RecordCount;
        ShowCustomer();
    }
}

void frmNewCustomer::cmdNav_Click(int Index)
{
    // Saved first because ShowCustomer replaces the contents of the boxes. If a check fails, the
    // window stays on the record with the typed text intact.
    SaveCustomer();
    if (!SaveOk)
        return;
    // Read after the save, which may have raised RecordCount.
    const qint32 count = RecordCount;
    // Below four records count / 4 is 0, which is no record number, so the three quarter buttons
    // do nothing.
    const bool quarters = count >= 4;
    switch (Index) {
    case 0: CurrentRecord = 1; break;
    case 1:
        if (CurrentRecord > 1)
            --CurrentRecord;
        break;
    // Next wraps round from the last customer to the first, while Previous above stops at record
    // 1.
    case 2: CurrentRecord = CurrentRecord == count ? 1 : CurrentRecord + 1; break;
    case 3: CurrentRecord = count; break;
    case 4:
        if (!quarters)
            return;
        CurrentRecord = count / 2;
        break;
    case 5:
        if (!quarters)
            return;
        CurrentRecord = count / 4;
        break;
    case 6:
        if (!quarters)
            return;
        // Divides before multiplying: with 10 customers the quarter is 10 / 4 = 2 and this gives
        // 6, while the middle button gives 5.
        CurrentRecord = (count / 4) * 3;
        break;
    case 7: CurrentRecord = std::max(1, CurrentRecord - 10); break;
    // Stops at the last record: of 25 customers, 12 moves to 22 and 17 moves to 25.
    case 8: CurrentRecord = CurrentRecord + 10 < count ? CurrentRecord + 10 : count; break;
    default: return;
    }
    ShowCustomer();
}

// ---- Checks while typing --------------------------------------------------------------

bool frmNewCustomer::IsDuplicateAccount(const QString& accountNumber)
{
    const QString wanted = accountNumber.trimmed();
    // A reserved number counts in RecordCount but has no record to read.
    const qint32 records = std::min(RecordCount, storedRecords());
    FileTable& files = program().files();
    // The shared buffer is left holding the last record read here, not the one on screen; m_shown
    // is unaffected.
    CustomerRecord& buffer = program().CustRec;
    OpenCustomerFile();
    const int number = program().FileNumber;
    bool found = false;
    for (qint32 r = 1; r <= records && !found; ++r) {
        // The customer being edited would otherwise match its own stored number.
        if (r == CurrentRecord)
            continue;
        CustomerRecord::decode(files.get(number, r), buffer);
        found = buffer.AccountNumber.trimmed() == wanted;
    }
    files.closeAll();
    return found;
}

void frmNewCustomer::deferLostFocus(int index)
{
    // A question asked inside the focus change would swallow the click that caused it.
    const qint32 record = CurrentRecord;
    // Record and text are remembered as they were when the focus left. If either has changed by
    // the time the timer fires, for instance because the same click moved to another customer, the
    // check no longer applies and is dropped.
    const QString text = txtCustomer()(index).Text();
    // A delay of 0 runs the check once the event loop is reached again. Passing this as the
    // context cancels it if the window object is destroyed first, and isLoaded covers a window
    // that was merely unloaded.
    QTimer::singleShot(0, this, [this, index, record, text] {
        if (!isLoaded() || CurrentRecord != record || txtCustomer()(index).Text() != text)
            return;
        txtCustomer_LostFocus(index);
    });
}

void frmNewCustomer::txtCustomer_LostFocus(int Index)
{
    if (Index == 0) {
        TextBox& account = txtCustomer()(0);
        if (isBlank(account.Text()) || !IsDuplicateAccount(account.Text()))
            return;
        const MsgAnswer answer = host().message(
            QStringLiteral("The Account Number is a duplicate\r\nClick Yes to Replace it\r\n"
                           "Enter a different Number"),
            QStringLiteral("Duplicate Account Number"), MsgButtons::YesNo, MsgIcon::Question);
        // Yes empties the box for another number. With No the duplicate stays, so two customers
        // may share a number, which mnuDelete_Click allows for when it decides about the ledger.
        if (answer == MsgAnswer::Yes) {
            account.setText(QString());
            account.SetFocus();
        }
    } else if (Index == 1) {
        // This is only a notice: the name stays and the focus is not pulled back, so that a new
        // entry can still be cancelled.
        if (txtCustomer()(1).Text().trimmed().size() < 2) {
            OrvaneMasterModule::ShowMessage(
                QStringLiteral("The Name Field Must be at least 2 Characters\r\nThis is okay if "
                               "Cancelling a New Entry\r\nClick Cancel AddNew Again"),
                QStringLiteral("No Name Entered"));
        }
    }
}

// Passes each key through the filters, which return the character to use. The result goes back
// through KeyAscii, where 0 means that there is no key left to handle.
void frmNewCustomer::txtCustomer_KeyPress(int Index, int& KeyAscii)
{
    TextBox& box = txtCustomer()(Index);
    KeyAscii = VerifyDataRoutines::QuoteKeyFilter(KeyAscii, box);
    // Account number and telephone get the stricter second filter, and only if the first one has
    // let the key through.
    if (KeyAscii != 0 && (Index == 0 || Index == 6))
        KeyAscii = VerifyDataRoutines::PunctuationKeyFilter(KeyAscii, box);
}

// ---- Delete ---------------------------------------------------------------------------

void frmNewCustomer::mnuDelete_Click()
{
    if (host().message(QStringLiteral("Delete this Customer"), programTitle(), MsgButtons::YesNo,
                       MsgIcon::Question)
        != MsgAnswer::Yes) {
        txtCustomer()(0).SetFocus();
        return;
    }
    if (RecordCount == 0)
        return;

    const qint32 deleted = CurrentRecord;
    CustomerFile::DeletedCustomer removed;
    // DeleteRecord comes before any change to the counts. If it throws, the window still shows the
    // same record with the same numbers.
    try {
        removed = CustomerFile::DeleteRecord(deleted, RecordCount);
    } catch (const RuntimeError& error) {
        host().message(QStringLiteral("The customer could not be deleted:\r\n")
                           + error.description(),
                       programTitle(), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }

    // The ledger goes with the account unless another customer still uses the number.
    const QString account = decodeCp1252(removed.accountNumber);
    if (!account.isEmpty() && !removed.numberShared && isSafeFileName(account))
        DeleteFileAndBackup(QStringLiteral("/OIActiveAccounts/") + account + QStringLiteral(".txt"));

    // Later records move down by one when a record goes. With 13 reserved, deleting record 5 makes
    // the reserved number 12, while deleting 13 itself ends the reservation.
    if (m_reservedRecord != 0) {
        if (m_reservedRecord == deleted) {
            m_reservedRecord = 0;
            cmdCustomer()(13).setVisible(false);
        } else if (m_reservedRecord > deleted) {
            --m_reservedRecord;
        }
    }
    // After deleting record 8 of 8, CurrentRecord falls back to 7; otherwise it stays and now
    // names the customer that followed.
    RecordCount = std::max(0, RecordCount - 1);
    if (CurrentRecord > RecordCount)
        CurrentRecord = RecordCount;

    LoadAccountList();
    // Asks the file and not RecordCount, which can still be 1 for a reserved number after the only
    // stored customer is gone.
    if (storedRecords() == 0) {
        LockCustomerMenu();
        // LockCustomerMenu has just turned the menu off, but the user needs it to create the next
        // customer.
        mnuCust().setEnabled(true);
        showEmptyFileState();
        return;
    }
    ShowCustomer();
    txtCustomer()(0).SetFocus();
}

// Prepares the window for the first customer, proposing the company's own city, state, postal code
// and telephone prefix. A company number 205-555-0100 gives "205-555-", its first seven characters
// and a dash.
void frmNewCustomer::showEmptyFileState()
{
    const Program& prog = program();
    RecordCount = 0;
    // The first successful save then writes record 1 and raises RecordCount from 0 to 1.
    CurrentRecord = 1;
    m_shown = CustomerRecord{};
    Spare1Value = 0;
    ClearCustomerFields();
    ShowAccountPanel(true);
    ShowAccountType(kIndividual);
    // ClearCustomerFields covers neither the cell nor the title, so both are emptied here.
    txtCustomer()(11).setText(QString());
    cboTitle().setText(QString());
    cboCity().setText(prog.CompanyAddress3);
    txtCustomer()(5).setText(prog.CompanyZip);
    cboStates().setText(prog.CompanyAddress4);
    followStateList();
    // Without a business telephone there is no prefix: a lone "-" would pass as a number.
    if (!isBlank(prog.CompanyPhone))
        txtCustomer()(6).setText(prog.CompanyPhone.left(7) + QLatin1Char('-'));
    fraCustomer().setCaption(QStringLiteral("Account Information"));
    txtCustomer()(0).SetFocus();
    host().message(QStringLiteral("Your Customer File is Empty\r\nCreate your First Customer Now"),
                   QStringLiteral("Create Customers"));
    // Nothing can be deleted yet; SaveCustomer turns the item on again.
    mnuDelete().setEnabled(false);
}

// ---- Leaving the window ---------------------------------------------------------------

void frmNewCustomer::cmdCustomer_Click(int Index)
{
    if (Index == 13)
        cancelAddNew();
    else if (Index == 0 || Index == 1)
        handOff(Index);
}

// Leaves for the invoice window (index 1) or the main menu (index 0), saving first and staying if
// the save fails.
void frmNewCustomer::handOff(int index)
{
    program().files().closeAll();
    // Runs before SaveCustomer, which writes to whatever record is current by then.
    if (newAccountPending())
        cancelAddNew();
    SaveCustomer();
    if (!SaveOk)
        return;
    if (index == 1) {
        // The invoice is filled while this window's boxes still exist; Unload below must not come
        // any earlier.
        const auto text = [this](int i) { return txtCustomer()(i).Text(); };
        frmInvoice& invoice = program().frmInvoice();
        if (lbLType().Caption() == kIndividual) {
            invoice.Customer = cboTitle().Text() + QLatin1Char(' ') + text(8) + QLatin1Char(' ')
                               + text(9) + QLatin1Char(' ') + text(10);
        } else {
            invoice.Customer = text(1);
        }
        invoice.Street = text(2);
        invoice.Address2 = text(3);
        // The same split as in fillRecordFromBoxes, so the invoice gets the address lines in the
        // form in which they were just saved.
        if (USAStyle) {
            invoice.Address3 = cboCity().Text();
            invoice.State = text(4);
            invoice.Address4 = text(5);
        } else {
            invoice.Address3 = txtAdd3().Text();
            invoice.Address4 = txtAdd4().Text();
            invoice.State = QString();
        }
        invoice.Tel = text(6);
        invoice.AcctNo = text(0);
    }
    Unload();
    if (index == 1)
        program().frmInvoice().Show();
    else
        program().frmStartup().Show();
}

void frmNewCustomer::Image1_Click(int Index)
{
    if (Index != 1)
        return;
    // The numbers come from the record last read or saved, so one typed but not yet saved is not
    // dialled.
    const QString phone = m_shown.Phone.trimmed();
    const QString cell = m_shown.Cell.trimmed();
    frmDialer& dialer = program().frmDialer();
    dialer.lblName().setCaption(CurrentCustomer);
    if (!phone.isEmpty() && !cell.isEmpty()) {
        const MsgAnswer answer =
            host().message(QStringLiteral("Click YES to dial Phone,\r\nClick NO to dial Cell"),
                           QStringLiteral("Select Phone or Cell"), MsgButtons::YesNo,
                           MsgIcon::Question);
        // Any answer other than Yes takes the cell number. The question is asked only when both
        // numbers exist; with one there is nothing to choose.
        dialer.lblNumber().setCaption(answer == MsgAnswer::Yes ? phone : cell);
    } else if (!phone.isEmpty()) {
        dialer.lblNumber().setCaption(phone);
    } else if (!cell.isEmpty()) {
        dialer.lblNumber().setCaption(cell);
    }
    dialer.Show(ShowMode::Modal);
}

} // namespace orvane
