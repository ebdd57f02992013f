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
#include "shell/DataContext.h"
#include "customers/CustomerRecord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <vector>

namespace orvane {

using CommonDiskRoutines::CountRecords;
using CommonDiskRoutines::FileExists;

namespace {

const QString kBusiness = QStringLiteral("Business");
// These two captions swap on the same menu item, according to whether the next click opens or
// closes the list.
const QString kViewList = QStringLiteral("View Customer List");
const QString kCloseList = QStringLiteral("Close Customer List");
// Lies outside the search options 0 to 8, so it can never be mistaken for a chosen field.
// SearchCustomers takes its full-list route on this value.
constexpr int kListAllField = 10;
constexpr int kSearchOptions = 9;
constexpr int kKeyBackspace = 8;
// A key code as KeyDown reports it. As a character code, 46 would be a full stop, so it must not
// be tested in a KeyPress handler.
constexpr int kKeyDelete = 46;
constexpr int kKeyEnter = 13;

// The position of a caption is the field number that searchedField switches on. Reordering one
// without the other would make an option search the wrong field.
const char* const kSearchCaptions[kSearchOptions] = {
    "by Business Name",        "by Address #1",          "by Address #2",
    "by City or (Addr #3)",    "by State",               "by Zip Code (or Addr #4)",
    "by Telephone Number",     "by Last Name",           "by Account Number",
};

// The field that search option i looks in.
const QString& searchedField(const CustomerRecord& r, int field)
{
    // Returns a reference into the record, valid only as long as the record is. Option 8, like any
    // number without a case, gives the account number.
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
    auto* layout = new QVBoxLayout(c().fraSearch);
    layout->addWidget(instruction(c().fraSearch, "Click the Button to Select a Search Criteria"));
    // The options in a container of their own, so that they form one group.
    auto* options = new QWidget(c().fraSearch);
    auto* optionGrid = new QGridLayout(options);
    optionGrid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kSearchOptions; ++i) {
        auto* option = new OptionButton(options, {}, QString::fromLatin1(kSearchCaptions[i]));
        c().optSearch.add(i, option);
        // Five options fill the left column and four the right: option 7 goes to row 7 % 5 = 2,
        // column 7 / 5 = 1.
        optionGrid->addWidget(option, i % 5, i / 5);
    }
    // The Click handlers are attached later, in wireLookupEvents. This matters because
    // optSearch_Click writes to the criteria box, which is not made yet.
    c().optSearch(8).setValue(true);
    layout->addWidget(options);

    auto* enter = instruction(c().fraSearch, "Enter Search Data");
    layout->addWidget(enter);
    c().txtSearchfor = new TextBox(c().fraSearch, QStringLiteral("txtSearchfor"));
    enter->setBuddy(c().txtSearchfor);
    layout->addWidget(c().txtSearchfor);
    layout->addWidget(instruction(c().fraSearch, "Click Search"));

