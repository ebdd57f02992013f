#pragma once

#include "invoice/InvoiceDocument.h"
#include "invoice/Narratives.h"
#include "invoice/PrintReadyPanel.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/UpDown.h"
#include "platform/values/Currency.h"
#include "shell/ProgramWindow.h"

#include <QDate>
#include <array>
#include <functional>
#include <memory>

class QGridLayout;

namespace orvane {

// The invoice window, where every invoice is built. It stays loaded, hidden between
// invoices, for the whole run. Three working panels (set-up, creation, print-ready) and
// the entry panels are shown one at a time beside one instruction panel; the invoice grid
// is always in view.
class frmInvoice : public ProgramWindow {
    Q_OBJECT
public:
    frmInvoice(FormRegistry& registry, Host& host);
    ~frmInvoice() override;

    // ---- The customer header, handed over in this order before the window is shown --
    QString Customer;
    QString Street;
    QString Address2;
    QString Address3;   // city, or the third address line in the international layout
    QString State;      // blank in the international layout
    QString Address4;   // postal code, or the fourth address line
    QString Tel;
    QString AcctNo;

    // ---- The invoice's amounts ------------------------------------------------------
    Currency Total, TaxableTotal, Tax, Tax2, Ship, Misc, Discount, FlatDiscount, GrandTotal;
    qint16 LineCount = 0;
    qint32 InvoiceCounter = 0;
    bool PrintingDraft = false;
    QDate CreationDate;

    // ---- The invoice as a value -----------------------------------------------------
    // The boxes, labels, options and grid rows 1 to LineCount as one value.
    InvoiceDocument document();
    // Fills the boxes, labels, options and grid from the value (lines past the hundredth
    // are not taken).
    void setDocument(const InvoiceDocument& invoice);

    // ---- Life of the window ---------------------------------------------------------
    void ClearInvoice();
    bool CheckInvoiceNumber();
    void cmdInvoice_Click(int Index);
    void cmdExit_Click();
    void cmdShipToAddress_Click(int Index);
    void RequireFinalize();
    // The number box's number plus one becomes the next number offered.
    void AdvanceInvoiceNumber();
    void RefreshInvoiceOptions(bool keepButtons);
    void LoadInvoiceMemo();
    // Prints the invoice as the window shows it (the draft while PrintingDraft is set).
    void PrintInvoice();

    // ---- The invoice grid -----------------------------------------------------------
    void ClearInvoiceGrid();
    void ResetAddOns();
    void ResetMiscCharge();
    void ResetShippingCharge();
    void ClearEntryFields();
    void ResetTotals();
    void DeleteGridLine();
    void fgInvoice_Click();
    void fgInvoice_KeyPress(int& KeyAscii);
    void fgInvoice_KeyUp(int& KeyCode, int Shift);
    void fgInvoice_MouseUp(int Button, int Shift, double X, double Y);
    void mnuDeleteItem_Click();
    void cmdRedo_Click();
    void DTPicker1_CloseUp();
    void cmdResetDate_Click();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void cmdItemscomplete_Click();
    void cboPrice_LostFocus(int Index);

    // ---- Line entry and labour ------------------------------------------------------
    void SetupLaborCategories();
    void ClearLabor();
    void cmdPost_Click(int Index);
    void cmdLabor_Click(int Index);
    void lstCategories_Click();
    void cboDescription_Change(int Index);
    void cboDescription_Click(int Index);
    void cboDescription_KeyDown(int Index, int& KeyCode, int Shift);
    void txtUnits_KeyDown(int& KeyCode, int Shift);
    void txtUnits_KeyPress(int& KeyAscii);
    void txtUnits_LostFocus();
    void txtCUnits_KeyPress(int& KeyAscii);
    void txtCUnits_LostFocus();
    void txtHours_KeyDown(int Index, int& KeyCode, int Shift);
    void txtHours_KeyPress(int Index, int& KeyAscii);
    void txtHours_LostFocus(int Index);
    void txtManual_KeyDown(int Index, int& KeyCode, int Shift);
    void txtManual_KeyPress(int Index, int& KeyAscii);
    std::array<Currency, 3> LaborRate{};
    std::array<Currency, 3> LaborCharge{};
    bool SkipAutoComplete = false;

