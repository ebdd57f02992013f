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
    Frame& fraSetup() { return control(built().fraSetup); }
    TextBox& txtInvoiceNo() { return control(built().txtInvoiceNo); }
    Label& lblInvoiceNo() { return control(built().lblInvoiceNo); }
    TextBox& txtReference() { return control(built().txtReference); }
    ControlArray<TextBox>& txtShipto() { return control(built().txtShipto); }
    CheckBox& ckAddMemo() { return control(built().ckAddMemo); }
    CheckBox& ckExempt() { return control(built().ckExempt); }
    CheckBox& ck2ndTax() { return control(built().ck2ndTax); }
    CheckBox& ckApplyVolumeDiscount() { return control(built().ckApplyVolumeDiscount); }
    CheckBox& ckPackingList() { return control(built().ckPackingList); }
    CheckBox& ckPrepaid() { return control(built().ckPrepaid); }
    ControlArray<Label>& lblCustomer() { return control(built().lblCustomer); }
    Label& lblAcctNo() { return control(built().lblAcctNo); }
    Label& lblAcct() { return control(built().lblAcct); }
    Frame& fraTemplates() { return control(built().fraTemplates); }
    FileListBox& flstInvoiceTemplates() { return control(built().flstInvoiceTemplates); }
    ControlArray<CommandButton>& cmdTemplate() { return control(built().cmdTemplate); }
    ControlArray<CommandButton>& cmdInvoice() { return control(built().cmdInvoice); }
    // Creation surface
    FlexGrid& fgInvoice() { return control(built().fgInvoice); }
    DatePicker& DTPicker1() { return control(built().DTPicker1); }
    CommandButton& cmdResetDate() { return control(built().cmdResetDate); }
    UpDown& UpDown1() { return control(built().UpDown1); }
    CommandButton& cmdRedo() { return control(built().cmdRedo); }
    CommandButton& cmdPrint() { return control(built().cmdPrint); }
    CommandButton& cmdSave() { return control(built().cmdSave); }
    CommandButton& cmdExit() { return control(built().cmdExit); }
    // Entry panels
    Frame& fraServices() { return control(built().fraServices); }
    Frame& fraItems() { return control(built().fraItems); }
    Frame& fraCItems() { return control(built().fraCItems); }
    Frame& fraManual() { return control(built().fraManual); }
    Frame& fraLabor() { return control(built().fraLabor); }
    ControlArray<CommandButton>& cmdPost() { return control(built().cmdPost); }
    TextBox& txtUnits() { return control(built().txtUnits); }
    TextBox& txtCUnits() { return control(built().txtCUnits); }
    ControlArray<Label>& Label4() { return control(built().Label4); }
    CommandButton& cmdItemscomplete() { return control(built().cmdItemscomplete); }
    ControlArray<TextBox>& txtManual() { return control(built().txtManual); }
    CheckBox& ckManualTax() { return control(built().ckManualTax); }
    ControlArray<Label>& lblLaborHeading() { return control(built().lblLaborHeading); }
    ControlArray<TextBox>& txtHours() { return control(built().txtHours); }
    ControlArray<Label>& lblLaborCharge() { return control(built().lblLaborCharge); }
    ControlArray<CommandButton>& cmdLabor() { return control(built().cmdLabor); }
    // Catalogue pick lists, filled by frmServices. Description and price lists by kind:
    // 0 services, 1 inventoried items, 2 custom items. cboDescription(2) is sorted; each of
    // its entries carries (ItemData) the position of its price in cboPrice(2).
    ControlArray<ComboBox>& cboDescription() { return control(built().cboDescription); }
    ControlArray<ComboBox>& cboPrice() { return control(built().cboPrice); }
    // "All", then the item categories.
    ListBox& lstCategories() { return control(built().lstCategories); }
    // Memo and narrative panels
    Frame& fraMemo() { return control(built().fraMemo); }
    TextBox& txtMemo() { return control(built().txtMemo); }
    ControlArray<CommandButton>& cmdInvoiceMemo() { return control(built().cmdInvoiceMemo); }
    Label& lblMemo() { return control(built().lblMemo); }
    Frame& fraNarrative() { return control(built().fraNarrative); }
    TextBox& txtNarrative() { return control(built().txtNarrative); }
    ControlArray<CommandButton>& cmdNarrative() { return control(built().cmdNarrative); }
    // Print-ready panel
    Frame& fraPrintReady() { return control(built().fraPrintReady); }
    Frame& fraTotals() { return control(built().fraTotals); }
    TextBox& txtTotal() { return control(built().txtTotal); }
    TextBox& txtTax() { return control(built().txtTax); }
    TextBox& txtTax2() { return control(built().txtTax2); }
    TextBox& txtShip() { return control(built().txtShip); }
    TextBox& txtMisc() { return control(built().txtMisc); }
    TextBox& txtDiscount() { return control(built().txtDiscount); }
    TextBox& txtGrandTotal() { return control(built().txtGrandTotal); }
    ControlArray<Label>& Label1() { return control(built().Label1); }
    ControlArray<Label>& Label2() { return control(built().Label2); }
    CommandButton& cmdInvoiceContinue() { return control(built().cmdInvoiceContinue); }
    ControlArray<OptionButton>& optDiscount() { return control(built().optDiscount); }
    Frame& fraFlat() { return control(built().fraFlat); }
    TextBox& txtFlatDiscount() { return control(built().txtFlatDiscount); }
    CommandButton& cmdAddDiscount() { return control(built().cmdAddDiscount); }
    Frame& fraDiscount() { return control(built().fraDiscount); }
    CheckBox& ckDiscount() { return control(built().ckDiscount); }
    // The early-payment discount rate and days of the print-ready panel.
    ComboBox& cboDiscount() { return control(built().cboDiscount); }
    ComboBox& cboDays() { return control(built().cboDays); }
    ComboBox& cboTerms() { return control(built().cboTerms); }
    ControlArray<CommandButton>& cmdReadyPrint() { return control(built().cmdReadyPrint); }
    Frame& fraShipping() { return control(built().fraShipping); }
    ControlArray<CommandButton>& cmdShipToAddress() { return control(built().cmdShipToAddress); }
    CheckBox& ckShipto() { return control(built().ckShipto); }
    ComboBox& cboShipping() { return control(built().cboShipping); }
    DatePicker& DTShip() { return control(built().DTShip); }
    Frame& fraPrePaid() { return control(built().fraPrePaid); }
    TextBox& txtPrepaid() { return control(built().txtPrepaid); }
    ComboBox& cboPrepaid() { return control(built().cboPrepaid); }
    ControlArray<CommandButton>& cmdPrepaid() { return control(built().cmdPrepaid); }
    CommandButton& cmdCancelPrint() { return control(built().cmdCancelPrint); }
    // Instruction panels and menus
    ControlArray<Frame>& fraInstructions() { return control(built().fraInstructions); }
    Menu& mnuSetup() { return control(built().mnuSetup); }
    Menu& mnuCreate() { return control(built().mnuCreate); }
    Menu& mnuPrint() { return control(built().mnuPrint); }
    Menu& mnuItems() { return control(built().mnuItems); }
    Menu& mnuServices() { return control(built().mnuServices); }
    Menu& mnuCItems() { return control(built().mnuCItems); }
    Menu& mnuLabor() { return control(built().mnuLabor); }
    Menu& mnuManual() { return control(built().mnuManual); }
    Menu& mnuMemo() { return control(built().mnuMemo); }
    Menu& mnuNarrative() { return control(built().mnuNarrative); }
    Menu& mnuClose() { return control(built().mnuClose); }
    Menu& mnupopup() { return control(built().mnupopup); }
    Menu& mnuDeleteItem() { return control(built().mnuDeleteItem); }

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

    // Start-up fills the option lists, the discount settings and the memo long before the
    // window is first opened: those controls are made as the window loads, the rest when
    // first needed.
    Controls& built() { return controls<Controls>(); }
    Controls& c() { return wholeControls<Controls>(); }
    void buildStartupControls(QWidget* parent);
    void wireLaterParts();
    // The last service date the picker gave that was not refused.
    QDate m_serviceDate;
    // The one record of when "&Print Invoice" may be pressed; the buttons show it.
    PrintReadiness m_ready;
    Narratives::SavedByInvoice m_narratives;
};

} // namespace orvane
