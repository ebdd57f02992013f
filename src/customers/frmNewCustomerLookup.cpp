// The customer window's lookup: the sorted name list with type-ahead, the search by one of
// nine fields, and the results grid that also serves as the full customer list.
#include "customers/frmNewCustomer.h"

#include "customers/CustomerFile.h"
#include "platform/files/FileTable.h"
#include "platform/host/Host.h"
#include "shell/AppIdentity.h"
#include "shell/CommonDiskRoutines.h"
#include "shell/KeyFilters.h"
#include "shell/Program.h"
#include "shell/VerifyDataRoutines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <vector>

namespace orvane {

using CommonDiskRoutines::CountRecords;
using CommonDiskRoutines::FileExists;

namespace {

const QString kBusiness = QStringLiteral("Business");
const QString kViewList = QStringLiteral("View Customer List");
const QString kCloseList = QStringLiteral("Close Customer List");
constexpr int kListAllField = 10;
constexpr int kSearchOptions = 9;
constexpr int kKeyBackspace = 8;
constexpr int kKeyDelete = 46;
constexpr int kKeyEnter = 13;

const char* const kSearchCaptions[kSearchOptions] = {
    "by Business Name",        "by Address #1",          "by Address #2",
    "by City or (Addr #3)",    "by State",               "by Zip Code (or Addr #4)",
    "by Telephone Number",     "by Last Name",           "by Account Number",
};

// The field that search option i looks in.
const QString& searchedField(const CustomerRecord& r, int field)
{
    switch (field) {
    case 0: return r.AccountName;
    case 1: return r.Address1;
    case 2: return r.Address2;
    case 3: return r.Address3;
    case 4: return r.State;
    case 5: return r.Address4;
    case 6: return r.Phone;
    case 7: return r.LastName;
    default: return r.AccountNumber;
    }
}

Label* instruction(QWidget* parent, const char* text)
{
    auto* label = new Label(parent, {}, QString::fromLatin1(text));
    label->setWordWrap(true);
    return label;
}

} // namespace

// ---- Building the panels ----------------------------------------------------------------

void frmNewCustomer::buildSearchPanel()
{
    auto* layout = new QVBoxLayout(m_fraSearch);
    layout->addWidget(instruction(m_fraSearch, "Click the Button to Select a Search Criteria"));
    // The options in a container of their own, so that they form one group.
    auto* options = new QWidget(m_fraSearch);
    auto* optionGrid = new QGridLayout(options);
    optionGrid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kSearchOptions; ++i) {
        auto* option = new OptionButton(options, {}, QString::fromLatin1(kSearchCaptions[i]));
        m_optSearch.add(i, option);
        optionGrid->addWidget(option, i % 5, i / 5);
    }
    m_optSearch(8).setValue(true);
    layout->addWidget(options);

    auto* enter = instruction(m_fraSearch, "Enter Search Data");
    layout->addWidget(enter);
    m_txtSearchfor = new TextBox(m_fraSearch, QStringLiteral("txtSearchfor"));
    enter->setBuddy(m_txtSearchfor);
    layout->addWidget(m_txtSearchfor);
    layout->addWidget(instruction(m_fraSearch, "Click Search"));

    auto* buttons = new QHBoxLayout;
    m_cmdStartSearch = new CommandButton(m_fraSearch, QStringLiteral("cmdStartSearch"),
                                         QStringLiteral("Search"));
    m_cmdStartSearch->setDefault(true);
    m_cmdClearSearch = new CommandButton(m_fraSearch, QStringLiteral("cmdClearSearch"),
                                         QStringLiteral("Clear"));
    m_cmdHideSearch = new CommandButton(m_fraSearch, QStringLiteral("cmdHideSearch"),
                                        QStringLiteral("Hide"));
    buttons->addWidget(m_cmdStartSearch);
    buttons->addWidget(m_cmdClearSearch);
    buttons->addWidget(m_cmdHideSearch);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
}

void frmNewCustomer::buildResultsPanel()
{
    auto* layout = static_cast<QVBoxLayout*>(m_fraCustomersFound->layout());
    m_fgCustomersFound->setColAlignment(2, flexAlignLeftCenter);
    auto* row = new QHBoxLayout;
    auto* steps = new QVBoxLayout;
    steps->addWidget(instruction(m_fraCustomersFound, "Left Click to Select a Customer"));
    steps->addWidget(instruction(m_fraCustomersFound, "Click  Load Customer"));
    steps->addWidget(instruction(m_fraCustomersFound, "Click Hide to Try Again"));
    row->addLayout(steps, 1);
    m_cmdRetry = new CommandButton(m_fraCustomersFound, QStringLiteral("cmdRetry"),
                                   QStringLiteral("Hide"));
    row->addWidget(m_cmdRetry, 0, Qt::AlignBottom);
    layout->addLayout(row);
}

