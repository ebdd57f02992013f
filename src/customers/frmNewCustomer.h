#pragma once

#include "customers/CustomerRecord.h"
#include "platform/forms/FlexGrid.h"
#include "shell/ProgramWindow.h"

class QWidget;

namespace orvane {

// The customer window: finds, creates, edits and deletes the accounts of CustomerData.txt,
// one record at a time, and hands the chosen account to the invoice window.
class frmNewCustomer : public ProgramWindow {
    Q_OBJECT
public:
    frmNewCustomer(FormRegistry& registry, Host& host);
    ~frmNewCustomer() override;

    // ---- Public variables: kept while the window is unloaded ------------------------
    // The address layout of customers: true for the USA layout (city, state, zip).
    bool USAStyle = true;
    // The display name of the account shown: the business name, or the person's name.
    QString CurrentCustomer;

    // ---- Window state, also kept while unloaded -------------------------------------
    qint32 CurrentRecord = 1;   // the record shown, or the one the next save writes
    qint32 RecordCount = 0;     // records in the file, plus a reserved new account
    bool SaveOk = false;        // the last save passed its checks and was written
    qint16 Spare1Value = 0;     // Spare1 of the record shown, written back by the save
    bool SkipNameAutoComplete = false;   // the next change of the name list is not completed
    qint16 AuxEditIndex = 0;    // the data box open in the large editor

    // ---- Record maintenance ---------------------------------------------------------
    void ShowCustomer();
    void SaveCustomer();
    void StartNewCustomer(const QString& telephone);
    bool IsDuplicateAccount(const QString& accountNumber);
    void cmdNav_Click(int Index);
    void mnuAdd_Click();
    void mnuDelete_Click();
    void cmdCustomer_Click(int Index);
    void txtCustomer_LostFocus(int Index);
    void txtCustomer_KeyPress(int Index, int& KeyAscii);
    void cmdAcctType_Click();
    void Image1_Click(int Index);

    // ---- The window's parts ---------------------------------------------------------
    void ApplyAddressStyle();
    void ShowAccountType(const QString& accountType);
    void AddCityToList(const QString& city);
    void ClearCustomerFields();
    void ResetEntryFields();
    void LockCustomerMenu();
    void ShowSelectionCaption();
    void LoadTitleList();
    void LoadStatesList();
    void ShowAccountPanel(bool show);
    void LoadAccountList();

    // ---- Lookup: the name list, the search and the customer list ----------------------
    void Command1_Click(int Index);
    void cboAccounts_KeyDown(int& KeyCode, int Shift);
    void cboAccounts_Change();
    void cboAccounts_Click();
    void cboAccounts_LostFocus();
    void ShowSearchPanel();
    void optSearch_Click(int Index);
    void cmdClearSearch_Click();
    void cmdHideSearch_Click();
    void cmdStartSearch_Click();
    // Fills the results grid with the records whose field (0 to 8, the search options)
    // holds the criteria, or with every record for field 10 and listAll; count goes up by
    // the number of rows filled.
    void SearchCustomers(int fieldIndex, const QString& criteria, bool listAll, int& count);
    void AddFoundCustomer(int row, qint32 record, const CustomerRecord& customer);
    void mnuPrint_Click();
    void fgCustomersFound_MouseUp();
    void mnuSelect_Click();
    void cmdRetry_Click();

    // ---- Auxiliary data ---------------------------------------------------------------
    void LoadAuxHeadings();
    void LoadAuxData();
    void ClearAuxData();
    void mnuAux_Click();
    void ShowAuxAccountName();
    void cmdSaveAux_Click(int Index);
    void txtAux_DblClick(int Index);
    void txtHeading_DblClick(int Index);

    // True while a new account's record number is reserved and nothing is written yet.
    bool newAccountPending() { return cmdCustomer()(13).Visible(); }

    // ---- Controls -------------------------------------------------------------------
    Frame& fraCustomer() { return control(c().fraCustomer); }
    Frame& fraSearch() { return control(c().fraSearch); }
    Frame& fraCustomersFound() { return control(c().fraCustomersFound); }
    Frame& fraAux() { return control(c().fraAux); }
    Frame& fraUSAddress() { return control(c().fraUSAddress); }
    Frame& fraIntAddress() { return control(c().fraIntAddress); }
    ControlArray<TextBox>& txtCustomer() { return control(c().txtCustomer); }
    TextBox& txtAdd3() { return control(c().txtAdd3); }
    TextBox& txtAdd4() { return control(c().txtAdd4); }
    ComboBox& cboAccounts() { return control(c().cboAccounts); }
    ComboBox& cboTitle() { return control(c().cboTitle); }
    ComboBox& cboCity() { return control(c().cboCity); }
    ComboBox& cboStates() { return control(c().cboStates); }
    Label& lbLType() { return control(c().lbLType); }
    CommandButton& cmdAcctType() { return control(c().cmdAcctType); }
    ControlArray<ImageBox>& Image1() { return control(c().Image1); }
    ControlArray<CommandButton>& cmdNav() { return control(c().cmdNav); }
    ControlArray<CommandButton>& Command1() { return control(c().Command1); }
    ControlArray<CommandButton>& cmdCustomer() { return control(c().cmdCustomer); }
    FlexGrid& fgCustomersFound() { return control(c().fgCustomersFound); }
    ControlArray<OptionButton>& optSearch() { return control(c().optSearch); }
    TextBox& txtSearchfor() { return control(c().txtSearchfor); }
    CommandButton& cmdStartSearch() { return control(c().cmdStartSearch); }
    CommandButton& cmdClearSearch() { return control(c().cmdClearSearch); }
    CommandButton& cmdHideSearch() { return control(c().cmdHideSearch); }
    CommandButton& cmdRetry() { return control(c().cmdRetry); }
    ControlArray<TextBox>& txtHeading() { return control(c().txtHeading); }
    ControlArray<TextBox>& txtAux() { return control(c().txtAux); }
    Label& lblAccount() { return control(c().lblAccount); }
    CheckBox& ckSaveAux() { return control(c().ckSaveAux); }
    ControlArray<CommandButton>& cmdSaveAux() { return control(c().cmdSaveAux); }
    ControlArray<Label>& lblClear() { return control(c().lblClear); }
    Frame& fraBig() { return control(c().fraBig); }
    TextBox& txtBig() { return control(c().txtBig); }
    Label& lblEditing() { return control(c().lblEditing); }
    Menu& mnuCust() { return control(c().menus.cust); }
    Menu& mnuAdd() { return control(c().menus.add); }
    Menu& mnuDelete() { return control(c().menus.del); }
    Menu& mnuPrint() { return control(c().menus.print); }
    Menu& mnuAux() { return control(c().menus.aux); }
    Menu& mnupopup() { return control(c().menus.popup); }
    Menu& mnuSelect() { return control(c().menus.select); }

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    struct Menus {
        Menu* cust = nullptr;
        Menu* add = nullptr;
        Menu* del = nullptr;
        Menu* print = nullptr;
        Menu* aux = nullptr;
        Menu* popup = nullptr;
        Menu* select = nullptr;
    };