    auto* buttons = new QHBoxLayout;
    c().cmdStartSearch = new CommandButton(c().fraSearch, QStringLiteral("cmdStartSearch"),
                                         QStringLiteral("Search"));
    c().cmdStartSearch->setDefault(true);
    c().cmdClearSearch = new CommandButton(c().fraSearch, QStringLiteral("cmdClearSearch"),
                                         QStringLiteral("Clear"));
    c().cmdHideSearch = new CommandButton(c().fraSearch, QStringLiteral("cmdHideSearch"),
                                        QStringLiteral("Hide"));
    buttons->addWidget(c().cmdStartSearch);
    buttons->addWidget(c().cmdClearSearch);
    buttons->addWidget(c().cmdHideSearch);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
}

void frmNewCustomer::buildResultsPanel()
{
    // The frame must already have a vertical layout, and the grid must exist, before this runs.
    // The cast is not checked at run time.
    auto* layout = static_cast<QVBoxLayout*>(c().fraCustomersFound->layout());
    c().fgCustomersFound->setColAlignment(2, flexAlignLeftCenter);
    auto* row = new QHBoxLayout;
    auto* steps = new QVBoxLayout;
    steps->addWidget(instruction(c().fraCustomersFound, "Left Click to Select a Customer"));
    steps->addWidget(instruction(c().fraCustomersFound, "Click  Load Customer"));
    steps->addWidget(instruction(c().fraCustomersFound, "Click Hide to Try Again"));
    row->addLayout(steps, 1);
    c().cmdRetry = new CommandButton(c().fraCustomersFound, QStringLiteral("cmdRetry"),
                                   QStringLiteral("Hide"));
    row->addWidget(c().cmdRetry, 0, Qt::AlignBottom);
    layout->addLayout(row);
}

// Call this after the panels are built, since it reaches straight into their controls.
void frmNewCustomer::wireLookupEvents()
{
    for (const auto& [index, button] : c().Command1) {
        const int i = index;
        button->Click = [this, i] { Command1_Click(i); };
    }
    c().cboAccounts->KeyDown = [this](int& KeyCode, int Shift) { cboAccounts_KeyDown(KeyCode, Shift); };
    c().cboAccounts->Change = [this] { cboAccounts_Change(); };
    c().cboAccounts->Click = [this] { cboAccounts_Click(); };
    c().cboAccounts->LostFocus = [this] { cboAccounts_LostFocus(); };
    for (const auto& [index, option] : c().optSearch) {
        const int i = index;
        option->Click = [this, i] { optSearch_Click(i); };
    }
    // Enter in the criteria box runs the panel's default button.
    c().txtSearchfor->KeyPress = [this](int& KeyAscii) {
        // The key code is passed by reference, so setting it to zero tells the control that the
        // Enter has been used up.
        if (KeyAscii == kKeyEnter) {
            KeyAscii = 0;
            cmdStartSearch_Click();
        }
    };
    c().cmdStartSearch->Click = [this] { cmdStartSearch_Click(); };
    c().cmdClearSearch->Click = [this] { cmdClearSearch_Click(); };
    c().cmdHideSearch->Click = [this] { cmdHideSearch_Click(); };
    c().cmdRetry->Click = [this] { cmdRetry_Click(); };
    c().fgCustomersFound->MouseUp = [this](int, int, double, double) { fgCustomersFound_MouseUp(); };
    c().menus.print->Click = [this] { mnuPrint_Click(); };
    c().menus.select->Click = [this] { mnuSelect_Click(); };
}

// ---- The commands of the account panel ----------------------------------------------------

void frmNewCustomer::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        // The customer on screen is saved before the search can replace it. SaveCustomer reports
        // through SaveOk, and if that is false the search panel stays closed and the entries
        // remain in view.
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
            // The button toggles the list. Each time it opens, the text is emptied so that typing
            // starts from nothing.
            list.SetFocus();
            list.setText(QString());
        }
        break;
    }
    case 2:
        // Hiding the results first also clears resultsBehind, so mnuPrint_Click goes to its
        // listing branch. This button therefore builds the list afresh, while the menu item can
        // also close it.
        setResultsPanelVisible(false);
        mnuPrint_Click();
        break;
    default: break;
    }
}

void frmNewCustomer::setNameListVisible(bool shown)
{
    cboAccounts().setVisible(shown);
    c().lblNameList->setVisible(shown);
    // Hiding applies the type layout again, which brings the name boxes back.
    ShowAccountType(lbLType().Caption());
}

// ---- The name list ------------------------------------------------------------------------

void frmNewCustomer::cboAccounts_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    // Without this flag a deletion would be undone at once: removing the suggested end of "Smith"
    // leaves "Smi", which would be completed to "Smith" again.
    if (KeyCode == kKeyDelete || KeyCode == kKeyBackspace)
        SkipNameAutoComplete = true;
}

void frmNewCustomer::cboAccounts_Change()
{
    // The flag covers a single change. It is reset here so that the next typed character is
    // completed as usual.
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
    // An entry no longer than the typed text has nothing to add.
    if (entry.size() <= typed.size())
        return;
    // The completion changes the text once more; that change is not completed again.
    SkipNameAutoComplete = true;
    // With "Smi" typed and "Smith" found, rest is 5 - 3 = 2. The text becomes "Smi" plus "th",
    // keeping the typed part as it was typed, and the selection starts at 3 with length 2, so the
    // next key replaces the suggestion.
    const int rest = int(entry.size() - typed.size());
    list.setText(typed + entry.right(rest));
    // Also covers the case where setting the text raised no Change event. A flag left set would
    // swallow the user's next keystroke.
    SkipNameAutoComplete = false;
    // The selection is set after the text, because replacing the text would lose it.
    list.setSelStart(int(typed.size()));
    list.setSelLength(rest);
}