    // ---- Panels, menus, memo and box filters ----------------------------------------
    void HideAllPanels();
    void ShowInstructions(int index);
    void mnuSetup_Click();
    void mnuCreate_Click();
    void mnuPrint_Click();
    void mnuItems_Click();
    void mnuServices_Click();
    void mnuCItems_Click();
    void mnuLabor_Click();
    void mnuManual_Click();
    void mnuMemo_Click();
    void mnuNarrative_Click();
    void mnuClose_Click();
    void cmdInvoiceMemo_Click(int Index);
    void txtMemo_KeyDown(int& KeyCode, int Shift);
    void txtReference_LostFocus();
    void txtInvoiceNo_KeyPress(int& KeyAscii);
    void txtInvoiceNo_LostFocus();
    void txtShipto_KeyPress(int Index, int& KeyAscii);
    void txtReference_KeyPress(int& KeyAscii);
    // "Continue..........." of the creation surface: to the print-ready panel.
    void cmdPrint_Click();

    // ---- Totals, discounts, terms and the print-ready panel (frmInvoiceTotals.cpp) --
    // Sub-total and taxes from the lines as they stand (the grand total waits for Finalize).
    void CalcTotals();
    void optDiscount_Click(int Index);
    void cboTerms_Click();
    void ckDiscount_Click();
    void cboDiscount_Click();
    void cmdAddDiscount_Click();
    void txtFlatDiscount_KeyDown(int& KeyCode, int Shift);
    void txtFlatDiscount_KeyPress(int& KeyAscii);
    void txtFlatDiscount_LostFocus();
    void txtShip_GotFocus();
    void txtShip_KeyDown(int& KeyCode, int Shift);
    void txtShip_LostFocus();
    void txtMisc_GotFocus();
    void txtMisc_KeyDown(int& KeyCode, int Shift);
    void txtMisc_LostFocus();
    void cboPrepaid_Click();
    // The prepaid amount is typed money like the charges: a text that is no amount is
    // refused as FormatCurrencyBox refuses it.
    void txtPrepaid_LostFocus();
    void cmdPrepaid_Click(int Index);
    void cmdReadyPrint_Click(int Index);
    void cmdCancelPrint_Click();
    // What "&Print Invoice", "Deduct Discount" and the prepaid panel allow now.
    const PrintReadiness& printReadiness() const { return m_ready; }

    // ---- Printing and posting -------------------------------------------------------
    // "&Print Invoice": prints, asks whether the invoice printed correctly and posts it on
    // Yes; whatever happens, ends with the packing slip when one is asked for and the
    // main menu.
    void cmdInvoiceContinue_Click();
    // "Complete Later - Print Draft": saves the invoice as a partial invoice, after a draft
    // when one is wanted.
    void cmdSave_Click();
    void ClearInvoiceOptions();
    // The packing slip of the lines on screen, with its own print dialog and questions.
    void PrintPackingSlip();

    // ---- Templates and the narrative (frmInvoiceTemplates.cpp) -----------------------
    // Loads the chosen template's lines; false, with the invoice on screen unchanged, when
    // the template cannot be loaded (the user has been told why).
    bool LoadInvoiceTemplate();
    void cmdTemplate_Click(int Index);
    void flstInvoiceTemplates_Click();
    void cmdNarrative_Click(int Index);