    QWidget* buildAccountPanel(QWidget* parent);
    void wireEvents();
    void cancelAddNew();
    void handOff(int index);
    void showEmptyFileState();
    // The start of the business telephone that a new customer's telephone box is given.
    QString telephonePrefix() const;
    void fillRecordFromBoxes(CustomerRecord& record);
    void setIndividualBoxesVisible(bool individual);
    void followStateList();
    void deferLostFocus(int index);
    void buildSearchPanel();
    void buildResultsPanel();
    void buildAuxPanel();
    void wireLookupEvents();
    void wireAuxEvents();
    void setNameListVisible(bool shown);
    void showNameListEntry(int index);
    void setResultsPanelVisible(bool shown);
    // The aux panel covers the others: while it shows they take neither focus nor shortcuts.
    void setAuxPanelVisible(bool shown);
    int chosenSearchField();
    // Records that exist in the file now (a reserved number has none).
    qint32 storedRecords() const;

    // The account shown, as last read or written by this window. The shared buffer CustRec
    // is also filled by every other reader of the file, so the name, the dialled numbers
    // and Spare2 come from here.
    CustomerRecord m_shown;
    // The reserved record number of a pending new account; 0 when none is pending.
    qint32 m_reservedRecord = 0;
    // Set when an exit answer of the save left the window: the command goes no further.
    bool m_left = false;

    struct Controls {
        Frame* fraCustomer = nullptr;
        Frame* fraSearch = nullptr;
        Frame* fraCustomersFound = nullptr;
        Frame* fraAux = nullptr;
        Frame* fraUSAddress = nullptr;
        Frame* fraIntAddress = nullptr;
        ControlArray<TextBox> txtCustomer{QStringLiteral("txtCustomer")};
        TextBox* txtAdd3 = nullptr;
        TextBox* txtAdd4 = nullptr;
        ComboBox* cboAccounts = nullptr;
        ComboBox* cboTitle = nullptr;
        ComboBox* cboCity = nullptr;
        ComboBox* cboStates = nullptr;
        Label* lbLType = nullptr;
        CommandButton* cmdAcctType = nullptr;
        ControlArray<ImageBox> Image1{QStringLiteral("Image1")};
        ControlArray<CommandButton> cmdNav{QStringLiteral("cmdNav")};
        ControlArray<CommandButton> Command1{QStringLiteral("Command1")};
        ControlArray<CommandButton> cmdCustomer{QStringLiteral("cmdCustomer")};
        FlexGrid* fgCustomersFound = nullptr;
        ControlArray<OptionButton> optSearch{QStringLiteral("optSearch")};
        TextBox* txtSearchfor = nullptr;
        CommandButton* cmdStartSearch = nullptr;
        CommandButton* cmdClearSearch = nullptr;
        CommandButton* cmdHideSearch = nullptr;
        CommandButton* cmdRetry = nullptr;
        ControlArray<TextBox> txtHeading{QStringLiteral("txtHeading")};
        ControlArray<TextBox> txtAux{QStringLiteral("txtAux")};
        Label* lblAccount = nullptr;
        CheckBox* ckSaveAux = nullptr;
        ControlArray<CommandButton> cmdSaveAux{QStringLiteral("cmdSaveAux")};
        ControlArray<Label> lblClear{QStringLiteral("lblClear")};
        Frame* fraBig = nullptr;
        TextBox* txtBig = nullptr;
        Label* lblEditing = nullptr;
        Label* lblNameList = nullptr;
        Menus menus;
        // The captions beside the boxes that come and go with the account type.
        Label* lblName = nullptr;
        Label* lblTitle = nullptr;
        Label* lblFirst = nullptr;
        Label* lblMiddle = nullptr;
        Label* lblLast = nullptr;
        // A search with one match left the results panel open behind the account panel.
        bool resultsBehind = false;
    };
    Controls& c() { return controls<Controls>(); }
};

} // namespace orvane