void frmNewCustomer::showNameListEntry(int index)
{
    // The list is hidden before the customer is shown. From then on cboAccounts_LostFocus stops at
    // its visibility test and does not show the same entry a second time.
    setNameListVisible(false);
    // Each entry carries its record number as item data, so the list may be sorted without losing
    // the link to the file.
    CurrentRecord = cboAccounts().ItemData(index);
    ShowCustomer();
}

void frmNewCustomer::cboAccounts_Click()
{
    const int index = cboAccounts().ListIndex();
    if (index >= 0)
        showNameListEntry(index);
}

// Accepts a name that was typed or completed but never clicked. Text that matches no entry changes
// nothing and leaves the list open.
void frmNewCustomer::cboAccounts_LostFocus()
{
    ComboBox& list = cboAccounts();
    if (!list.Visible())
        return;
    const QString wanted = list.Text().trimmed().toUpper();
    if (wanted.isEmpty())
        return;
    // Both sides are compared trimmed and in upper case, so " smith" finds "Smith". If several
    // customers share a name, the first in the list is taken.
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i).trimmed().toUpper() != wanted)
            continue;
        // Selecting the index that is already current would raise no Click, so that case shows the
        // entry directly.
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
    // This also clears resultsBehind, so results from an earlier search no longer count as open.
    setResultsPanelVisible(false);
    txtSearchfor().SetFocus();
}

void frmNewCustomer::optSearch_Click(int Index)
{
    (void)Index;
    // Text typed for one field is dropped when another field is chosen, and the cursor returns to
    // the criteria box.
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
    // The control's index is the field number itself, ready for searchedField. If no option is
    // set, the search falls back to the account number.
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
    // SearchCustomers puts only the record's side into upper case, so the criteria must arrive in
    // upper case already or nothing with letters would match.
    const QString criteria = txtSearchfor().Text().trimmed().toUpper();
    int count = 0;
    // resultsBehind can be set only after this call, because showing or hiding the results inside
    // it clears the flag.
    SearchCustomers(chosenSearchField(), criteria, false, count);
    if (count == 0)
        ShowAccountPanel(true);
    // One match is shown at once; its results stay open behind the account panel, so the
    // next "View Customer List" closes them rather than listing every customer.
    c().resultsBehind = count == 1;
    fraSearch().setVisible(false);
}