    // ---- Controls -------------------------------------------------------------------
    // Set-up panel
    Frame& fraSetup() { return control(c().fraSetup); }
    TextBox& txtInvoiceNo() { return control(c().txtInvoiceNo); }
    Label& lblInvoiceNo() { return control(c().lblInvoiceNo); }
    TextBox& txtReference() { return control(c().txtReference); }
    ControlArray<TextBox>& txtShipto() { return control(c().txtShipto); }
    CheckBox& ckAddMemo() { return control(c().ckAddMemo); }
    CheckBox& ckExempt() { return control(c().ckExempt); }
    CheckBox& ck2ndTax() { return control(c().ck2ndTax); }
    CheckBox& ckApplyVolumeDiscount() { return control(c().ckApplyVolumeDiscount); }
    CheckBox& ckPackingList() { return control(c().ckPackingList); }
    CheckBox& ckPrepaid() { return control(c().ckPrepaid); }
    ControlArray<Label>& lblCustomer() { return control(c().lblCustomer); }
    Label& lblAcctNo() { return control(c().lblAcctNo); }
    Label& lblAcct() { return control(c().lblAcct); }
    Frame& fraTemplates() { return control(c().fraTemplates); }
    FileListBox& flstInvoiceTemplates() { return control(c().flstInvoiceTemplates); }
    ControlArray<CommandButton>& cmdTemplate() { return control(c().cmdTemplate); }
    ControlArray<CommandButton>& cmdInvoice() { return control(c().cmdInvoice); }
    // Creation surface
    FlexGrid& fgInvoice() { return control(c().fgInvoice); }
    DatePicker& DTPicker1() { return control(c().DTPicker1); }
    CommandButton& cmdResetDate() { return control(c().cmdResetDate); }
    UpDown& UpDown1() { return control(c().UpDown1); }
    CommandButton& cmdRedo() { return control(c().cmdRedo); }
    CommandButton& cmdPrint() { return control(c().cmdPrint); }
    CommandButton& cmdSave() { return control(c().cmdSave); }
    CommandButton& cmdExit() { return control(c().cmdExit); }
    // Entry panels
    Frame& fraServices() { return control(c().fraServices); }
    Frame& fraItems() { return control(c().fraItems); }
    Frame& fraCItems() { return control(c().fraCItems); }
    Frame& fraManual() { return control(c().fraManual); }
    Frame& fraLabor() { return control(c().fraLabor); }
    ControlArray<CommandButton>& cmdPost() { return control(c().cmdPost); }
    TextBox& txtUnits() { return control(c().txtUnits); }
    TextBox& txtCUnits() { return control(c().txtCUnits); }
    ControlArray<Label>& Label4() { return control(c().Label4); }
    CommandButton& cmdItemscomplete() { return control(c().cmdItemscomplete); }
    ControlArray<TextBox>& txtManual() { return control(c().txtManual); }
    CheckBox& ckManualTax() { return control(c().ckManualTax); }
    ControlArray<Label>& lblLaborHeading() { return control(c().lblLaborHeading); }
    ControlArray<TextBox>& txtHours() { return control(c().txtHours); }
    ControlArray<Label>& lblLaborCharge() { return control(c().lblLaborCharge); }
    ControlArray<CommandButton>& cmdLabor() { return control(c().cmdLabor); }
    // Catalogue pick lists, filled by frmServices. Description and price lists by kind:
    // 0 services, 1 inventoried items, 2 custom items. cboDescription(2) is sorted; each of
    // its entries carries (ItemData) the position of its price in cboPrice(2).
    ControlArray<ComboBox>& cboDescription() { return control(c().cboDescription); }
    ControlArray<ComboBox>& cboPrice() { return control(c().cboPrice); }
    // "All", then the item categories.
    ListBox& lstCategories() { return control(c().lstCategories); }
    // Memo and narrative panels
    Frame& fraMemo() { return control(c().fraMemo); }
    TextBox& txtMemo() { return control(c().txtMemo); }
    ControlArray<CommandButton>& cmdInvoiceMemo() { return control(c().cmdInvoiceMemo); }
    Label& lblMemo() { return control(c().lblMemo); }
    Frame& fraNarrative() { return control(c().fraNarrative); }
    TextBox& txtNarrative() { return control(c().txtNarrative); }
    ControlArray<CommandButton>& cmdNarrative() { return control(c().cmdNarrative); }
    // Print-ready panel
    Frame& fraPrintReady() { return control(c().fraPrintReady); }
    Frame& fraTotals() { return control(c().fraTotals); }
    TextBox& txtTotal() { return control(c().txtTotal); }
    TextBox& txtTax() { return control(c().txtTax); }
    TextBox& txtTax2() { return control(c().txtTax2); }
    TextBox& txtShip() { return control(c().txtShip); }
    TextBox& txtMisc() { return control(c().txtMisc); }
    TextBox& txtDiscount() { return control(c().txtDiscount); }
    TextBox& txtGrandTotal() { return control(c().txtGrandTotal); }
    ControlArray<Label>& Label1() { return control(c().Label1); }
    ControlArray<Label>& Label2() { return control(c().Label2); }
    CommandButton& cmdInvoiceContinue() { return control(c().cmdInvoiceContinue); }
    ControlArray<OptionButton>& optDiscount() { return control(c().optDiscount); }
    Frame& fraFlat() { return control(c().fraFlat); }
    TextBox& txtFlatDiscount() { return control(c().txtFlatDiscount); }
    CommandButton& cmdAddDiscount() { return control(c().cmdAddDiscount); }
    Frame& fraDiscount() { return control(c().fraDiscount); }
    CheckBox& ckDiscount() { return control(c().ckDiscount); }
    // The early-payment discount rate and days of the print-ready panel.
    ComboBox& cboDiscount() { return control(c().cboDiscount); }
    ComboBox& cboDays() { return control(c().cboDays); }
    ComboBox& cboTerms() { return control(c().cboTerms); }
    ControlArray<CommandButton>& cmdReadyPrint() { return control(c().cmdReadyPrint); }
    Frame& fraShipping() { return control(c().fraShipping); }
    ControlArray<CommandButton>& cmdShipToAddress() { return control(c().cmdShipToAddress); }
    CheckBox& ckShipto() { return control(c().ckShipto); }
    ComboBox& cboShipping() { return control(c().cboShipping); }
    DatePicker& DTShip() { return control(c().DTShip); }
    Frame& fraPrePaid() { return control(c().fraPrePaid); }
    TextBox& txtPrepaid() { return control(c().txtPrepaid); }
    ComboBox& cboPrepaid() { return control(c().cboPrepaid); }
    ControlArray<CommandButton>& cmdPrepaid() { return control(c().cmdPrepaid); }
    CommandButton& cmdCancelPrint() { return control(c().cmdCancelPrint); }
    // Instruction panels and menus
    ControlArray<Frame>& fraInstructions() { return control(c().fraInstructions); }
    Menu& mnuSetup() { return control(c().mnuSetup); }
    Menu& mnuCreate() { return control(c().mnuCreate); }
    Menu& mnuPrint() { return control(c().mnuPrint); }
    Menu& mnuItems() { return control(c().mnuItems); }
    Menu& mnuServices() { return control(c().mnuServices); }
    Menu& mnuCItems() { return control(c().mnuCItems); }
    Menu& mnuLabor() { return control(c().mnuLabor); }
    Menu& mnuManual() { return control(c().mnuManual); }
    Menu& mnuMemo() { return control(c().mnuMemo); }
    Menu& mnuNarrative() { return control(c().mnuNarrative); }
    Menu& mnuClose() { return control(c().mnuClose); }
    Menu& mnupopup() { return control(c().mnupopup); }
    Menu& mnuDeleteItem() { return control(c().mnuDeleteItem); }

protected:
    void createControls(QWidget* client) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& Cancel, UnloadMode UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    struct Controls {
        // Set-up panel
        Frame* fraSetup = nullptr;
        TextBox* txtInvoiceNo = nullptr;
        Label* lblInvoiceNo = nullptr;
        TextBox* txtReference = nullptr;
        ControlArray<TextBox> txtShipto{QStringLiteral("txtShipto")};
        CheckBox* ckAddMemo = nullptr;
        CheckBox* ckExempt = nullptr;
        CheckBox* ck2ndTax = nullptr;
        CheckBox* ckApplyVolumeDiscount = nullptr;
        CheckBox* ckPackingList = nullptr;
        CheckBox* ckPrepaid = nullptr;
        ControlArray<Label> lblCustomer{QStringLiteral("lblCustomer")};
        Label* lblAcctNo = nullptr;
        Label* lblAcct = nullptr;
        Frame* fraTemplates = nullptr;
        FileListBox* flstInvoiceTemplates = nullptr;
        ControlArray<CommandButton> cmdTemplate{QStringLiteral("cmdTemplate")};
        ControlArray<CommandButton> cmdInvoice{QStringLiteral("cmdInvoice")};
        // Creation surface
        QWidget* creation = nullptr;
        FlexGrid* fgInvoice = nullptr;
        DatePicker* DTPicker1 = nullptr;
        CommandButton* cmdResetDate = nullptr;
        UpDown* UpDown1 = nullptr;
        CommandButton* cmdRedo = nullptr;
        CommandButton* cmdPrint = nullptr;
        CommandButton* cmdSave = nullptr;
        CommandButton* cmdExit = nullptr;
        // Entry panels
        Frame* fraServices = nullptr;
        Frame* fraItems = nullptr;
        Frame* fraCItems = nullptr;
        Frame* fraManual = nullptr;
        Frame* fraLabor = nullptr;
        ControlArray<ComboBox> cboDescription{QStringLiteral("cboDescription")};
        ControlArray<ComboBox> cboPrice{QStringLiteral("cboPrice")};
        ListBox* lstCategories = nullptr;
        ControlArray<CommandButton> cmdPost{QStringLiteral("cmdPost")};
        TextBox* txtUnits = nullptr;
        TextBox* txtCUnits = nullptr;
        ControlArray<Label> Label4{QStringLiteral("Label4")};
        CommandButton* cmdItemscomplete = nullptr;
        ControlArray<TextBox> txtManual{QStringLiteral("txtManual")};
        CheckBox* ckManualTax = nullptr;
        ControlArray<Label> lblLaborHeading{QStringLiteral("lblLaborHeading")};
        ControlArray<TextBox> txtHours{QStringLiteral("txtHours")};
        ControlArray<Label> lblLaborCharge{QStringLiteral("lblLaborCharge")};
        ControlArray<CommandButton> cmdLabor{QStringLiteral("cmdLabor")};
        // Memo and narrative
        Frame* fraMemo = nullptr;
        TextBox* txtMemo = nullptr;
        ControlArray<CommandButton> cmdInvoiceMemo{QStringLiteral("cmdInvoiceMemo")};
        Label* lblMemo = nullptr;
        Frame* fraNarrative = nullptr;
        TextBox* txtNarrative = nullptr;
        ControlArray<CommandButton> cmdNarrative{QStringLiteral("cmdNarrative")};
        // Print-ready panel
        Frame* fraPrintReady = nullptr;
        Frame* fraTotals = nullptr;
        TextBox* txtTotal = nullptr;
        TextBox* txtTax = nullptr;
        TextBox* txtTax2 = nullptr;
        TextBox* txtShip = nullptr;
        TextBox* txtMisc = nullptr;
        TextBox* txtDiscount = nullptr;
        TextBox* txtGrandTotal = nullptr;
        ControlArray<Label> Label1{QStringLiteral("Label1")};
        ControlArray<Label> Label2{QStringLiteral("Label2")};
        CommandButton* cmdInvoiceContinue = nullptr;
        ControlArray<OptionButton> optDiscount{QStringLiteral("optDiscount")};
        Frame* fraFlat = nullptr;
        TextBox* txtFlatDiscount = nullptr;
        CommandButton* cmdAddDiscount = nullptr;
        Frame* fraDiscount = nullptr;
        CheckBox* ckDiscount = nullptr;
        ComboBox* cboDiscount = nullptr;
        ComboBox* cboDays = nullptr;
        ComboBox* cboTerms = nullptr;
        ControlArray<CommandButton> cmdReadyPrint{QStringLiteral("cmdReadyPrint")};
        Frame* fraShipping = nullptr;
        ControlArray<CommandButton> cmdShipToAddress{QStringLiteral("cmdShipToAddress")};
        CheckBox* ckShipto = nullptr;
        ComboBox* cboShipping = nullptr;
        DatePicker* DTShip = nullptr;
        Frame* fraPrePaid = nullptr;
        TextBox* txtPrepaid = nullptr;
        ComboBox* cboPrepaid = nullptr;
        ControlArray<CommandButton> cmdPrepaid{QStringLiteral("cmdPrepaid")};
        CommandButton* cmdCancelPrint = nullptr;
        // Instruction panels and menus
        ControlArray<Frame> fraInstructions{QStringLiteral("fraInstructions")};
        Menu* mmuWindow = nullptr;
        Menu* mnuSetup = nullptr;
        Menu* mnuCreate = nullptr;
        Menu* mnuPrint = nullptr;
        Menu* mnuToggle = nullptr;
        Menu* mnuItems = nullptr;
        Menu* mnuServices = nullptr;
        Menu* mnuCItems = nullptr;
        Menu* mnuLabor = nullptr;
        Menu* mnuManual = nullptr;
        Menu* mnuMemo = nullptr;
        Menu* mnuNarrative = nullptr;
        Menu* mnuClose = nullptr;
        Menu* mnupopup = nullptr;
        Menu* mnuDeleteItem = nullptr;
    };