void frmNewCustomer::wireLookupEvents()
{
    for (const auto& [index, button] : m_Command1) {
        const int i = index;
        button->Click = [this, i] { Command1_Click(i); };
    }
    m_cboAccounts->KeyDown = [this](int& KeyCode, int Shift) { cboAccounts_KeyDown(KeyCode, Shift); };
    m_cboAccounts->Change = [this] { cboAccounts_Change(); };
    m_cboAccounts->Click = [this] { cboAccounts_Click(); };
    m_cboAccounts->LostFocus = [this] { cboAccounts_LostFocus(); };
    for (const auto& [index, option] : m_optSearch) {
        const int i = index;
        option->Click = [this, i] { optSearch_Click(i); };
    }
    // Enter in the criteria box runs the panel's default button.
    m_txtSearchfor->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == kKeyEnter) {
            KeyAscii = 0;
            cmdStartSearch_Click();
        }
    };
    m_cmdStartSearch->Click = [this] { cmdStartSearch_Click(); };
    m_cmdClearSearch->Click = [this] { cmdClearSearch_Click(); };
    m_cmdHideSearch->Click = [this] { cmdHideSearch_Click(); };
    m_cmdRetry->Click = [this] { cmdRetry_Click(); };
    m_fgCustomersFound->MouseUp = [this](int, int, double, double) { fgCustomersFound_MouseUp(); };
    m_menus.print->Click = [this] { mnuPrint_Click(); };
    m_menus.select->Click = [this] { mnuSelect_Click(); };
}

// ---- The commands of the account panel ----------------------------------------------------

void frmNewCustomer::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        SaveCustomer();
        if (!SaveOk)
            return;
        ShowAccountType(lbLType().Caption());
        ShowSearchPanel();
        break;
    case 1: {
        setResultsPanelVisible(false);
        ComboBox& list = cboAccounts();
        // An empty list would only cover the name boxes.
        const bool show = !list.Visible() && list.ListCount() > 0;
        setNameListVisible(show);
        if (show) {
            list.SetFocus();
            list.setText(QString());
        }
        break;
    }
    case 2:
        setResultsPanelVisible(false);
        mnuPrint_Click();
        break;
    default: break;
    }
}

void frmNewCustomer::setNameListVisible(bool shown)
{
    cboAccounts().setVisible(shown);
    m_lblNameList->setVisible(shown);
    // Hiding applies the type layout again, which brings the name boxes back.
    ShowAccountType(lbLType().Caption());
}

// ---- The name list ------------------------------------------------------------------------

void frmNewCustomer::cboAccounts_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    if (KeyCode == kKeyDelete || KeyCode == kKeyBackspace)
        SkipNameAutoComplete = true;
}

void frmNewCustomer::cboAccounts_Change()
{
    if (SkipNameAutoComplete) {
        SkipNameAutoComplete = false;
        return;
    }
    ComboBox& list = cboAccounts();
    const QString typed = list.Text();
    // Nothing typed, nothing to complete (the text is emptied whenever the list is shown).
    if (typed.isEmpty())
        return;
    const int found = list.FindPrefix(typed);
    if (found < 0)
        return;
    const QString entry = list.List(found);
    if (entry.size() <= typed.size())
        return;
    // The completion changes the text once more; that change is not completed again.
    SkipNameAutoComplete = true;
    const int rest = int(entry.size() - typed.size());
    list.setText(typed + entry.right(rest));
    SkipNameAutoComplete = false;
    list.setSelStart(int(typed.size()));
    list.setSelLength(rest);
}

void frmNewCustomer::showNameListEntry(int index)
{
    setNameListVisible(false);
    CurrentRecord = cboAccounts().ItemData(index);
    ShowCustomer();
}

void frmNewCustomer::cboAccounts_Click()
{
    const int index = cboAccounts().ListIndex();
    if (index >= 0)
        showNameListEntry(index);
}

void frmNewCustomer::cboAccounts_LostFocus()
{
    ComboBox& list = cboAccounts();
    if (!list.Visible())
        return;
    const QString wanted = list.Text().trimmed().toUpper();
    if (wanted.isEmpty())
        return;
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i).trimmed().toUpper() != wanted)
            continue;
        if (list.ListIndex() != i)
            list.setListIndex(i);   // its Click shows the customer
        else
            showNameListEntry(i);
        return;
    }
}

// ---- The search panel ---------------------------------------------------------------------

void frmNewCustomer::ShowSearchPanel()
{
    fraSearch().setVisible(true);
    fraSearch().raise();
    setResultsPanelVisible(false);
    txtSearchfor().SetFocus();
}

void frmNewCustomer::optSearch_Click(int Index)
{
    (void)Index;
    cmdClearSearch_Click();
}

void frmNewCustomer::cmdClearSearch_Click()
{
    txtSearchfor().setText(QString());
    txtSearchfor().SetFocus();
}

void frmNewCustomer::cmdHideSearch_Click()
{
    ShowAccountPanel(true);
}

int frmNewCustomer::chosenSearchField()
{
    for (const auto& [index, option] : optSearch()) {
        if (option->Value())
            return index;
    }
    return 8;
}