// Fills the grid and leaves in count the number of the last filled row. Row 0 holds the headings,
// so a count of 0 on entry puts the first customer in row 1. A search then reports no match, opens
// a single match or shows the grid; a full listing only fills it.
void frmNewCustomer::SearchCustomers(int fieldIndex, const QString& criteria, bool listAll,
                                     int& count)
{
    FlexGrid& grid = fgCustomersFound();
    const qint32 records = CustomerFile::StoredRecords();
    // Drawing is off while rows are added, and each way out below must turn it on again, or the
    // grid would stay frozen.
    grid.setRedraw(false);
    try {
        if (fieldIndex == kListAllField) {
            // Every customer is a row: only the fields the rows show are read, straight into
            // the grid.
            grid.setRows(count + 1 + records);
            CustomerFile::ForEachListedRecord(records, [&](qint32 r, const CustomerRecord& customer) {
                AddFoundCustomer(++count, r, customer);
                return true;
            });
            // Cuts off rows that were reserved but not used. With 250 stored records the grid
            // starts at 251 rows; if 240 of them are listed, it shrinks to 241.
            grid.setRows(count + 1);
        } else {
            // Matches are copied aside first because their number is not known until the whole
            // file has been read. The grid can then be sized once.
            std::vector<std::pair<qint32, CustomerRecord>> taken;
            // The criteria may stand anywhere in the field: "SMI" finds both "Smith" and
            // "Blacksmith".
            CustomerFile::ForEachRecord(records, [&](qint32 r, const CustomerRecord& customer) {
                if (!listAll && searchedField(customer, fieldIndex).trimmed().toUpper().contains(criteria))
                    taken.emplace_back(r, customer);
                return true;
            });
            // The grid holds this search's rows only, also when it found none.
            grid.setRows(count + 1 + int(taken.size()));
            for (const auto& [record, customer] : taken)
                AddFoundCustomer(++count, record, customer);
        }
    } catch (...) {
        // A failed read must not leave the grid frozen. The error itself goes on to the caller.
        grid.setRedraw(true);
        throw;
    }
    grid.setRedraw(true);

    // A full listing stops here, so a file with just one customer still shows as a list instead of
    // opening that customer.
    if (listAll)
        return;
    if (count == 0) {
        host().message(QStringLiteral("No Customer Record meets this Criteria"),
                       QStringLiteral("Customer not Found"));
    } else if (count == 1) {
        // With a single match, row 1 is the only data row, and its third column holds the record
        // number.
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
    // SearchCustomers has already made room, so this grows the grid only for a caller that has
    // not.
    if (grid.Rows() < row + 1)
        grid.setRows(row + 1);
    // Any type other than "Business" is treated as a person, with the name built from its parts.
    const QString name =
        customer.AccountType.trimmed() == kBusiness
            ? customer.AccountName.trimmed()
            : KeyFilters::BuildPersonName(customer.Title, customer.FirstName,
                                                  customer.MiddleInitial, customer.LastName);
    grid.setTextMatrix(row, 0, name);
    grid.setTextMatrix(row, 1, customer.Phone.trimmed());
    // Kept as text, and read back as a number when a row is selected. This column is the only link
    // from a row to its record.
    grid.setTextMatrix(row, 2, QString::number(record));
}

// ---- The results panel and the customer list ------------------------------------------------

void frmNewCustomer::setResultsPanelVisible(bool shown)
{
    // Showing or hiding the panel openly ends the state in which results wait behind the account
    // panel. cmdStartSearch_Click sets that state again afterwards when it applies.
    c().resultsBehind = false;
    fraCustomersFound().setVisible(shown);
    if (shown)
        fraCustomersFound().raise();
}

void frmNewCustomer::mnuPrint_Click()
{
    // A single match leaves the panel hidden but still counted as open, so both conditions lead to
    // closing.
    if (fraCustomersFound().Visible() || c().resultsBehind) {
        mnuPrint().setCaption(kViewList);
        cmdRetry_Click();
        return;
    }
    // Tested before the caption changes, so the menu does not offer to close a list that was never
    // opened.
    if (!FileExists(CustomerFile::fileName())) {
        host().beep();
        return;
    }
    mnuPrint().setCaption(kCloseList);
    fraCustomersFound().setCaption(QStringLiteral("Complete Customer List"));
    setResultsPanelVisible(true);
    int count = 0;
    SearchCustomers(kListAllField, QString(), true, count);
}

void frmNewCustomer::fgCustomersFound_MouseUp()
{
    PopupMenu(mnupopup());
    mnuPrint().setCaption(kViewList);
}

void frmNewCustomer::mnuSelect_Click()
{
    FlexGrid& grid = fgCustomersFound();
    const int row = grid.Row();
    // Turns away the heading rows and a row number outside the grid, as when the grid holds no
    // customers.
    if (row < grid.FixedRows() || row >= grid.Rows())
        return;
    bool ok = false;
    // Text that is not a number leaves ok false. Record numbers start at 1, so if row 50 names
    // record 50 and the file now has 49, the click does nothing.
    const qint32 record = grid.TextMatrix(row, 2).toInt(&ok);
    // A row from before a delete may name a record the file no longer has.
    if (!ok || record < 1 || record > CustomerFile::StoredRecords())
        return;
    // ShowCustomer takes no argument, so the record to show must be set before the call.
    CurrentRecord = record;
    ShowCustomer();
    setResultsPanelVisible(false);
}

// Serves both the Hide button and the closing branch of mnuPrint_Click.
void frmNewCustomer::cmdRetry_Click()
{
    setResultsPanelVisible(false);
}

} // namespace orvane