    // ---- Building the window (frmInvoiceLayout.cpp) ----
    QWidget* buildSetupPanel(QWidget* parent);
    QWidget* buildCreationSurface(QWidget* parent);
    void buildEntryPanels(QWidget* parent, QGridLayout* into);
    void buildMemoAndNarrative(QWidget* parent, QGridLayout* into);
    // The narrative box shows its lines as the invoice prints them: the print font at the
    // printed size, wrapped at the printed line's width.
    void fitNarrativeToPrintedLine();
    QWidget* buildPrintReadyPanel(QWidget* parent);
    QWidget* buildShippingFrame(QWidget* parent);
    QWidget* buildInstructions(QWidget* parent);
    void buildMenus();
    void buildGrid(QWidget* parent);
    void wireEvents();

    // ---- Steps of the window's life ----
    void InitOptionLists();
    void LoadShippingCarriers();
    void SetTaxHeadings();
    void PrepareInvoiceMode(bool resuming);
    void LoadNextInvoiceNumber();
    void LoadTerms();
    void FillTermsList();
    void LoadDefaultTerms();
    void ArrangeAddressLabels();
    void ShowSoldTo();
    void ClearSoldTo();
    bool CheckAccountNumber();
    void ShowTemplateList();
    void SaveInvoiceTemplate();
    void ResetEntryPanel(int index);
    void SetLineTaxFlag(int kind);

