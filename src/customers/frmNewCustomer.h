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
    void fillRecordFromBoxes(CustomerRecord& record);
    void setIndividualBoxesVisible(bool individual);
    void followStateList();
    void deferLostFocus(int index);
    void LoadAuxHeadings();
    void LoadAuxData();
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
    Menus m_menus;
    // The captions beside the boxes that come and go with the account type.
    Label* m_lblName = nullptr;
    Label* m_lblTitle = nullptr;
    Label* m_lblFirst = nullptr;
    Label* m_lblMiddle = nullptr;
    Label* m_lblLast = nullptr;
};

} // namespace orvane