void frmNewCustomer::cmdStartSearch_Click()
{
    // Blanks alone would match every customer.
    if (txtSearchfor().Text().trimmed().isEmpty()) {
        host().message(QStringLiteral("You must enter some criteria data for the Search"),
                       programTitle());
        return;
    }
    const QString criteria = txtSearchfor().Text().trimmed().toUpper();
    int count = 0;
    SearchCustomers(chosenSearchField(), criteria, false, count);
    if (count == 0)
        ShowAccountPanel(true);
    fraSearch().setVisible(false);
}

void frmNewCustomer::SearchCustomers(int fieldIndex, const QString& criteria, bool listAll,
                                     int& count)
{
    FlexGrid& grid = fgCustomersFound();
    const qint32 records = CountRecords(CustomerFile::fileName(), CustomerRecord::Length);
    FileTable& files = program().files();
    CustomerRecord& buffer = program().CustRec;
    QByteArray bytes;   // one record, reused
    VerifyDataRoutines::OpenCustomerFile();
    const int number = program().FileNumber;
    grid.setRedraw(false);
    try {
        if (fieldIndex == kListAllField) {
            // Every customer is a row: only the fields the rows show are read, straight into
            // the grid.
            grid.setRows(count + 1 + records);
            for (qint32 r = 1; r <= records; ++r) {
                files.get(number, r, bytes);
                CustomerRecord::decodeListFields(bytes, buffer);
                AddFoundCustomer(++count, r, buffer);
            }
        } else {
            std::vector<std::pair<qint32, CustomerRecord>> taken;
            for (qint32 r = 1; r <= records; ++r) {
                files.get(number, r, bytes);
                CustomerRecord::decode(bytes, buffer);
                if (!listAll && searchedField(buffer, fieldIndex).trimmed().toUpper().contains(criteria))
                    taken.emplace_back(r, buffer);
            }
            // The grid holds this search's rows only, also when it found none.
            grid.setRows(count + 1 + int(taken.size()));
            for (const auto& [record, customer] : taken)
                AddFoundCustomer(++count, record, customer);
        }
    } catch (...) {
        files.closeAll();
        grid.setRedraw(true);
        throw;
    }
    files.closeAll();
    grid.setRedraw(true);

    if (listAll)
        return;
    if (count == 0) {
        host().message(QStringLiteral("No Customer Record meets this Criteria"),
                       QStringLiteral("Customer not Found"));
    } else if (count == 1) {
        CurrentRecord = grid.TextMatrix(1, 2).toInt();
        setResultsPanelVisible(false);
        ShowCustomer();
    } else {
        setResultsPanelVisible(true);
    }
}

void frmNewCustomer::AddFoundCustomer(int row, qint32 record, const CustomerRecord& customer)
{
    FlexGrid& grid = fgCustomersFound();
    if (grid.Rows() < row + 1)
        grid.setRows(row + 1);
    const QString name =
        customer.AccountType.trimmed() == kBusiness
            ? customer.AccountName.trimmed()
            : VerifyDataRoutines::BuildPersonName(customer.Title, customer.FirstName,
                                                  customer.MiddleInitial, customer.LastName);
    grid.setTextMatrix(row, 0, name);
    grid.setTextMatrix(row, 1, customer.Phone.trimmed());
    grid.setTextMatrix(row, 2, QString::number(record));
}

// ---- The results panel and the customer list ------------------------------------------------

void frmNewCustomer::setResultsPanelVisible(bool shown)
{
    fraCustomersFound().setVisible(shown);
    if (shown)
        fraCustomersFound().raise();
    // The menu item says what it will do: close the panel while it shows, else list all.
    mnuPrint().setCaption(shown ? kCloseList : kViewList);
}

void frmNewCustomer::mnuPrint_Click()
{
    if (fraCustomersFound().Visible()) {
        cmdRetry_Click();
        return;
    }
    if (!FileExists(CustomerFile::fileName())) {
        host().beep();
        return;
    }
    fraCustomersFound().setCaption(QStringLiteral("Complete Customer List"));
    setResultsPanelVisible(true);
    int count = 0;
    SearchCustomers(kListAllField, QString(), true, count);
}

void frmNewCustomer::fgCustomersFound_MouseUp()
{
    PopupMenu(mnupopup());
}

void frmNewCustomer::mnuSelect_Click()
{
    FlexGrid& grid = fgCustomersFound();
    const int row = grid.Row();
    if (row < grid.FixedRows() || row >= grid.Rows())
        return;
    bool ok = false;
    const qint32 record = grid.TextMatrix(row, 2).toInt(&ok);
    // A row from before a delete may name a record the file no longer has.
    if (!ok || record < 1 || record > CountRecords(CustomerFile::fileName(), CustomerRecord::Length))
        return;
    CurrentRecord = record;
    ShowCustomer();
    setResultsPanelVisible(false);
}

void frmNewCustomer::cmdRetry_Click()
{
    setResultsPanelVisible(false);
}

} // namespace orvane
