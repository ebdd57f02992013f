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
    Frame& fraCustomer() { return control(m_fraCustomer); }
    Frame& fraSearch() { return control(m_fraSearch); }
    Frame& fraCustomersFound() { return control(m_fraCustomersFound); }
    Frame& fraAux() { return control(m_fraAux); }
    Frame& fraUSAddress() { return control(m_fraUSAddress); }
    Frame& fraIntAddress() { return control(m_fraIntAddress); }
    ControlArray<TextBox>& txtCustomer() { return control(m_txtCustomer); }
    TextBox& txtAdd3() { return control(m_txtAdd3); }
    TextBox& txtAdd4() { return control(m_txtAdd4); }
    ComboBox& cboAccounts() { return control(m_cboAccounts); }
    ComboBox& cboTitle() { return control(m_cboTitle); }
    ComboBox& cboCity() { return control(m_cboCity); }
    ComboBox& cboStates() { return control(m_cboStates); }
    Label& lbLType() { return control(m_lbLType); }
    CommandButton& cmdAcctType() { return control(m_cmdAcctType); }
    ControlArray<ImageBox>& Image1() { return control(m_Image1); }
    ControlArray<CommandButton>& cmdNav() { return control(m_cmdNav); }
    ControlArray<CommandButton>& Command1() { return control(m_Command1); }
    ControlArray<CommandButton>& cmdCustomer() { return control(m_cmdCustomer); }
    FlexGrid& fgCustomersFound() { return control(m_fgCustomersFound); }
    ControlArray<OptionButton>& optSearch() { return control(m_optSearch); }
    TextBox& txtSearchfor() { return control(m_txtSearchfor); }
    CommandButton& cmdStartSearch() { return control(m_cmdStartSearch); }
    CommandButton& cmdClearSearch() { return control(m_cmdClearSearch); }
    CommandButton& cmdHideSearch() { return control(m_cmdHideSearch); }
    CommandButton& cmdRetry() { return control(m_cmdRetry); }
    ControlArray<TextBox>& txtHeading() { return control(m_txtHeading); }
    ControlArray<TextBox>& txtAux() { return control(m_txtAux); }
    Label& lblAccount() { return control(m_lblAccount); }
    CheckBox& ckSaveAux() { return control(m_ckSaveAux); }
    ControlArray<CommandButton>& cmdSaveAux() { return control(m_cmdSaveAux); }
    ControlArray<Label>& lblClear() { return control(m_lblClear); }
    Frame& fraBig() { return control(m_fraBig); }
    TextBox& txtBig() { return control(m_txtBig); }
    Label& lblEditing() { return control(m_lblEditing); }
    Menu& mnuCust() { return control(m_menus.cust); }
    Menu& mnuAdd() { return control(m_menus.add); }
    Menu& mnuDelete() { return control(m_menus.del); }
    Menu& mnuPrint() { return control(m_menus.print); }
    Menu& mnuAux() { return control(m_menus.aux); }
    Menu& mnupopup() { return control(m_menus.popup); }
    Menu& mnuSelect() { return control(m_menus.select); }

protected:
    void createControls(QWidget* client) override;
    void dropControls() override;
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

    Frame* m_fraCustomer = nullptr;
    Frame* m_fraSearch = nullptr;
    // A search with one match left the results panel open behind the account panel.
    bool m_resultsBehind = false;
    Frame* m_fraCustomersFound = nullptr;
    Frame* m_fraAux = nullptr;
    Frame* m_fraUSAddress = nullptr;
    Frame* m_fraIntAddress = nullptr;
    ControlArray<TextBox> m_txtCustomer{QStringLiteral("txtCustomer")};
    TextBox* m_txtAdd3 = nullptr;
    TextBox* m_txtAdd4 = nullptr;
    ComboBox* m_cboAccounts = nullptr;
    ComboBox* m_cboTitle = nullptr;
    ComboBox* m_cboCity = nullptr;
    ComboBox* m_cboStates = nullptr;
    Label* m_lbLType = nullptr;
    CommandButton* m_cmdAcctType = nullptr;
    ControlArray<ImageBox> m_Image1{QStringLiteral("Image1")};
    ControlArray<CommandButton> m_cmdNav{QStringLiteral("cmdNav")};
    ControlArray<CommandButton> m_Command1{QStringLiteral("Command1")};
    ControlArray<CommandButton> m_cmdCustomer{QStringLiteral("cmdCustomer")};
    FlexGrid* m_fgCustomersFound = nullptr;
    ControlArray<OptionButton> m_optSearch{QStringLiteral("optSearch")};
    TextBox* m_txtSearchfor = nullptr;
    CommandButton* m_cmdStartSearch = nullptr;
    CommandButton* m_cmdClearSearch = nullptr;
    CommandButton* m_cmdHideSearch = nullptr;
    CommandButton* m_cmdRetry = nullptr;
    ControlArray<TextBox> m_txtHeading{QStringLiteral("txtHeading")};
    ControlArray<TextBox> m_txtAux{QStringLiteral("txtAux")};
    Label* m_lblAccount = nullptr;
    CheckBox* m_ckSaveAux = nullptr;
    ControlArray<CommandButton> m_cmdSaveAux{QStringLiteral("cmdSaveAux")};
    ControlArray<Label> m_lblClear{QStringLiteral("lblClear")};
    Frame* m_fraBig = nullptr;
    TextBox* m_txtBig = nullptr;
    Label* m_lblEditing = nullptr;
    Label* m_lblNameList = nullptr;
    Menus m_menus;
    // The captions beside the boxes that come and go with the account type.
    Label* m_lblName = nullptr;
    Label* m_lblTitle = nullptr;
    Label* m_lblFirst = nullptr;
    Label* m_lblMiddle = nullptr;
    Label* m_lblLast = nullptr;
};

} // namespace orvane