    // ---- The print-ready panel's engine (frmInvoiceTotals.cpp) ----
    using PanelEvent = std::function<PrintReadyPanel::Effects(PrintReadyPanel&, InvoiceDocument&)>;
    // Reads the panel and the invoice, runs the event, shows the outcome.
    void runPanelEvent(const PanelEvent& event);
    PrintReadyPanel readPanel();
    void writePanel(const PrintReadyPanel& panel, const InvoiceDocument& doc);
    void showAmounts(const InvoiceDocument& doc);
    void showEffects(const PrintReadyPanel::Effects& effects);
    void showReadiness();
    void readinessEvent(PrintReadiness::Event event);
    LiveTaxSettings liveTaxes();
    void wirePrintReadyPanel();
    void chargeGotFocus(Charge charge);
    void chargeLostFocus(Charge charge);
    void emptyZeroBox(TextBox& box);
    TextBox& chargeBox(Charge charge);

    // ---- The end of every print command of "&Print Invoice" ----
    void endPrintCommand();

    // ---- The narratives the invoice on screen saved (frmInvoiceTemplates.cpp) ----
    // The invoice is kept under the number in its box (posted or saved as a partial
    // invoice): its narrative there stays.
    void keepNarrative();
    // The invoice leaves the screen: every narrative it saved and did not keep is undone.
    // Neither ever throws: a file that cannot be put back is told.
    void dropUnkeptNarratives();

    // ---- Helpers ----
    // The one guard of every way of adding a line; also disables and re-enables the post
    // buttons so that no path can write a 101st row.
    bool lineCanBeAdded();
    void refreshLineRoom();
    // The grid's cells changed, by whatever path: the totals shown no longer agree with
    // the lines. The grid itself reports every change here.
    void linesChanged();
    bool isLine(int row) const;
    void writeLine(int row, const InvoiceLine& line);
    InvoiceLine lineAt(int row);
    void showCreationSurface(bool show);
    QString today() const;

    Controls& c() { return controls<Controls>(); }
    // The last service date the picker gave that was not refused.
    QDate m_serviceDate;
    // The one record of when "&Print Invoice" may be pressed; the buttons show it.
    PrintReadiness m_ready;
    Narratives::SavedByInvoice m_narratives;
};

} // namespace orvane
